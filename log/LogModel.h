// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TLogModel: the log's entries as a table over one SQL query, for the log
// window. Rows come from SQLite as the view asks for them (QSqlQueryModel
// fetches in blocks), so a log of 100 000 entries opens as fast as one of
// ten; the filter and the sort become the query's WHERE (bound values) and
// ORDER BY (a column of its own list, never a text from outside). Newest
// first until a column is sorted. The model runs its query again whenever
// the log changes.
//
// The count of the entries the filter takes needs a pass over all of them;
// when the rows do not all come in the first block, it is worked out on a
// thread of the pool over a read-only connection of its own, and told
// (Counted) when it is there, so a filter over many entries does not hold
// the window up twice.
#include "log/LogEntry.h"
#include "log/LogFilter.h"

#include <QFutureWatcher>
#include <QSqlQueryModel>
#include <optional>

class TReceptionLog;

class TLogModel : public QSqlQueryModel {
    Q_OBJECT
public:
    enum TColumn { Time, Khz, Mode, Bandwidth, Station, Language, Target, Country, Report, Remarks, ColumnCount };

    explicit TLogModel(TReceptionLog &log, QObject *parent = nullptr);

    void SetFilter(const TLogFilter &filter);
    const TLogFilter &Filter() const { return m_filter; }
    // The entries the filter takes (all of them, not only those fetched);
    // -1 while they are being counted or when they cannot be counted.
    int MatchCount() const { return m_matchCount; }
    bool Counting() const { return m_counting; }
    // "path: reason" when the last query could not be run (a file damaged
    // past its first page shows it only when read); empty when it ran.
    const QString &ReadProblem() const { return m_readProblem; }
    // Runs the query again (the log changed, or was opened).
    void Reload();

    // The entry of a row, read again from the log.
    std::optional<TLogEntry> EntryAt(int row) const;
    qint64 IdAt(int row) const;
    // The row showing an entry among those fetched, -1 for none.
    int RowOfId(qint64 id) const;

    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

    // ---- QSqlQueryModel ----
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The query ran again: the count may have changed.
    void Reloaded();
    // A count worked out on the pool has come (MatchCount).
    void Counted();

private:
    QString OrderBy() const;
    void StartCount(const TSqlWhere &where);
    void CountCame();
    // A value of the query's row (field 0 the id, then the columns').
    QVariant Field(int row, int field) const;

    TReceptionLog &m_log;
    TLogFilter m_filter;
    int m_sortColumn = -1; // -1: newest first
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    int m_matchCount = 0;
    bool m_counting = false;
    QString m_readProblem;
    QFutureWatcher<int> m_countWatcher;
};
