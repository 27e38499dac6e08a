// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PanelRefusals.h"

#include "common/Receiver.h"

#include <QCoreApplication>

// Turns the core's outcomes into the words shown to the user. Each RefusalText overload switches
// over one result type and gives a message for a refusal, or nullopt where there is nothing to
// tell. The panelrefusal functions word refused input, filling the character or the frequencies
// into a translated text.
QString panelrefusal::Unencodable(const QString &character)
{
    return QCoreApplication::translate("panelrefusal", "「%1」はShift-JISで表せないため入力できません").arg(character);
}

namespace {

// Always two decimals, so 7055500 Hz gives "7055.50".
QString Kilohertz(int32_t hertz)
{
    return QString::number(double(hertz) / 1000.0, 'f', 2);
}

} // namespace

QString panelrefusal::OutOfRange(int32_t hertz)
{
    return QCoreApplication::translate("panelrefusal", "%1 kHz は受信できません（受信範囲は %2 kHz から %3 kHz です）")
        .arg(Kilohertz(hertz), Kilohertz(receiver::MinFrequency), Kilohertz(receiver::MaxFrequency));
}

std::optional<QString> RefusalText(TPanelCore::TMemoryWrite result)
{
    using W = TPanelCore::TMemoryWrite;
    switch (result) {
    case W::BadLabel: return panelrefusal::BadLabel;
    case W::NoSetting: return panelrefusal::NoSetting;
    case W::Added:
    case W::Overwritten:
    // Kept is the user's own no to the overwrite question, so it needs no message.
    case W::Kept: return std::nullopt;
    }
    // With no default case above, a value that none of the cases names gets no message.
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

std::optional<QString> RefusalText(TPanelCore::TRequestResult result)
{
    using R = TPanelCore::TRequestResult;
    switch (result) {
    case R::NotConnected:
        return QCoreApplication::translate("panelrefusal", "受信機に接続されていないため、周波数を送れません");
    case R::Unframable: return QCoreApplication::translate("panelrefusal", "この同調は受信機に送れません");
    case R::Stalled:
        return QCoreApplication::translate("panelrefusal", "回線が送信を受け付けないため、周波数を送れませんでした");
    case R::Sent:
    case R::Taken: return std::nullopt;
    }
    return std::nullopt;
}
