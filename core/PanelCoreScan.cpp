// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core's band scan and memory scan: one step list, one timer and
// one step routine. While a scan runs the poll timer is stopped; each step
// tunes the receiver and asks for its state in one send.
#include "core/PanelCore.h"

#include "core/Records.h"
#include <QTimer>
#include <climits>

namespace {

// The dwell period in milliseconds; none for a period of 0 or less. A timer
// of interval 0 would fire on every pass of the event loop.
std::optional<int> ScanIntervalMs(int seconds)
{
    if (seconds <= 0)
        return std::nullopt;
    return int(std::min<int64_t>(int64_t(seconds) * 1000, INT_MAX));
}

} // namespace

void TPanelCore::SetScanPeriod(int seconds)
{
    const bool changed = seconds != m_scanPeriod;
    m_scanPeriod = seconds;
    if (const std::optional<int> interval = ScanIntervalMs(seconds); interval && !m_scanTimer->isActive())
        m_scanTimer->setInterval(*interval);
    if (changed)
        emit ScanPeriodChanged(seconds);
}

void TPanelCore::ReleaseScanButton(bool &pushed)
{
    if (!pushed)
        return;
    pushed = false;
    emit ButtonsChanged();
    EndScan();
}

void TPanelCore::EndScan()
{
    m_scanTimer->stop();
    m_readTimer->start();
}

void TPanelCore::StartScanTimer()
{
    if (const std::optional<int> interval = ScanIntervalMs(m_scanPeriod)) {
        m_scanTimer->setInterval(*interval);
        m_scanTimer->start();
    } else {
        m_scanTimer->stop();
    }
}

void TPanelCore::ArmScan()
{
    m_scanIndex = 0;
    StartScanTimer();
    m_readTimer->stop();
}

TPanelCore::TScanStart TPanelCore::ScanClick(bool pushed)
{
    const QByteArray rangeName = ScanRangeName();
    m_scanPushed = pushed;
    if (!pushed) {
        EndScan();
        return TScanStart::Stopped;
    }
    ReleaseScanButton(m_mscanPushed);
    if (rangeName.isEmpty()) {
        ReleaseScanButton(m_scanPushed);
        return TScanStart::NoRange;
    }
    m_scanSteps = TScanSteps::Band(ScanRanges().valueByName(rangeName));
    if (m_scanSteps.IsEmpty()) {
        ReleaseScanButton(m_scanPushed);
        return TScanStart::NoSteps;
    }
    ArmScan();
    return TScanStart::Running;
}

TPanelCore::TScanStart TPanelCore::MScanClick(bool pushed)
{
    const std::optional<QByteArray> groupRow = GroupLine();
    m_mscanPushed = pushed;
    if (!pushed) {
        EndScan();
        return TScanStart::Stopped;
    }
    ReleaseScanButton(m_scanPushed);
    if (!groupRow) {
        ReleaseScanButton(m_mscanPushed);
        return TScanStart::NoGroup;
    }
    m_scanSteps = TScanSteps::Memory(MemoryScanEntries(), GroupRowNumber(*groupRow));
    if (m_scanSteps.IsEmpty())
        return TScanStart::NothingChecked; // the button stays pushed with no scan
    ArmScan();
    return TScanStart::Running;
}

// A step whose send failed is not taken: the next period tries it again, so
// a stalled line skips no step.
void TPanelCore::ScanTick()
{
    m_scanTimer->stop();
    if (m_scanSteps.IsEmpty())
        return;
    if (m_scanIndex >= m_scanSteps.Count())
        m_scanIndex = 0;
    const std::optional<QByteArray> frame = SettingToFrame(m_scanSteps.At(m_scanIndex));
    if (!frame || SendCommand(*frame + "\rR")) {
        if (frame)
            m_currentFrame = *frame;
        m_scanIndex = (m_scanIndex + 1) % m_scanSteps.Count();
    }
    StartScanTimer();
}
