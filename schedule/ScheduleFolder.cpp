// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleFolder.h"

#include <QDir>
#include <QFileInfo>
#include <tuple>

namespace {

// Which file to take first: the higher key.
std::tuple<int, int, QDateTime> Rank(const QFileInfo &file, const QDateTime &utc)
{
    // Tuples compare from left to right: first the kind of match, 3 for a season that covers the
    // moment down to 0 for a name without one, then the season's order, then the file's time.
    const std::optional<TSeason> season = SeasonOfName(file.fileName());
    if (!season)
        return {0, 0, file.lastModified()};
    if (SeasonCovers(*season, utc))
        return {3, 0, file.lastModified()};
    if (SeasonStart(*season) <= utc)
        return {2, season->Order(), file.lastModified()};
    // Negated, so that among seasons still to come the smallest order ranks highest; above, the
    // largest does.
    return {1, -season->Order(), file.lastModified()};
}

} // namespace

TScheduleChoice ChooseSchedule(const QStringList &folders, const QDateTime &utc)
{
    QFileInfo chosen;
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("sked-*.csv")},
                                                               QDir::Files | QDir::Readable, QDir::Name);
        // Only a strictly higher rank replaces the choice, so between equals the earlier folder
        // wins, then the earlier name.
        for (const QFileInfo &file : files)
            if (chosen.filePath().isEmpty() || Rank(file, utc) > Rank(chosen, utc))
                chosen = file;
    }
    TScheduleChoice choice;
    choice.Path = chosen.filePath();
    if (!choice.Path.isEmpty()) {
        choice.Season = SeasonOfName(chosen.fileName());
        // False also for a file whose name tells no season.
        choice.InSeason = choice.Season && SeasonCovers(*choice.Season, utc);
    }
    return choice;
}
