#include "app/CoreRigctlPanel.h"

#include "core/PanelCore.h"

PanelTuning TCoreRigctlPanel::Tuning() const
{
    return m_core.Tuning();
}

TRigSetResult TCoreRigctlPanel::RequestTuning(const PanelTuning &wanted)
{
    switch (m_core.RequestTuning(wanted)) {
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
