#include "app/Cp932Validator.h"

#include "common/Cp932.h"
#include <QCursor>
#include <QToolTip>

QValidator::State TCp932Validator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    const QString refused = cp932::firstUnencodable(input);
    if (refused.isEmpty())
        return Acceptable;
    QToolTip::showText(QCursor::pos(),
                       QStringLiteral("「%1」はShift-JISで表せないため入力できません").arg(refused));
    return Invalid;
}
