// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TReceptionLog: the reception log in one SQLite file (Qt's SQLite driver),
// normally reception-log.sqlite in the folder the panel writes its files in
// (LogFilePath).
//
// Open makes a missing file and brings an older schema up to date
// (log/LogSchema.h); the journal is a write-ahead log, and every save is a
// transaction of its own, committed (and synced) before the call returns, so
// a kill at any moment loses no saved entry and leaves no broken file.
//
// What Open refuses, and then leaves the file exactly as it was: a file that
// is not SQLite, a schema newer than this program knows, a file that cannot
// be read. A file that may be read but not written (its own mode, or a
// read-only folder) opens read-only: its entries are shown, saves are
// refused. Each refusal and each failed save gives "path: reason" (Problem)
// and tells it (ProblemChanged), so the window can say so; nothing here asks
// the user anything.
//
// Only bound values reach SQL: no text of the user's, of a file's or of an
// import ever becomes part of a statement.
#include "common/FileResult.h"
#include "log/LogEntry.h"
#include "log/LogFilter.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class TReceptionLog : public QObject {
    Q_OBJECT
public:
    static const QString kFileName; // "reception-log.sqlite"

    enum class TState {
        Closed,   // not opened yet, or closed
        Open,     // read and written
        ReadOnly, // read; saves refused
        Refused,  // not opened: see Problem
    };

    explicit TReceptionLog(QObject *parent = nullptr);
    ~TReceptionLog() override;

    // The log's file in the folder the panel writes its files in.
    static QString LogFilePath();

    // Opens the file (making it when missing); false when it is refused
    // (State Refused, Problem says why). A log already open is closed first.
    bool Open(const QString &path);
    void Close();
    TState State() const { return m_state; }
    bool IsOpen() const { return m_state == TState::Open || m_state == TState::ReadOnly; }
    bool Writable() const { return m_state == TState::Open; }
    const QString &Path() const { return m_path; }
    // "path: reason" of the refusal, the read-only state or the last failed
    // save or read; empty while all is well.
    const QString &Problem() const { return m_problem; }
    // The connection, for the window's model; invalid while not open.
    QSqlDatabase Database() const;

    // ---- saves: each one committed when it returns ----
    // Saves a new entry; its Id is set.
    FileResult Add(TLogEntry &entry);
    FileResult Update(const TLogEntry &entry);
    FileResult Remove(qint64 id);
    struct TImported {
        int Added = 0;
        int Duplicates = 0; // already in the log, all fields the same
    };
    // Adds entries as one transaction: all or none.
    FileResult AddAll(const QList<TLogEntry> &entries, TImported *outcome);

    // ---- reads ----
    std::optional<TLogEntry> Entry(qint64 id) const;
    // The entries the filter takes, newest first; none, and "path: reason"
    // in *error, when they cannot all be read.
    QList<TLogEntry> Entries(const TLogFilter &filter = {}, QString *error = nullptr) const;
    // -1 when the count cannot be read.
    int Count(const TLogFilter &filter = {}) const;

    // The columns every read selects, in TLogEntry's order.
    static const QString kColumns;
    // An entry from a row selected with kColumns.
    static TLogEntry EntryOfRow(const class QSqlRecord &row);

signals:
    // An entry was saved, changed or removed, or entries were imported.
    void Changed();
    // Problem changed (a refusal, a failed save, or all well again).
    void ProblemChanged(const QString &problem);

private:
    bool Refuse(const QString &reason);
    bool OpenDatabase(bool readOnly);
    bool Prepare();
    FileResult Failed(const QString &reason);
    FileResult Succeeded();
    FileResult NotWritable() const;
    void SetProblem(const QString &problem);
    bool IsDuplicate(const TLogEntry &entry) const;
    bool Insert(const TLogEntry &entry, qint64 *id, QString *error);

    QString m_connection;
    QString m_path;
    QString m_problem;
    TState m_state = TState::Closed;
};
