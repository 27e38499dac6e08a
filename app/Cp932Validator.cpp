// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Cp932Validator.h"

#include "core/PanelRefusals.h"
#include "app/RefusalTip.h"
#include "common/Cp932.h"
#include <QWidget>

TCp932Validator::TCp932Validator(QWidget *field, ProgramText isProgramText)
    : QValidator(field), m_field(field), m_isProgramText(std::move(isProgramText))
{
}

QValidator::State TCp932Validator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    const QString refused = cp932::firstUnencodable(input);
    // The program's own text is asked about only when something cannot be encoded; without a
    // callback no text is exempt.
    if (refused.isEmpty() || (m_isProgramText && m_isProgramText(input)))
        return Acceptable;
    ShowRefusal(m_field, panelrefusal::Unencodable(refused));
    // Invalid makes the field drop the edit and keep its old text.
    return Invalid;
}
