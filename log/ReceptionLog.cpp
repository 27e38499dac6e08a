// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/ReceptionLog.h"

#include "common/ProgramFolder.h"
#include "log/LogSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

// Keeps reception entries in one SQLite file and answers reads on them. Open checks the path and
// the first bytes, OpenDatabase makes the connection, and Prepare checks the version and migrates;
// a failure in any of these ends in Refused. Saves need the Open state and bind their values
// through shared helpers; one that goes through ends in Succeeded, which clears the problem and
// emits Changed, while a failing statement ends in Failed, which records the reason. Reads work in
// the read-only state too.
const QString TReceptionLog::kFileName = QStringLiteral("reception-log.sqlite");

// EntryOfRow reads by position, so the order here and its indexes 0 to 10 must change together.
const QString TReceptionLog::kColumns =
    QStringLiteral("id, heard_utc, hertz, mode, bandwidth, station, language, target, country, report, remarks");

namespace {

// The length is given so that the closing NUL counts: 15 characters and the NUL make the 16 bytes.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

QString ErrorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// The file's first bytes, or the reason they cannot be read.
bool ReadMagic(const QString &path, QByteArray *magic, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *magic = file.read(kSqliteMagic.size());
    return true;
}

bool FolderWritable(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isWritable();
}

// A text as SQL takes it: never NULL (the columns are NOT NULL).
QString Text(const QString &text)
{
    // In IsDuplicate a NULL would equal nothing, so an entry with an unset text would never be
    // found again.
    return text.isNull() ? QString("") : text;
}

void BindTexts(QSqlQuery &query, const TLogEntry &entry)
{
    for (const QString *text : {&entry.Station, &entry.Language, &entry.Target, &entry.Country, &entry.Report,
                                &entry.Remarks})
        query.addBindValue(Text(*text));
}

// Binds eleven values in the order both the INSERT and the UPDATE list them: the time, three
// numbers, six texts, and the saving time, taken now and not from the entry.
void BindEntry(QSqlQuery &query, const TLogEntry &entry)
{
    query.addBindValue(logentry::UtcText(entry.HeardUtc));
    query.addBindValue(entry.Hertz);
    query.addBindValue(entry.Mode);
    query.addBindValue(entry.Bandwidth);
    BindTexts(query, entry);
    query.addBindValue(logentry::UtcText(logentry::UtcNow()));
}

void BindWhere(QSqlQuery &query, const TSqlWhere &where)
{
    for (const QVariant &value : where.Values)
        query.addBindValue(value);
}

} // namespace

// Qt keeps connections in a list by name; the object's address in the name keeps two live logs
// apart.
TReceptionLog::TReceptionLog(QObject *parent)
    : QObject(parent)
    , m_connection(QStringLiteral("qtx-reception-log-%1").arg(quintptr(this), 0, 16))
{
}

TReceptionLog::~TReceptionLog()
{
    Close();
}

QString TReceptionLog::LogFilePath()
{
    return WritePath(kFileName);
}

QSqlDatabase TReceptionLog::Database() const
{
    return IsOpen() ? QSqlDatabase::database(m_connection, false) : QSqlDatabase();
}

bool TReceptionLog::Open(const QString &path)
{
    // The connection's name is the same at each Open, so the old one must be gone before
    // addDatabase takes the name again.
    Close();
    m_path = path;
    const QFileInfo info(path);
    bool readOnly = false;
    if (info.exists() && !info.isFile()) {
        // A FIFO or a device is never opened: an open could wait for ever.
        return Refuse(tr("通常のファイルではありません"));
    }
    if (info.exists()) {
        QByteArray magic;
        QString error;
        if (!ReadMagic(path, &magic, &error))
            return Refuse(error);
        // An empty file passes, as SQLite takes it for a new database; a file of 5 bytes gives a
        // short magic and is refused.
        if (!magic.isEmpty() && magic != kSqliteMagic)
            return Refuse(tr("SQLite のデータベースではありません"));
        // The folder counts too: SQLite makes its journal files beside the database, so a writable
        // file in a read-only folder opens read-only.
        readOnly = !info.isWritable() || !FolderWritable(path);
    } else if (!FolderWritable(path)) {
        return Refuse(tr("ファイルを作れません (フォルダーに書き込めません)"));
    }
    if (!OpenDatabase(readOnly) || !Prepare()) {
        // The connection goes; the reason stays.
        const QString problem = m_problem;
        Close();
        m_state = TState::Refused;
        SetProblem(problem);
        return false;
    }
    // A read-only log opens with true and still has a Problem; NotWritable gives this text when a
    // save is tried.
    if (readOnly)
        SetProblem(m_path + QStringLiteral(": ") + tr("読み取り専用です (記録は保存できません)"));
    else
        SetProblem({});
    return true;
}

bool TReceptionLog::OpenDatabase(bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (readOnly && !FolderWritable(m_path) && !QFileInfo::exists(m_path + QStringLiteral("-shm"))) {
        // SQLite reads a write-ahead-log file only beside its shared-memory
        // file; where none can be made, the file is read as one that no one
        // changes.
        QUrl uri = QUrl::fromLocalFile(m_path);
        uri.setQuery(QStringLiteral("immutable=1"));
        // Fully encoded, so that a '?' or '#' in the path is not taken for the start of the URI's
        // query or fragment.
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else if (readOnly) {
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (!db.open())
        return Refuse(ErrorText(db.lastError()));
    m_state = readOnly ? TState::ReadOnly : TState::Open;
    return true;
}

// Reads the version; a writable file gets its journal, its sync and the
// schema brought up to date.
bool TReceptionLog::Prepare()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QString error;
    const int version = logschema::Version(db, &error);
    if (version < 0)
        return Refuse(error);
    if (version > logschema::kVersion)
        return Refuse(tr("このプログラムより新しい形式です (版 %1、読めるのは版 %2 まで)")
                          .arg(version)
                          .arg(logschema::kVersion));
    // The schema is read before anything is written, so a broken file is
    // refused as it stands.
    {
        // The block ends this query before the journal mode is set, since SQLite does not switch
        // to WAL while another statement is reading.
        QSqlQuery schema(db);
        if (!schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")) || !schema.next())
            return Refuse(ErrorText(schema.lastError()));
    }
    // What follows may change the file, so a read-only log stops here and must already be at
    // kVersion; an empty file (version 0) is refused.
    if (m_state == TState::ReadOnly) {
        if (version < logschema::kVersion)
            return Refuse(tr("古い形式で、読み取り専用のため更新できません (版 %1)").arg(version));
        return true;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next())
        return Refuse(ErrorText(query.lastError()));
    query.finish();
    // With WAL, FULL syncs the journal at each commit, where NORMAL could lose the last commits in
    // a power cut. The setting belongs to the connection, so it is made at each open.
    if (!query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return Refuse(ErrorText(query.lastError()));
    if (!logschema::Migrate(db, version, &error))
        return Refuse(error);
    return true;
}

void TReceptionLog::Close()
{
    if (QSqlDatabase::contains(m_connection)) {
        {
            // This handle must be gone before removeDatabase, or Qt warns that the connection is
            // still in use; hence the inner block.
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_state = TState::Closed;
}

// Returns false so that a caller can refuse and return in one statement. The state is set first,
// so a slot called directly by ProblemChanged already sees Refused.
bool TReceptionLog::Refuse(const QString &reason)
{
    m_state = TState::Refused;
    SetProblem(m_path + QStringLiteral(": ") + reason);
    return false;
}

void TReceptionLog::SetProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    emit ProblemChanged(m_problem);
}

// Leaves the state as it is: after a failed save the log stays Open and a later save can be tried.
FileResult TReceptionLog::Failed(const QString &reason)
{
    const FileResult result = FileResult::failure(m_path, reason);
    SetProblem(result.message);
    return result;
}

// A save while the log is refused or read-only: the reason it is.
FileResult TReceptionLog::NotWritable() const
{
    if (!m_problem.isEmpty())
        return {false, m_problem};
    return FileResult::failure(m_path, tr("受信ログが開かれていません"));
}

// Reached only with a writable log, so the text it clears is never the read-only notice.
FileResult TReceptionLog::Succeeded()
{
    SetProblem({});
    emit Changed();
    return FileResult::success();
}

// Opens no transaction and emits nothing: from Add the statement commits by itself, from AddAll it
// joins the import's transaction.
bool TReceptionLog::Insert(const TLogEntry &entry, qint64 *id, QString *error)
{
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("INSERT INTO entries (heard_utc, hertz, mode, bandwidth, station, language, "
                                 "target, country, report, remarks, saved_utc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    BindEntry(query, entry);
    if (!query.exec()) {
        *error = ErrorText(query.lastError());
        return false;
    }
    *id = query.lastInsertId().toLongLong();
    return true;
}

FileResult TReceptionLog::Add(TLogEntry &entry)
{
    if (!Writable())
        return NotWritable();
    // The entry is at fault here and not the file, so Problem is left alone.
    if (!entry.HeardUtc.isValid())
        return FileResult::failure(m_path, tr("受信日時がありません"));
    qint64 id = 0;
    QString error;
    if (!Insert(entry, &id, &error))
        return Failed(error);
    entry.Id = id;
    return Succeeded();
}

FileResult TReceptionLog::Update(const TLogEntry &entry)
{
    if (!Writable())
        return NotWritable();
    if (!entry.HeardUtc.isValid())
        return FileResult::failure(m_path, tr("受信日時がありません"));
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("UPDATE entries SET heard_utc = ?, hertz = ?, mode = ?, bandwidth = ?, station = ?, "
                                 "language = ?, target = ?, country = ?, report = ?, remarks = ?, saved_utc = ? "
                                 "WHERE id = ?"));
    BindEntry(query, entry);
    query.addBindValue(entry.Id);
    if (!query.exec())
        return Failed(ErrorText(query.lastError()));
    // SQLite counts a matched row even when none of its values differ, so 0 means the id is gone.
    if (query.numRowsAffected() != 1)
        return FileResult::failure(m_path, tr("この記録はもうありません"));
    return Succeeded();
}

FileResult TReceptionLog::Remove(qint64 id)
{
    if (!Writable())
        return NotWritable();
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("DELETE FROM entries WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return Failed(ErrorText(query.lastError()));
    return Succeeded();
}

bool TReceptionLog::IsDuplicate(const TLogEntry &entry) const
{
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT 1 FROM entries WHERE heard_utc = ? AND hertz = ? AND mode = ? AND "
                                 "bandwidth = ? AND station = ? AND language = ? AND target = ? AND country = ? AND "
                                 "report = ? AND remarks = ? LIMIT 1"));
    query.addBindValue(logentry::UtcText(entry.HeardUtc));
    query.addBindValue(entry.Hertz);
    query.addBindValue(entry.Mode);
    query.addBindValue(entry.Bandwidth);
    BindTexts(query, entry);
    return query.exec() && query.next();
}

FileResult TReceptionLog::AddAll(const QList<TLogEntry> &entries, TImported *outcome)
{
    *outcome = {};
    if (!Writable())
        return NotWritable();
    QSqlDatabase db = Database();
    if (!db.transaction())
        return Failed(ErrorText(db.lastError()));
    // Counted apart and handed over after the commit, so a failed import reports 0 and 0.
    TImported imported;
    for (const TLogEntry &entry : entries) {
        if (!entry.HeardUtc.isValid())
            continue;
        // The query sees rows this transaction has already added, so two equal entries in one
        // import give Added 1 and Duplicates 1.
        if (IsDuplicate(entry)) {
            ++imported.Duplicates;
            continue;
        }
        qint64 id = 0;
        QString error;
        if (!Insert(entry, &id, &error)) {
            db.rollback();
            return Failed(error);
        }
        ++imported.Added;
    }
    if (!db.commit()) {
        // Read before the rollback, which may replace the connection's last error.
        const QString error = ErrorText(db.lastError());
        db.rollback();
        return Failed(error);
    }
    *outcome = imported;
    return Succeeded();
}

TLogEntry TReceptionLog::EntryOfRow(const QSqlRecord &row)
{
    TLogEntry entry;
    entry.Id = row.value(0).toLongLong();
    entry.HeardUtc = logentry::FromUtcText(row.value(1).toString());
    entry.Hertz = row.value(2).toInt();
    entry.Mode = row.value(3).toInt();
    entry.Bandwidth = row.value(4).toInt();
    entry.Station = row.value(5).toString();
    entry.Language = row.value(6).toString();
    entry.Target = row.value(7).toString();
    entry.Country = row.value(8).toString();
    entry.Report = row.value(9).toString();
    entry.Remarks = row.value(10).toString();
    return entry;
}

std::optional<TLogEntry> TReceptionLog::Entry(qint64 id) const
{
    if (!IsOpen())
        return std::nullopt;
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT %1 FROM entries WHERE id = ?").arg(kColumns));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return EntryOfRow(query.record());
}

QList<TLogEntry> TReceptionLog::Entries(const TLogFilter &filter, QString *error) const
{
    QList<TLogEntry> entries;
    if (!IsOpen()) {
        if (error)
            *error = NotWritable().message;
        return entries;
    }
    const TSqlWhere where = WhereOf(filter);
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    // The clause follows the table name directly, so it must bring its own leading space or be
    // empty. Among entries of the same time the higher id comes first, which keeps the order
    // fixed.
    query.prepare(QStringLiteral("SELECT %1 FROM entries%2 ORDER BY heard_utc DESC, id DESC").arg(kColumns, where.Clause));
    BindWhere(query, where);
    if (query.exec()) {
        while (query.next())
            entries.append(EntryOfRow(query.record()));
    }
    // A read that stops part way (a damaged page) is no list.
    if (query.lastError().isValid()) {
        if (error)
            *error = m_path + QStringLiteral(": ") + ErrorText(query.lastError());
        return {};
    }
    return entries;
}

int TReceptionLog::Count(const TLogFilter &filter) const
{
    if (!IsOpen())
        return -1;
    const TSqlWhere where = WhereOf(filter);
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM entries%1").arg(where.Clause));
    BindWhere(query, where);
    // COUNT gives a row even when nothing matches, so an empty log returns 0 and -1 is left for
    // failures.
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}
