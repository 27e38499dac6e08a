// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineListModel.h"

#include "common/Cp932.h"

// Puts a LineList behind Qt's list model. Edits run through Change, which brackets the model's
// signals and then emits Changed; a rejected row returns before that, so nothing is emitted. Reads
// of the shown text share TextView.
TLineListModel::TLineListModel(TListId id, QObject *parent)
    : QAbstractListModel(parent), m_id(id), m_wholeLines(id == TListId::Groups)
{
}

QByteArray TLineListModel::Text(int row) const
{
    return TextView(row).toByteArray();
}

// The view points into the stored line, so it must not be kept across a change of the list; Text
// makes a copy.
QByteArrayView TLineListModel::TextView(int row) const
{
    if (!HasRow(row))
        return {};
    const QByteArray &line = m_lines.line(row);
    return m_wholeLines ? QByteArrayView(line) : LineList::nameIn(line);
}

int TLineListModel::InsertLines(int row, const QList<QByteArray> &lines)
{
    if (!HasRow(row))
        row = Count();
    // With no lines the last row announced below would come before the first, which
    // beginInsertRows does not allow.
    if (lines.isEmpty())
        return row;
    Change([&] {
        // Both ends are inclusive: three lines at row 2 announce rows 2 to 4.
        beginInsertRows({}, row, row + int(lines.size()) - 1);
        m_lines.insert(row, lines);
        endInsertRows();
    });
    return row;
}

void TLineListModel::RemoveLine(int row)
{
    if (!HasRow(row))
        return;
    Change([&] {
        beginRemoveRows({}, row, row);
        m_lines.remove(row);
        endRemoveRows();
    });
}

void TLineListModel::RowChanged(int row)
{
    Change([&] {
        const QModelIndex at = index(row);
        emit dataChanged(at, at);
    });
}

void TLineListModel::ReplaceLine(int row, const QByteArray &line)
{
    if (!HasRow(row))
        return;
    // The new line is stored before dataChanged goes out, since views read the row back on that
    // signal.
    m_lines.replace(row, line);
    RowChanged(row);
}

void TLineListModel::SetLineValue(int row, QByteArrayView value)
{
    if (!HasRow(row))
        return;
    m_lines.setValue(row, value);
    RowChanged(row);
}

void TLineListModel::MoveLine(int from, int to)
{
    if (!HasRow(from))
        return;
    // Copied first, as the removal drops the stored line. In A, B, C a move from 0 to 1 gives B,
    // A, C, and from 0 to 2 gives B, C, A. Changed comes twice, the first time with the line
    // absent.
    const QByteArray line = m_lines.line(from);
    RemoveLine(from);
    InsertLine(to, line);
}

void TLineListModel::Reset(LineList lines)
{
    Change([&] {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    });
}

int TLineListModel::rowCount(const QModelIndex &parent) const
{
    // Rows of a flat list have no children, so a valid parent has none.
    return parent.isValid() ? 0 : Count();
}

QVariant TLineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !HasRow(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return cp932::toUnicode(TextView(index.row()));
    case BytesRole:
        return Text(index.row());
    case LineRole:
        return m_lines.line(index.row());
    default:
        return {};
    }
}
