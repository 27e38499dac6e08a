// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory-scan editor's two lists, each a view of one of the core's list
// models that holds no line of its own: the group rows (the all-groups row
// "000:すべて" first, then the core's groups, which it follows row by row) and
// the entries of one group (the core's memory-scan entries whose group is
// that one, or all of them for group 0), each shown by name with its check
// mark. Each keeps its selected row as a persistent index, so the selection
// stays on its line whoever changes the list.
#include "core/LineListModel.h"

#include <QAbstractListModel>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>

class TGroupRows : public QAbstractListModel {
    Q_OBJECT
public:
    static const QByteArray &AllGroupsRow(); // "000:すべて" in cp932

    explicit TGroupRows(QObject *parent = nullptr) : QAbstractListModel(parent) {}
    void SetSource(const TLineListModel *groups);

    int Count() const { return m_groups ? m_groups->Count() + 1 : 1; }
    bool HasRow(int row) const { return row >= 0 && row < Count(); }
    // A row's text; empty outside the rows.
    QByteArray Text(int row) const;
    QList<QByteArray> Texts() const;
    // The first row whose text equals text ignoring case, or -1.
    int Find(QByteArrayView text) const;
    int Selected() const { return m_selected.isValid() ? m_selected.row() : -1; }
    // A row outside the rows selects none.
    void Select(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const TLineListModel *m_groups = nullptr;
    QList<QMetaObject::Connection> m_following;
    QPersistentModelIndex m_selected;
};

class TEntryRows : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TEntryRows(QObject *parent = nullptr);
    void SetSource(TLineListModel *entries);

    // The group shown, 0 for all.
    int Group() const { return m_group; }
    void ShowGroup(int group);

    int Count() const { return rowCount(); }
    bool HasRow(int row) const { return row >= 0 && row < rowCount(); }
    QByteArray Text(int row) const;
    QList<QByteArray> Texts() const;
    bool Checked(int row) const;
    // The entries line a row shows, -1 outside the rows; the row of a line,
    // -1 when the line is not shown.
    int Line(int row) const;
    int RowOf(int line) const;
    int Selected() const { return m_selected.isValid() ? m_selected.row() : -1; }
    void Select(int row);

    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A check box toggled in the view comes out as CheckToggled: the editor
    // changes the line.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void CheckToggled(int row, bool checked);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const TLineListModel *Entries() const { return static_cast<const TLineListModel *>(sourceModel()); }

    int m_group = 0;
    QPersistentModelIndex m_selected;
};
