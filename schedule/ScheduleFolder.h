// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where schedule files are found: the newest "sked-*.csv" of some folders.
// Newest is the latest season by its name ("sked-b26.csv" after
// "sked-a26.csv", which comes after "sked-b25.csv"); names without a season,
// and files of the same season, go by their modification time.
#include <QString>
#include <QStringList>

// The newest schedule's path, empty when the folders hold none.
QString NewestSchedule(const QStringList &folders);
