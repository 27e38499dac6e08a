// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new log entry filled in one step: the panel's tuning and the time (UTC,
// to the second), and, from a row of the broadcast schedule, its station,
// language, target and country.
#include "common/PanelTuning.h"
#include "log/LogEntry.h"

class TScheduleModel;

namespace logfill {

TLogEntry FromTuning(const PanelTuning &tuning, const QDateTime &utc);
// The row's station, language, target and country; its frequency too when
// withFrequency (an entry made from the row rather than from the dial).
void FromScheduleRow(TLogEntry &entry, const TScheduleModel &schedule, int row, bool withFrequency);
// The row of the schedule's shown rows nearest the dial, within half the
// panel's bandwidth and the schedule's dial margin; -1 for none.
int RowOnDial(const TScheduleModel &schedule, const PanelTuning &tuning);

} // namespace logfill
