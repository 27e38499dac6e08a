// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogEntryFill.h"

#include "common/Receiver.h"
#include "schedule/ScheduleModel.h"

#include <cstdlib>

namespace logfill {

// Fills a log entry from the dial and, where one fits, from a schedule row. RowOnDial yields a row
// or -1, and FromScheduleRow leaves the entry untouched for a row out of range, so the result can
// be passed on unchecked.
TLogEntry FromTuning(const PanelTuning &tuning, const QDateTime &utc)
{
    TLogEntry entry;
    entry.HeardUtc = utc.toUTC();
    entry.Hertz = tuning.Frequency;
    entry.Mode = tuning.Mode;
    entry.Bandwidth = tuning.Bandwidth;
    return entry;
}

void FromScheduleRow(TLogEntry &entry, const TScheduleModel &schedule, int row, bool withFrequency)
{
    if (row < 0 || row >= schedule.rowCount())
        return;
    entry.Station = schedule.Text(row, TScheduleModel::Station);
    entry.Language = schedule.Text(row, TScheduleModel::Language);
    entry.Target = schedule.Text(row, TScheduleModel::Target);
    entry.Country = schedule.Text(row, TScheduleModel::Country);
    if (withFrequency)
        entry.Hertz = schedule.Broadcast(row).Hertz;
}

int RowOnDial(const TScheduleModel &schedule, const PanelTuning &tuning)
{
    // A bandwidth code outside the table counts as 0 Hz, which leaves just the dial margin.
    const int bandwidth = tuning.Bandwidth >= 0 && tuning.Bandwidth < receiver::BandwidthCount
                            ? receiver::BandwidthHz[size_t(tuning.Bandwidth)]
                            : 0;
    const int64_t margin = bandwidth / 2 + TScheduleModel::kDialMarginHz;
    int best = -1;
    // Starting one past the margin lets a row exactly at the margin count, and the strict
    // comparison keeps the first of equally near rows.
    int64_t bestDistance = margin + 1;
    for (int row = 0; row < schedule.rowCount(); ++row) {
        const int64_t distance = std::abs(int64_t(schedule.Broadcast(row).Hertz) - tuning.Frequency);
        if (distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace logfill
