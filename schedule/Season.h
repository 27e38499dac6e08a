// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Broadcast seasons as schedule files name them: "a26" is the summer of
// 2026, from the last Sunday of March to the last Sunday of October; "b25"
// the winter of 2025/26, from the last Sunday of October 2025 to the last
// Sunday of March 2026. A season changes at 01:00 UTC on its Sunday, when
// the clocks of Europe change and the broadcasters' schedules with them.
#include <QDateTime>
#include <QString>
#include <optional>

struct TSeason {
    bool Winter = false; // "b"
    int Year = 2000;     // the year it starts in

    bool operator==(const TSeason &) const = default;
    auto operator<=>(const TSeason &other) const { return Order() <=> other.Order(); }
    int Order() const { return Year * 2 + (Winter ? 1 : 0); }
};

// The season a file's name gives ("sked-b25.csv", "bc-a26.txt": a or b and
// two digits before the extension); nullopt for a name without one.
std::optional<TSeason> SeasonOfName(const QString &fileName);
QDateTime SeasonStart(TSeason season);
QDateTime SeasonEnd(TSeason season);
bool SeasonCovers(TSeason season, const QDateTime &utc);
TSeason SeasonAt(const QDateTime &utc);
// "A26", "B25".
QString SeasonCode(TSeason season);
// "B25 (2025-10-26 – 2026-03-29)".
QString SeasonText(TSeason season);
