// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineListModel.h"

#include "common/Cp932.h"

TLineListModel::TLineListModel(const TPanelLists &lists, TListId id, TShown shown, QObject *parent)
    : QAbstractListModel(parent), m_lists(lists), m_id(id), m_shown(shown)
{
    const auto ours = [this](TListId list) { return list == m_id; };
    connect(&lists, &TPanelLists::RowAboutToInsert, this, [this, ours](TListId list, int row) {
        if (ours(list))
            beginInsertRows({}, row, row);
    });
    connect(&lists, &TPanelLists::RowInserted, this, [this, ours](TListId list) {
        if (ours(list))
            endInsertRows();
    });
    connect(&lists, &TPanelLists::RowAboutToRemove, this, [this, ours](TListId list, int row) {
        if (ours(list))
            beginRemoveRows({}, row, row);
    });
    connect(&lists, &TPanelLists::RowRemoved, this, [this, ours](TListId list) {
        if (ours(list))
            endRemoveRows();
    });
    connect(&lists, &TPanelLists::RowChanged, this, [this, ours](TListId list, int row) {
        if (ours(list))
            emit dataChanged(index(row), index(row));
    });
    connect(&lists, &TPanelLists::AboutToReset, this, [this, ours](TListId list) {
        if (ours(list))
            beginResetModel();
    });
    connect(&lists, &TPanelLists::ListReset, this, [this, ours](TListId list) {
        if (ours(list))
            endResetModel();
    });
}

QByteArray TLineListModel::Text(int row) const
{
    if (row < 0 || row >= Lines().count())
        return {};
    return m_shown == TShown::WholeLines ? Lines().line(row) : Lines().name(row);
}

int TLineListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Lines().count();
}

QVariant TLineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Lines().count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return cp932::toUnicode(Text(index.row()));
    case BytesRole:
        return Text(index.row());
    default:
        return {};
    }
}
