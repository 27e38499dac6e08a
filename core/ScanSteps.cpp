// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ScanSteps.h"

#include "core/Records.h"
#include <algorithm>

TScanSteps TScanSteps::Band(QByteArrayView rangeValue)
{
    const TBandScanRange r = ReadBandScanRange(rangeValue);
    TScanSteps steps;
    steps.m_step = r.Step;
    steps.m_codes = r.Codes;
    // The first step at or above 0 Hz and the last at or below both the stop
    // and the largest storable frequency.
    const int64_t skipped = r.Start >= 0 ? 0 : (-int64_t(r.Start) + r.Step - 1) / r.Step;
    steps.m_first = r.Start + skipped * r.Step;
    const int64_t last = std::min<int64_t>(r.Stop, MaxStoredFrequency);
    if (last >= steps.m_first)
        steps.m_bandCount = int((last - steps.m_first) / r.Step + 1);
    return steps;
}

TScanSteps TScanSteps::Memory(const LineList &entries, int group)
{
    TScanSteps steps;
    steps.m_settings = MemoryScanSteps(entries, group);
    return steps;
}

int TScanSteps::Count() const
{
    return m_bandCount > 0 ? m_bandCount : int(m_settings.size());
}

QByteArray TScanSteps::At(int index) const
{
    if (m_bandCount == 0)
        return m_settings.at(index);
    const int64_t frequency = m_first + int64_t(index) * m_step;
    return QByteArray::number(frequency).rightJustified(8, '0') + m_codes;
}
