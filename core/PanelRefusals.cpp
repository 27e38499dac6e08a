// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PanelRefusals.h"

QString panelrefusal::Unencodable(const QString &character)
{
    return QStringLiteral("「%1」はShift-JISで表せないため入力できません").arg(character);
}

std::optional<QString> RefusalText(TPanelCore::TMemoryWrite result)
{
    using W = TPanelCore::TMemoryWrite;
    switch (result) {
    case W::BadLabel: return panelrefusal::BadLabel;
    case W::NoSetting: return panelrefusal::NoSetting;
    case W::Added:
    case W::Overwritten:
    case W::Kept: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> RefusalText(TPanelCore::TScanStart result)
{
    using S = TPanelCore::TScanStart;
    switch (result) {
    case S::NoRange: return panelrefusal::NoRange;
    case S::NoSteps: return panelrefusal::NoSteps;
    case S::NoGroup: return panelrefusal::NoGroup;
    case S::NothingChecked: return panelrefusal::NothingChecked;
    case S::Running:
    case S::Stopped: return std::nullopt;
    }
    return std::nullopt;
}
