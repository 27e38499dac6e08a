// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogModel.h"

#include "log/ReceptionLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QPromise>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <memory>

namespace {

// The query's columns: the entry's (ReceptionLog::kColumns), id first.
constexpr int kIdField = 0;
// Skips the id, so view column 0 reads query field 1. This holds only while the fields after the
// id follow the order of the view's columns.
constexpr int FieldOf(int column)
{
    return column + 1;
}

// What each column sorts by.
const std::array<QLatin1String, TLogModel::ColumnCount> kOrderColumns{
    QLatin1String("heard_utc"), QLatin1String("hertz"),   QLatin1String("mode"),
    QLatin1String("bandwidth"), QLatin1String("station COLLATE NOCASE"), QLatin1String("language COLLATE NOCASE"),
    QLatin1String("target COLLATE NOCASE"), QLatin1String("country COLLATE NOCASE"), QLatin1String("report"),
    QLatin1String("remarks COLLATE NOCASE")};

// The entries a filter takes, over a read-only connection of the calling
// thread's own; -1 when they cannot be counted.
int CountEntries(const QString &databaseName, const QString &options, const TSqlWhere &where)
{
    // Counts may overlap on pool threads, and a connection name must be unique in the process, so
    // each call takes a new number.
    static std::atomic<int> serial{0};
    const QString connection = QStringLiteral("qtx-reception-log-count-%1").arg(++serial);
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databaseName);
        // Options are parted by semicolons; the read-only one is added unless the log's own
        // connection already has it.
        db.setConnectOptions(options.contains(QLatin1String("QSQLITE_OPEN_READONLY"))
                                 ? options
                                 : options + (options.isEmpty() ? QString() : QStringLiteral(";"))
                                       + QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT COUNT(*) FROM entries%1").arg(where.Clause));
            for (const QVariant &value : where.Values)
                query.addBindValue(value);
            if (query.exec() && query.next())
                count = query.value(0).toInt();
        }
        db.close();
    }
    // The connection can be removed only after the QSqlDatabase and the query that use it are
    // gone, which is why they live in the inner block.
    QSqlDatabase::removeDatabase(connection);
    return count;
}

} // namespace

TLogModel::TLogModel(TReceptionLog &log, QObject *parent)
    : QSqlQueryModel(parent)
    , m_log(log)
{
    // Both connections are made before the first Reload, which may already start a count.
    connect(&m_log, &TReceptionLog::Changed, this, &TLogModel::Reload);
    connect(&m_countWatcher, &QFutureWatcher<int>::finished, this, &TLogModel::CountCame);
    Reload();
}

void TLogModel::SetFilter(const TLogFilter &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    Reload();
}

void TLogModel::sort(int column, Qt::SortOrder order)
{
    // A column out of range, such as the -1 a view passes for no sorting, selects the default
    // order of OrderBy, newest first.
    m_sortColumn = column >= 0 && column < ColumnCount ? column : -1;
    m_sortOrder = order;
    Reload();
}

QString TLogModel::OrderBy() const
{
    const QLatin1String direction = m_sortOrder == Qt::AscendingOrder ? QLatin1String(" ASC") : QLatin1String(" DESC");
    if (m_sortColumn < 0)
        return QStringLiteral(" ORDER BY heard_utc DESC, id DESC");
    // Equal values in time order, the same way round, so the column's index
    // (log/LogSchema.h) gives the order as it stands.
    QString order = QStringLiteral(" ORDER BY ") + kOrderColumns[size_t(m_sortColumn)] + direction;
    // Sorting by station upward gives "station COLLATE NOCASE ASC, heard_utc ASC, id ASC". The
    // time column is heard_utc already and does not repeat it. The id comes last, so entries of
    // the same second keep a fixed order.
    if (m_sortColumn != Time)
        order += QStringLiteral(", heard_utc") + direction;
    return order + QStringLiteral(", id") + direction;
}

void TLogModel::Reload()
{
    if (!m_log.IsOpen()) {
        clear();
        m_matchCount = 0;
        m_readProblem.clear();
        emit Reloaded();
        return;
    }
    const TSqlWhere where = WhereOf(m_filter);
    QSqlQuery query(m_log.Database());
    query.prepare(QStringLiteral("SELECT %1 FROM entries%2%3").arg(TReceptionLog::kColumns, where.Clause, OrderBy()));
    for (const QVariant &value : where.Values)
        query.addBindValue(value);
    // The error text is taken here, before the query is moved into the model.
    m_readProblem = query.exec() ? QString()
                                 : m_log.Path() + QStringLiteral(": ") + query.lastError().databaseText();
    setQuery(std::move(query));
    // Rows that all came in the first block are their own count.
    m_countWatcher.cancel();
    // A finished signal of the previous count may still be on its way; with this flag down,
    // CountCame ignores it.
    m_counting = false;
    // SQLite does not tell the size of a result, so the model fetches rows in blocks and
    // rowCount() covers only those fetched. If more remain, the total comes from a separate count
    // that uses the same condition and values.
    if (canFetchMore())
        StartCount(where);
    else
        m_matchCount = rowCount();
    // While a count runs, listeners find m_matchCount at -1 here and get the total with Counted.
    emit Reloaded();
}

QVariant TLogModel::Field(int row, int field) const
{
    // Calls the base class to get the raw value, past the formatting in data(). createIndex does
    // no range check, which is needed because the fields include the id: the last one has the
    // number ColumnCount, which index() would refuse.
    return QSqlQueryModel::data(createIndex(row, field), Qt::DisplayRole);
}

void TLogModel::StartCount(const TSqlWhere &where)
{
    // A database connection may be used only in its own thread, so the worker gets the name and
    // the options and opens its own.
    const QSqlDatabase db = m_log.Database();
    // A QPromise can be moved but not copied; the shared pointer lets the lambda that holds it be
    // copied.
    auto promise = std::make_shared<QPromise<int>>();
    m_countWatcher.setFuture(promise->future());
    m_counting = true;
    m_matchCount = -1;
    QThreadPool::globalInstance()->start(
        [promise, where, name = db.databaseName(), options = db.connectOptions()] {
            // The worker uses only what the lambda holds by value and never touches the model, so
            // the model may be reloaded or destroyed meanwhile.
            promise->start();
            promise->addResult(CountEntries(name, options, where));
            promise->finish();
        });
}

void TLogModel::CountCame()
{
    // Finished also comes for a cancelled future, which may hold no result, and result() must not
    // be called without one.
    if (!m_counting || m_countWatcher.isCanceled() || m_countWatcher.future().resultCount() == 0)
        return;
    m_counting = false;
    m_matchCount = m_countWatcher.result();
    emit Counted();
}

qint64 TLogModel::IdAt(int row) const
{
    return Field(row, kIdField).toLongLong();
}

std::optional<TLogEntry> TLogModel::EntryAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    // The entry is read from the log by its id, not put together from the displayed columns.
    return m_log.Entry(IdAt(row));
}

int TLogModel::RowOfId(qint64 id) const
{
    // Only fetched rows are searched, so -1 can also mean that the entry lies in a block not yet
    // loaded.
    for (int row = 0; row < rowCount(); ++row) {
        if (IdAt(row) == id)
            return row;
    }
    return -1;
}

int TLogModel::columnCount(const QModelIndex &parent) const
{
    // The base class has no columns after clear(), so a closed log shows none. Otherwise the id
    // field is kept out of the count.
    return parent.isValid() || QSqlQueryModel::columnCount() == 0 ? 0 : ColumnCount;
}

QVariant TLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Khz ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const QVariant value = Field(index.row(), FieldOf(index.column()));
    switch (index.column()) {
    case Time:
        // The stored text is shown as UTC without conversion and cut to the minute, while sorting
        // still goes by the second.
        return logentry::FromUtcText(value.toString()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case Khz:
        return logentry::KilohertzText(value.toInt());
    case Mode:
        return logentry::ModeName(value.toInt());
    case Bandwidth:
        return logentry::BandwidthName(value.toInt());
    default:
        return value.toString();
    }
}

QVariant TLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QSqlQueryModel::headerData(section, orientation, role);
    // The titles follow the order of the column enum, as kOrderColumns does; a new column needs
    // its place in both.
    const std::array<QString, ColumnCount> names{tr("日時 (UTC)"), tr("kHz"),   tr("モード"), tr("帯域"),
                                                 tr("局"),         tr("言語"),  tr("対象"),   tr("国"),
                                                 tr("SINPO/SIO"),  tr("備考")};
    return names[size_t(section)];
}
