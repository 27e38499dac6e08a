// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TLineListModel: one of the core's lists as a read-only list model, row i
// showing line i (its name, or the whole line). It follows the list's row
// signals, so a view over it always shows what the core holds.
#include "core/PanelLists.h"
#include <QAbstractListModel>

class TLineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class TShown { Names, WholeLines };
    // The role that carries the shown text as cp932 bytes.
    static constexpr int BytesRole = Qt::UserRole;

    TLineListModel(const TPanelLists &lists, TListId id, TShown shown, QObject *parent = nullptr);

    // The cp932 text row shows; empty outside the list.
    QByteArray Text(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const LineList &Lines() const { return m_lists.List(m_id); }

    const TPanelLists &m_lists;
    TListId m_id;
    TShown m_shown;
};
