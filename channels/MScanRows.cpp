// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/MScanRows.h"

#include "common/Cp932.h"
#include "core/Records.h"

#include <QCoreApplication>

// --- TGroupRows ----------------------------------------------------------------

const QByteArray &TGroupRows::AllGroupsRow()
{
    // Converted once and kept for the program's life, so the returned reference stays valid.
    // QT_TRANSLATE_NOOP only marks the text for translation; the bytes do not change with the
    // language.
    static const QByteArray row = *cp932::fromUnicode(QStringLiteral(QT_TRANSLATE_NOOP("TGroupRows", "000:すべて")));
    return row;
}

// The core's row i is row i + 1 here.
void TGroupRows::SetSource(const TLineListModel *groups)
{
    beginResetModel();
    // The old list's connections go first, or its changes would still be announced as changes of
    // these rows.
    for (const QMetaObject::Connection &connection : std::as_const(m_following))
        disconnect(connection);
    m_groups = groups;
    // Each change is passed on as a matching begin and end pair, shifted by one row: an insertion
    // at list rows 2 to 3 is announced as 3 to 4. The begin calls must run before the list
    // changes, because that is when Qt notes which persistent indexes, such as the selection, have
    // to move.
    m_following = {
        connect(groups, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first + 1, last + 1); }),
        connect(groups, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); }),
        connect(groups, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first + 1, last + 1); }),
        connect(groups, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); }),
        connect(groups, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    emit dataChanged(index(from.row() + 1), index(to.row() + 1));
                }),
        connect(groups, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }),
        connect(groups, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }),
    };
    endResetModel();
}

QByteArray TGroupRows::Text(int row) const
{
    if (row == 0)
        return AllGroupsRow();
    return m_groups && m_groups->HasRow(row - 1) ? m_groups->Lines().line(row - 1) : QByteArray();
}

QList<QByteArray> TGroupRows::Texts() const
{
    QList<QByteArray> texts{AllGroupsRow()};
    if (m_groups)
        texts.append(m_groups->Lines().lines());
    return texts;
}

int TGroupRows::Find(QByteArrayView text) const
{
    // The all-groups row is compared first, ignoring case, so it wins over an equal row in the
    // list.
    if (cp932::equalsIgnoreCase(AllGroupsRow(), text))
        return 0;
    const int found = m_groups ? m_groups->Lines().findRow(text) : -1;
    return found < 0 ? -1 : found + 1;
}

void TGroupRows::Select(int row)
{
    // The persistent index keeps the same group selected while others come and go above it. A row
    // out of range clears the selection.
    m_selected = HasRow(row) ? QPersistentModelIndex(index(row)) : QPersistentModelIndex();
}

int TGroupRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : Count();
}

QVariant TGroupRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !HasRow(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        // The row of all groups is the panel's own: shown in the language
        // spoken; its bytes stay as the files hold them.
        if (index.row() == 0)
            return QCoreApplication::translate("TGroupRows", "000:すべて");
        // Rows are held as code page 932 bytes and decoded only for display; BytesRole hands out
        // the bytes themselves.
        return cp932::toUnicode(Text(index.row()));
    case TLineListModel::BytesRole:
        return Text(index.row());
    default:
        return {};
    }
}

// --- TEntryRows ----------------------------------------------------------------

TEntryRows::TEntryRows(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true); // a line that changes group comes or goes
}

void TEntryRows::SetSource(TLineListModel *entries)
{
    // Cleared before the switch, since the index refers to rows of the old source.
    m_selected = QPersistentModelIndex();
    setSourceModel(entries);
}

void TEntryRows::ShowGroup(int group)
{
    // Showing the same group again leaves the rows as they are, without a new filter run.
    if (group == m_group)
        return;
    m_group = group;
    invalidateRowsFilter();
}

bool TEntryRows::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // Group 0 lets every entry through, including those whose own group is 000; any other number
    // shows only its own entries.
    return m_group == 0 || MemoryScanGroup(LineList::valueIn(Entries()->Lines().line(sourceRow))) == m_group;
}

int TEntryRows::Line(int row) const
{
    return HasRow(row) ? mapToSource(index(row, 0)).row() : -1;
}

int TEntryRows::RowOf(int line) const
{
    // The line is tested before mapping, so a stale number, such as a line since removed, gives
    // -1. A line hidden by the filter maps to an invalid index and also gives -1.
    if (!Entries() || !Entries()->HasRow(line))
        return -1;
    const QModelIndex at = mapFromSource(Entries()->index(line));
    return at.isValid() ? at.row() : -1;
}

QByteArray TEntryRows::Text(int row) const
{
    const int line = Line(row);
    return line < 0 ? QByteArray() : Entries()->Text(line);
}

QList<QByteArray> TEntryRows::Texts() const
{
    QList<QByteArray> texts;
    for (int row = 0; row < Count(); ++row)
        texts.append(Text(row));
    return texts;
}

bool TEntryRows::Checked(int row) const
{
    const int line = Line(row);
    // A row that does not exist counts as unchecked.
    return line >= 0 && MemoryScanChecked(LineList::valueIn(Entries()->Lines().line(line)));
}

void TEntryRows::Select(int row)
{
    m_selected = HasRow(row) ? QPersistentModelIndex(index(row, 0)) : QPersistentModelIndex();
}

QVariant TEntryRows::data(const QModelIndex &index, int role) const
{
    // The check state is read from the entry's own text each time, so no second copy can disagree
    // with the list.
    if (role == Qt::CheckStateRole)
        return index.isValid() ? (Checked(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    return QSortFilterProxyModel::data(index, role);
}

Qt::ItemFlags TEntryRows::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
    // Without this flag a view would not let the user toggle the box.
    if (index.isValid())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TEntryRows::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !HasRow(index.row()))
        return false;
    // Nothing is stored here: the signal passes the wish on, and the box changes only once the
    // entry's line does. A partially checked state counts as unchecked.
    emit CheckToggled(index.row(), value.toInt() == Qt::Checked);
    return true;
}
