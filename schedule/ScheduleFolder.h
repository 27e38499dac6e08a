// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where schedule files are found: the "sked-*.csv" of some folders, and the
// one to load at a moment. First the file whose season ("sked-b25.csv": the
// winter of 2025/26) covers the moment; else the latest season that has
// begun; else the earliest that is still to come; last a name without a
// season. Files of one season, and names without one, go by their
// modification time, the newest first.
#include "schedule/Season.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct TScheduleChoice {
    QString Path; // empty when the folders hold no schedule
    std::optional<TSeason> Season;
    bool InSeason = false;
};

TScheduleChoice ChooseSchedule(const QStringList &folders, const QDateTime &utc);
