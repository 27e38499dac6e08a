// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Refuses typed characters that cp932 cannot hold and says so at the field,
// so no character is dropped silently when the text is saved. A text that
// the program put into the field itself (an item, a stored label) may show
// bytes that are not cp932 as U+FFFD; it is no input and passes unremarked.
#include <QValidator>
#include <functional>

class TCp932Validator : public QValidator {
    Q_OBJECT
public:
    using ProgramText = std::function<bool(const QString &text)>;
    // field: where the refusal is shown, and the validator's parent.
    TCp932Validator(QWidget *field, ProgramText isProgramText);
    State validate(QString &input, int &pos) const override;

private:
    QWidget *m_field;
    ProgramText m_isProgramText;
};
