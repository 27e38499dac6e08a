// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entries and files for the log's tests.
#include "log/LogEntry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTimeZone>

namespace logtest {

inline QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

inline TLogEntry Entry(const QDateTime &heard, int32_t hertz, const QString &station, const QString &report = {},
                       const QString &remarks = {})
{
    TLogEntry entry;
    entry.HeardUtc = heard;
    entry.Hertz = hertz;
    entry.Mode = 3;
    entry.Bandwidth = 3;
    entry.Station = station;
    entry.Report = report;
    entry.Remarks = remarks;
    return entry;
}

// A full entry, with text that tries the exchange forms: Japanese, commas,
// quotes, a line break, angle brackets.
inline TLogEntry RichEntry()
{
    TLogEntry entry = Entry(Utc(2027, 1, 3, 23, 15, 42), 9750000, QStringLiteral("NHK World <Radio Japan>"),
                            QStringLiteral("45444"), QStringLiteral("フェージングあり, \"QSB\"\n後半は良好"));
    entry.Mode = 3;
    entry.Bandwidth = 3;
    entry.Language = QStringLiteral("J");
    entry.Target = QStringLiteral("EAs");
    entry.Country = QStringLiteral("J");
    return entry;
}

inline QByteArray Digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

inline QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace logtest

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
