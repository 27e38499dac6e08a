// SPDX-License-Identifier: GPL-3.0-or-later
// The log on real SQLite files: the schema of a new file, the migration of a
// version-1 file, saves, the files it refuses (left as they were), a
// read-only file, a full disk and a kill right after a save.
#include "log/LogSchema.h"
#include "log/ReceptionLog.h"
#include "tests/log/LogTestSupport.h"
#include "tests/support/InChild.h"
#include "tests/support/Unprivileged.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace logtest;

namespace {

// Runs statements on a file through a connection of the test's own.
QStringList RunOn(const QString &path, const QStringList &statements)
{
    // One answer for each statement: the first column of its rows joined with commas, empty if
    // there are no rows, or "(failed)". A failed statement does not stop those after it.
    QStringList answers;
    {
        // A connection name of its own keeps this apart from the log's connection. The block
        // matters: the handle and its queries must be gone before removeDatabase, or Qt warns that
        // the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-own"));
        db.setDatabaseName(path);
        if (!db.open())
            return {QStringLiteral("(no open)")};
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                answers << QStringLiteral("(failed)");
                continue;
            }
            QStringList rows;
            while (query.next())
                rows << query.value(0).toString();
            answers << rows.join(u',');
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-own"));
    return answers;
}

// Asks over the connection it is given, which matters for settings that belong to a connection and
// not to the file. A failed statement gives an empty text, as no rows do.
QString One(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    QStringList rows;
    if (query.exec(statement)) {
        while (query.next())
            rows << query.value(0).toString();
    }
    return rows.join(u',');
}

// Gives each test an empty folder and the log's path in it. No file is there until the test makes
// one.
class ReceptionLogFile : public ::testing::Test {
protected:
    QString Path() const { return dir.filePath(TReceptionLog::kFileName); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReceptionLogFile, ANewFileGetsTheSchemaInWalMode)
{
    TReceptionLog log;
    ASSERT_TRUE(log.Open(Path())) << log.Problem().toStdString();
    EXPECT_EQ(log.State(), TReceptionLog::TState::Open);
    EXPECT_TRUE(log.Problem().isEmpty());
    // The log's own connection: synchronous is not stored in the file, so another connection would
    // show its own value.
    QSqlDatabase db = log.Database();
    EXPECT_EQ(One(db, "PRAGMA user_version"), QString::number(logschema::kVersion));
    EXPECT_EQ(One(db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(One(db, "PRAGMA synchronous"), "2"); // FULL: a commit is on disk when it returns
    QSqlQuery columns(db);
    ASSERT_TRUE(columns.exec("PRAGMA table_info(entries)"));
    QStringList names;
    while (columns.next())
        names << columns.value(1).toString();
    EXPECT_EQ(names, QStringList({"id", "heard_utc", "hertz", "mode", "bandwidth", "station", "language", "target",
                                  "country", "report", "remarks", "saved_utc"}));
    // The integer primary key is the table's rowid and so has no index to list here.
    EXPECT_EQ(One(db, "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"),
              "entries_by_bandwidth,entries_by_country,entries_by_hertz,entries_by_language,entries_by_mode,"
              "entries_by_remarks,entries_by_report,entries_by_station,entries_by_target,entries_by_time");
    // A sort of many entries reads an index in order: no sort of its own.
    for (const char *order : {"station COLLATE NOCASE ASC, heard_utc ASC, id ASC",
                              "station COLLATE NOCASE DESC, heard_utc DESC, id DESC", "hertz ASC, heard_utc ASC, id ASC",
                              "heard_utc DESC, id DESC"}) {
        // Column 3 of the plan is its text. SQLite writes USE TEMP B-TREE FOR ORDER BY there when
        // it has to sort the rows itself. Each order ends in id, so entries heard in the same
        // second keep a fixed order.
        QSqlQuery plan(db);
        ASSERT_TRUE(plan.exec(QString("EXPLAIN QUERY PLAN SELECT * FROM entries ORDER BY %1").arg(order)));
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        EXPECT_FALSE(steps.join(' ').contains("TEMP B-TREE")) << order << ": " << steps.join(" / ").toStdString();
    }
    EXPECT_EQ(log.Count(), 0);
}

// The old file has neither saved_utc nor any index. Its ids, 7 and 9, leave gaps so that
// renumbered entries would show.
TEST_F(ReceptionLogFile, MigratesAVersionOneFileKeepingItsEntries)
{
    // A file as the first version wrote it.
    const QStringList made = RunOn(
        Path(), {"CREATE TABLE entries (id INTEGER PRIMARY KEY, heard_utc TEXT NOT NULL, hertz INTEGER NOT NULL,"
                 " mode INTEGER NOT NULL DEFAULT -1, bandwidth INTEGER NOT NULL DEFAULT -1,"
                 " station TEXT NOT NULL DEFAULT '', language TEXT NOT NULL DEFAULT '',"
                 " target TEXT NOT NULL DEFAULT '', country TEXT NOT NULL DEFAULT '',"
                 " report TEXT NOT NULL DEFAULT '', remarks TEXT NOT NULL DEFAULT '')",
                 "INSERT INTO entries VALUES (7, '2026-11-02T21:00:05Z', 6055000, 3, 3, 'Radio Nikkei', 'J', 'J', "
                 "'J', '35433', 'first')",
                 "INSERT INTO entries VALUES (9, '2026-12-24T08:30:00Z', 15140000, 1, 2, 'Radio Exterior', 'S', "
                 "'Eu', 'E', '', '')",
                 "PRAGMA user_version = 1"});
    // Had a statement failed, the file would be no version-1 file and the checks below would mean
    // nothing.
    ASSERT_FALSE(made.contains("(failed)")) << made.join(' ').toStdString();

    TReceptionLog log;
    ASSERT_TRUE(log.Open(Path())) << log.Problem().toStdString();
    // A single open takes the file from version 1 to 3.
    EXPECT_EQ(One(log.Database(), "PRAGMA user_version"), "3");
    // The old file did not record when an entry was saved, so the new column takes the time it was
    // heard.
    EXPECT_EQ(One(log.Database(), "SELECT saved_utc FROM entries ORDER BY id"),
              "2026-11-02T21:00:05Z,2026-12-24T08:30:00Z");
    const QList<TLogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Id, 9); // newest first
    EXPECT_EQ(entries[0].HeardUtc, Utc(2026, 12, 24, 8, 30));
    EXPECT_EQ(entries[0].Mode, 1);
    EXPECT_EQ(entries[0].Bandwidth, 2);
    EXPECT_EQ(entries[1].Id, 7);
    EXPECT_EQ(entries[1].Hertz, 6055000);
    EXPECT_EQ(entries[1].Station, "Radio Nikkei");
    EXPECT_EQ(entries[1].Report, "35433");
    EXPECT_EQ(entries[1].Remarks, "first");
    // The migrated file takes new entries.
    TLogEntry entry = Entry(Utc(2027, 1, 1, 0, 0), 9500000, "New");
    // A successful save has an empty message. Comparing the message, not just the result, prints
    // the reason when it fails.
    EXPECT_EQ(log.Add(entry).message, "");
    EXPECT_EQ(log.Count(), 3);
}

TEST_F(ReceptionLogFile, SavesChangesAndRemovesEntries)
{
    TReceptionLog log;
    ASSERT_TRUE(log.Open(Path()));
    // One save has to give one signal, which is what a model over the log goes by.
    QSignalSpy changed(&log, &TReceptionLog::Changed);
    TLogEntry entry = RichEntry();
    ASSERT_TRUE(log.Add(entry));
    // Add put the id of the new row into the entry. Entry, Update and Remove find the row by it.
    ASSERT_GT(entry.Id, 0);
    EXPECT_EQ(changed.count(), 1);
    std::optional<TLogEntry> read = log.Entry(entry.Id);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->SameReception(entry));

    entry.Remarks = QStringLiteral("訂正");
    entry.Report = QStringLiteral("434");
    ASSERT_TRUE(log.Update(entry));
    read = log.Entry(entry.Id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Remarks, QStringLiteral("訂正"));
    EXPECT_EQ(read->Report, "434");

    // Another connection sees what was saved: it is committed.
    log.Close();
    EXPECT_EQ(RunOn(Path(), {"SELECT remarks FROM entries"}), QStringList{QStringLiteral("訂正")});
    // The same object can be opened again after Close.
    ASSERT_TRUE(log.Open(Path()));
    ASSERT_TRUE(log.Remove(entry.Id));
    EXPECT_EQ(log.Count(), 0);
    // In SQL an UPDATE that matches no row is no error. The log reports it as one, so that an edit
    // of a removed entry is not lost in silence.
    const FileResult gone = log.Update(entry);
    EXPECT_FALSE(gone);
    EXPECT_EQ(gone.message, Path() + ": " + QStringLiteral("この記録はもうありません"));
}

TEST_F(ReceptionLogFile, TextsThatLookLikeSqlAreKeptAsText)
{
    TReceptionLog log;
    ASSERT_TRUE(log.Open(Path()));
    // Quotes, a backslash and both LIKE wildcards. They come back unchanged only if values and
    // filter texts do not become part of the statement.
    TLogEntry entry = Entry(Utc(2027, 1, 2, 3, 4), 7200000, "x'); DROP TABLE entries; --", "", "50% \\ _ '");
    ASSERT_EQ(log.Add(entry).message, "");
    TLogFilter filter;
    filter.Text = "'); DROP TABLE entries; --";
    EXPECT_EQ(log.Count(filter), 1);
    filter.Text = "50% \\ _";
    EXPECT_EQ(log.Count(filter), 1);
    filter.Text = "5_%"; // % and _ are no wildcards
    // As a LIKE pattern, 5_% would find the 50% in the remarks and give 1.
    EXPECT_EQ(log.Count(filter), 0);
    // The table is still there and the station is as it was typed.
    EXPECT_EQ(log.Entries().value(0).Station, entry.Station);
}

// A file the log refuses: it says why with the path, and leaves the file
// and its folder as they were.
struct TRefusedFile {
    // Becomes the end of the test's name, where googletest takes letters, digits and underscores.
    const char *Name;
    // Makes the file at the path and has to leave it closed, since its digest is taken right
    // afterwards.
    std::function<void(const QString &path)> Make;
    // A part of the message that is expected, not the whole of it.
    QString Reason;
};

// googletest finds this by the argument's type. Without it a failure would show the parameter as
// raw bytes.
void PrintTo(const TRefusedFile &file, std::ostream *out)
{
    *out << file.Name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class RefusedLogFile : public ReceptionLogFile, public ::testing::WithParamInterface<TRefusedFile> {};

TEST_P(RefusedLogFile, IsLeftAsItWasAndTheReasonGiven)
{
    GetParam().Make(Path());
    const QByteArray before = Digest(Path());
    const QStringList filesBefore = FilesIn(dir.path());
    // Digest is empty when the file cannot be read, so this shows that Make did its work. The hash
    // of an empty file would not be empty.
    ASSERT_FALSE(before.isEmpty());

    TReceptionLog log;
    QSignalSpy problems(&log, &TReceptionLog::ProblemChanged);
    EXPECT_FALSE(log.Open(Path()));
    EXPECT_EQ(log.State(), TReceptionLog::TState::Refused);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(log.Problem().startsWith(Path() + ": ")) << log.Problem().toStdString();
    EXPECT_TRUE(log.Problem().contains(GetParam().Reason)) << log.Problem().toStdString();
    // One failed open is announced once.
    EXPECT_EQ(problems.count(), 1);
    TLogEntry entry = Entry(Utc(2027, 1, 1, 0, 0), 9500000, "x");
    EXPECT_FALSE(log.Add(entry));
    // -1 says there is no log to count, unlike the 0 of an empty one.
    EXPECT_EQ(log.Count(), -1);
    // Closed before comparing, so that whatever closing might write or leave behind is seen too.
    log.Close();
    EXPECT_EQ(Digest(Path()), before);
    // No write-ahead log, shared-memory file or copy may be left in the folder.
    EXPECT_EQ(FilesIn(dir.path()), filesBefore);
}

namespace {

void MakeText(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QSO_DATE,TIME_ON,FREQ\r\n20270101,000000,9.5\r\n");
}

// The table has the familiar name but other columns. The version, 4 against the 3 this log reads,
// has to be what decides, before any column is used.
void MakeNewer(const QString &path)
{
    RunOn(path, {"CREATE TABLE entries (id INTEGER PRIMARY KEY, heard TEXT, sinpo_s INTEGER)",
                 "INSERT INTO entries VALUES (1, 'then', 4)", "PRAGMA user_version = 4"});
}

// A log with entries whose first page (the schema) is overwritten.
void MakeBrokenSchema(const QString &path)
{
    {
        // In a block of its own, so that the log is closed first. Closing the last connection
        // moves the write-ahead log into the main file, whose first page is then overwritten for
        // good.
        TReceptionLog log;
        ASSERT_TRUE(log.Open(path));
        for (int i = 0; i < 50; ++i) {
            TLogEntry entry = Entry(Utc(2027, 1, 1, 0, i), 9500000 + i * 5000, QString("Station %1").arg(i));
            ASSERT_TRUE(log.Add(entry));
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The first 100 bytes are SQLite's file header and stay, so the file still passes for a
    // database. The 3000 bytes after them end at 3100, inside the first page at the usual page
    // size of 4096.
    file.seek(100);
    file.write(QByteArray(3000, '\xA5'));
}

void MakeHeaderOnly(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text ends in a NUL that belongs to the mark: 15 characters
    // and the NUL make 16. The file starts like a database, but the rest of its header makes no
    // sense.
    file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(2000, '\x17'));
}

} // namespace

// The Japanese reasons are the log's own words. "malformed" and "not a database" come from SQLite,
// for files that pass the first look and fail when they are read.
INSTANTIATE_TEST_SUITE_P(
    ReceptionLog, RefusedLogFile,
    ::testing::Values(TRefusedFile{"NotSqlite", MakeText, QStringLiteral("SQLite のデータベースではありません")},
                      TRefusedFile{"NewerSchema", MakeNewer, QStringLiteral("新しい形式です (版 4、読めるのは版 3 まで)")},
                      TRefusedFile{"BrokenSchemaPage", MakeBrokenSchema, QStringLiteral("malformed")},
                      TRefusedFile{"HeaderOnly", MakeHeaderOnly, QStringLiteral("not a database")}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(ReceptionLogFile, WhatIsNoRegularFileIsRefusedUnopened)
{
    for (const char *kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        const QByteArray path = QFile::encodeName(Path());
        // Both calls return 0 on success. Each kind is removed at the end of its round, as the
        // next one needs the same path.
        ASSERT_EQ(QString(kind) == "fifo" ? ::mkfifo(path.constData(), 0600) : ::mkdir(path.constData(), 0700), 0);
        TReceptionLog log;
        EXPECT_FALSE(log.Open(Path())); // an open of the FIFO would wait here for a writer
        EXPECT_EQ(log.Problem(), Path() + ": " + QStringLiteral("通常のファイルではありません"));
        // The list takes regular files, so neither the FIFO nor the folder itself appears in it.
        // Anything listed would have been made by the log.
        EXPECT_EQ(FilesIn(dir.path()), QStringList{}) << "nothing made beside it";
        ASSERT_EQ(QString(kind) == "fifo" ? ::unlink(path.constData()) : ::rmdir(path.constData()), 0);
    }
}

TEST_F(ReceptionLogFile, AFileThatCannotBeWrittenOpensReadOnly)
{
    {
        // Closed at the end of the block, so that the entry is in the main file before the
        // permissions are taken away.
        TReceptionLog log;
        ASSERT_TRUE(log.Open(Path()));
        TLogEntry entry = RichEntry();
        ASSERT_TRUE(log.Add(entry));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0444), 0);
    // The folder too: in WAL mode SQLite makes files beside the database, which needs write
    // permission there.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const QByteArray before = Digest(Path());
    int exitCode = -1;
    // Mode bits do not hold root back, so the log is opened without privileges. The findings come
    // back as text, one to a line.
    const QByteArray got = qtxtest::RunUnprivileged(
        [this] {
            TReceptionLog log;
            const bool opened = log.Open(Path());
            const QString problem = log.Problem();
            TLogEntry entry = Entry(Utc(2027, 1, 1, 0, 0), 9500000, "x");
            const FileResult saved = log.Add(entry);
            const QList<TLogEntry> entries = log.Entries();
            // Six lines in the order in which they are checked below. The state travels as its
            // number.
            return QStringList{QString::number(opened), QString::number(int(log.State())), problem,
                               saved.message, QString::number(entries.size()), entries.value(0).Station}
                .join('\n')
                .toUtf8();
        },
        &exitCode);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    // The folder was given its write permission back before this assert, which may leave the test:
    // without it the temporary folder could not be emptied.
    ASSERT_EQ(exitCode, 0);
    const QStringList lines = QString::fromUtf8(got).split('\n');
    ASSERT_EQ(lines.size(), 6) << got.toStdString();
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], QString::number(int(TReceptionLog::TState::ReadOnly)));
    EXPECT_EQ(lines[2], Path() + ": " + QStringLiteral("読み取り専用です (記録は保存できません)"));
    // The refused save gives the same reason as the open did.
    EXPECT_EQ(lines[3], lines[2]);
    EXPECT_EQ(lines[4], "1");
    EXPECT_EQ(lines[5], RichEntry().Station);
    EXPECT_EQ(Digest(Path()), before);
}

TEST_F(ReceptionLogFile, AFullDiskRefusesTheSaveAndKeepsTheEntriesBefore)
{
    // The exit code that says the file system could not be set up, kept apart from 0 for a run
    // that worked.
    constexpr int kNoMount = 3;
    int exitCode = -1;
    const QByteArray got = qtxtest::RunInChild(
        [this] {
            const QByteArray folder = QFile::encodeName(dir.path());
            // A mount namespace of its own needs privileges. Without them, a new user namespace
            // made along with it can grant them.
            if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return false;
            // Mounts are made private first, so that the small file system does not spread to the
            // rest of the machine. It covers the test's folder and holds 256 KiB.
            return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                && ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=256k") == 0;
        },
        [this] {
            QStringList out;
            {
                // The block ends the log and the filler before the filler is removed and the log
                // opened again.
                TReceptionLog log;
                if (!log.Open(Path()))
                    return ("(no open) " + log.Problem()).toUtf8();
                for (int i = 0; i < 3; ++i) {
                    TLogEntry entry = Entry(Utc(2027, 1, 1, 1, i), 9500000, QString("Kept %1").arg(i));
                    log.Add(entry);
                }
                QFile filler(dir.filePath("filler"));
                // Unbuffered, so that a write fails at once when the disk is full and the loop
                // below ends there.
                filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
                const QByteArray block(4096, 'f');
                while (filler.write(block) > 0) {
                }
                // 40000 characters need about ten pages of 4096 bytes, so a little room left in a
                // file already there is not enough.
                TLogEntry big = Entry(Utc(2027, 1, 1, 2, 0), 9600000, "Lost", "", QString(40000, u'x'));
                out << log.Add(big).message << log.Problem();
            }
            // Makes room again, as the second open may have to write files of its own.
            QFile::remove(dir.filePath("filler"));
            TReceptionLog again;
            out << QString::number(again.Open(Path())) << QString::number(again.Count());
            QStringList stations;
            for (const TLogEntry &entry : again.Entries())
                stations << entry.Station;
            out << stations.join(',');
            return out.join('\n').toUtf8();
        },
        &exitCode, kNoMount);
    // A machine that allows no such mount skips the test instead of failing it.
    if (exitCode == kNoMount)
        GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_EQ(exitCode, 0);
    const QStringList lines = QString::fromUtf8(got).split('\n');
    ASSERT_EQ(lines.size(), 5) << got.toStdString();
    EXPECT_EQ(lines[0], Path() + ": database or disk is full");
    // The failed save also stays readable as the log's problem.
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(lines[2], "1");
    // The entry that did not fit is gone as a whole and the three before it are complete, newest
    // first.
    EXPECT_EQ(lines[3], "3");
    EXPECT_EQ(lines[4], "Kept 2,Kept 1,Kept 0");
}

TEST_F(ReceptionLogFile, AnEntryIsThereAfterAKillRightAfterItsSave)
{
    // Starts at 0, so that the -1 expected below must come from the child's end.
    int exitCode = 0;
    qtxtest::RunInChild([] { return true; },
                        [this] {
                            // Still open when the kill comes. No destructor runs, so nothing moves
                            // the write-ahead log into the main file.
                            TReceptionLog log;
                            if (log.Open(Path())) {
                                TLogEntry entry = RichEntry();
                                log.Add(entry);
                            }
                            ::kill(::getpid(), SIGKILL);
                            // Not reached; it gives the lambda its return type.
                            return QByteArray();
                        },
                        &exitCode);
    EXPECT_EQ(exitCode, -1); // killed, not ended
    // The kill left the write-ahead log beside the file; the next open reads it.
    EXPECT_TRUE(FilesIn(dir.path()).contains(TReceptionLog::kFileName + "-wal"));
    TReceptionLog log;
    ASSERT_TRUE(log.Open(Path())) << log.Problem().toStdString();
    const QList<TLogEntry> entries = log.Entries();
    // The child could not report whether its save worked. The entry found here is the proof.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].SameReception(RichEntry()));
}
