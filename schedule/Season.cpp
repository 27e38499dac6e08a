// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/Season.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

// Turns the season named in a schedule file into UTC instants, and an instant back into its
// season. Every boundary comes from ChangeAt, which takes 01:00 UTC on the month's last Sunday, so
// start, end and lookup agree. A start belongs to its season and an end does not, so the seasons
// meet without gap or overlap.
QDate LastSunday(int year, int month)
{
    QDate day(year, month, QDate(year, month, 1).daysInMonth());
    // Qt counts Monday as 1 and Sunday as 7, so % 7 leaves a Sunday where it is. 31 March 2026 is
    // a Tuesday: two days back gives the 29th.
    return day.addDays(-(day.dayOfWeek() % 7));
}

QDateTime ChangeAt(int year, int month)
{
    return QDateTime(LastSunday(year, month), QTime(1, 0), Qt::UTC);
}

} // namespace

std::optional<TSeason> SeasonOfName(const QString &fileName)
{
    // The letter must open the name or follow a non-letter: "b25.csv" matches, "web25.csv" does
    // not.
    static const QRegularExpression season(QStringLiteral("(?:^|[^a-z])([ab])(\\d\\d)(?:\\.[^.]*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = season.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return TSeason{match.captured(1).toLower() == QLatin1String("b"), 2000 + match.captured(2).toInt()};
}

QDateTime SeasonStart(TSeason season)
{
    return ChangeAt(season.Year, season.Winter ? 10 : 3);
}

QDateTime SeasonEnd(TSeason season)
{
    return season.Winter ? ChangeAt(season.Year + 1, 3) : ChangeAt(season.Year, 10);
}

bool SeasonCovers(TSeason season, const QDateTime &utc)
{
    return utc >= SeasonStart(season) && utc < SeasonEnd(season);
}

TSeason SeasonAt(const QDateTime &utc)
{
    const int year = utc.toUTC().date().year();
    // January up to the March change still belongs to the winter that began the year before.
    if (utc < ChangeAt(year, 3))
        return {true, year - 1};
    if (utc < ChangeAt(year, 10))
        return {false, year};
    return {true, year};
}

QString SeasonCode(TSeason season)
{
    return QStringLiteral("%1%2").arg(QChar(season.Winter ? u'B' : u'A')).arg(season.Year % 100, 2, 10, QLatin1Char('0'));
}

QString SeasonText(TSeason season)
{
    return QStringLiteral("%1 (%2 – %3)")
        .arg(SeasonCode(season), SeasonStart(season).date().toString(Qt::ISODate),
             SeasonEnd(season).date().toString(Qt::ISODate));
}
