#pragma once
// Refuses typed characters that cp932 cannot hold, and tells the user which
// one was refused, so no character is dropped silently when the text is saved.
#include <QValidator>

class TCp932Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
