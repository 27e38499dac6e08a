// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFilter.h"

#include "log/LogEntry.h"

#include <QStringList>
#include <QTimeZone>

namespace {

// The text as a LIKE pattern that matches it anywhere, its own % and _
// taken as they stand.
QString ContainsPattern(const QString &text)
{
    // The backslash is doubled first; done later, it would also double the ones put before % and
    // _. "50%_a" becomes "%50\%\_a%".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Gives the day's first second in the stored text form. Its parts have fixed widths, largest unit
// first, so SQL comparing such texts puts them in time order.
QString DayStart(QDate day)
{
    return logentry::UtcText(QDateTime(day, QTime(0, 0), Qt::UTC));
}

} // namespace

TSqlWhere WhereOf(const TLogFilter &filter)
{
    QStringList parts;
    TSqlWhere where;
    const QString text = filter.Text.trimmed();
    if (!text.isEmpty()) {
        QStringList columns;
        for (const char *column : {"station", "language", "target", "country", "report", "remarks"})
            columns << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(QLatin1String(column));
        parts << QLatin1Char('(') + columns.join(QLatin1String(" OR ")) + QLatin1Char(')');
        // Placeholders are filled by position: each column needs its own copy of the pattern, and
        // each block here must append its values in the order of its clause.
        for (int i = 0; i < columns.size(); ++i)
            where.Values << ContainsPattern(text);
    }
    if (filter.Band) {
        parts << QStringLiteral("hertz BETWEEN ? AND ?");
        where.Values << filter.Band->first << filter.Band->second;
    }
    if (filter.From.isValid()) {
        parts << QStringLiteral("heard_utc >= ?");
        where.Values << DayStart(filter.From);
    }
    if (filter.To.isValid()) {
        // The bound is the start of the next day, left out: a To of 2027-01-03 still takes
        // 23:59:59 on that day.
        parts << QStringLiteral("heard_utc < ?");
        where.Values << DayStart(filter.To.addDays(1));
    }
    if (!parts.isEmpty())
        where.Clause = QStringLiteral(" WHERE ") + parts.join(QLatin1String(" AND "));
    return where;
}
