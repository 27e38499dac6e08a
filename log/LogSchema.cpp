// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <array>

namespace logschema {

namespace {

// Brings a log file's SQLite schema from the version it has up to kVersion, one step at a time.
// Version reads user_version, Migrate loops from there, and MigrateStep runs the statements kSteps
// holds for one step and raises the number in the same transaction. The reason for a failed
// statement goes back through the caller's error string. Since a file starts from its own version,
// an edit to an existing step never reaches files already past it; a change of schema needs a
// further entry here and a higher kVersion.
const std::array<QStringList, kVersion> kSteps{
    // 0 -> 1
    QStringList{QStringLiteral("CREATE TABLE entries ("
                               " id INTEGER PRIMARY KEY,"
                               " heard_utc TEXT NOT NULL,"
                               " hertz INTEGER NOT NULL,"
                               " mode INTEGER NOT NULL DEFAULT -1,"
                               " bandwidth INTEGER NOT NULL DEFAULT -1,"
                               " station TEXT NOT NULL DEFAULT '',"
                               " language TEXT NOT NULL DEFAULT '',"
                               " target TEXT NOT NULL DEFAULT '',"
                               " country TEXT NOT NULL DEFAULT '',"
                               " report TEXT NOT NULL DEFAULT '',"
                               " remarks TEXT NOT NULL DEFAULT '')")},
    // 1 -> 2
    QStringList{QStringLiteral("ALTER TABLE entries ADD COLUMN saved_utc TEXT NOT NULL DEFAULT ''"),
                QStringLiteral("UPDATE entries SET saved_utc = heard_utc"),
                QStringLiteral("CREATE INDEX entries_by_time ON entries (heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_hertz ON entries (hertz)")},
    // 2 -> 3
    QStringList{QStringLiteral("DROP INDEX entries_by_hertz"),
                QStringLiteral("CREATE INDEX entries_by_hertz ON entries (hertz, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_mode ON entries (mode, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_bandwidth ON entries (bandwidth, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_station ON entries (station COLLATE NOCASE, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_language ON entries (language COLLATE NOCASE, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_target ON entries (target COLLATE NOCASE, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_country ON entries (country COLLATE NOCASE, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_report ON entries (report, heard_utc)"),
                QStringLiteral("CREATE INDEX entries_by_remarks ON entries (remarks COLLATE NOCASE, heard_utc)")},
};

// Prefers SQLite's own message; Qt's general text stands in when the driver gives none.
QString ErrorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool Run(QSqlDatabase &db, const QString &statement, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *error = ErrorText(query.lastError());
    return false;
}

} // namespace

int Version(QSqlDatabase &db, QString *error)
{
    QSqlQuery query(db);
    // user_version is 0 in a file that never set it, so a new, empty file reads as version 0 and
    // gets every step.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        *error = ErrorText(query.lastError());
        return -1;
    }
    return query.value(0).toInt();
}

bool MigrateStep(QSqlDatabase &db, int from, QString *error)
{
    if (from < 0 || from >= kVersion)
        return false;
    if (!db.transaction()) {
        *error = ErrorText(db.lastError());
        return false;
    }
    // A copy, since the version's statement is added to it: from 0, it holds CREATE TABLE and then
    // user_version = 1.
    QStringList statements = kSteps[size_t(from)];
    // PRAGMA takes no bound values; the number is the program's own.
    statements.append(QStringLiteral("PRAGMA user_version = %1").arg(from + 1));
    for (const QString &statement : statements) {
        if (!Run(db, statement, error)) {
            // SQLite's schema changes and user_version both belong to the transaction, so this
            // undoes tables, indexes and number together.
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = ErrorText(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

bool Migrate(QSqlDatabase &db, int from, QString *error)
{
    // A file already at kVersion runs no step. From 1, the steps 1 -> 2 and 2 -> 3 run; if the
    // second fails, the first stays committed and the file is at version 2.
    for (int version = from; version < kVersion; ++version) {
        if (!MigrateStep(db, version, error))
            return false;
    }
    return true;
}

} // namespace logschema
