#include "app/CoreRigctlPanel.h"

#include "app/PanelCore.h"

TRigTuning TCoreRigctlPanel::Tuning() const
{
    const PanelTuning &t = m_core.Tuning();
    return {t.Frequency, t.Mode, t.Bandwidth};
}

TRigSetResult TCoreRigctlPanel::RequestTuning(const TRigTuning &wanted)
{
    switch (m_core.RequestTuning({wanted.Frequency, wanted.Mode, wanted.Bandwidth})) {
    case TPanelCore::TRequestResult::Sent:
    case TPanelCore::TRequestResult::Taken:
        return TRigSetResult::Sent;
    case TPanelCore::TRequestResult::NotConnected:
        return TRigSetResult::NotConnected;
    case TPanelCore::TRequestResult::Stalled:
        return TRigSetResult::Stalled;
    case TPanelCore::TRequestResult::Unframable:
        break;
    }
    return TRigSetResult::Refused;
}
