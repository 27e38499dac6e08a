// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TPanelLists: the panel's four lists, each one list model (TLineListModel)
// held here and nowhere else. Outside it the lists are read-only except
// through these models; every box, editor and window shows and changes a
// list through its model, whose signals tell each change.
#include "core/LineListModel.h"
#include <QObject>

class TPanelLists : public QObject {
    Q_OBJECT
public:
    explicit TPanelLists(QObject *parent = nullptr);

    TLineListModel &Model(TListId id) { return *m_models[size_t(id)]; }
    const TLineListModel &Model(TListId id) const { return *m_models[size_t(id)]; }
    const LineList &List(TListId id) const { return Model(id).Lines(); }
    const LineList &Memories() const { return List(TListId::Memories); }
    const LineList &ScanRanges() const { return List(TListId::ScanRanges); }
    const LineList &MemoryScanEntries() const { return List(TListId::MemoryScanEntries); }
    const LineList &Groups() const { return List(TListId::Groups); }

    // The model's changes, by list (TLineListModel).
    int InsertLine(TListId id, int row, const QByteArray &line) { return Model(id).InsertLine(row, line); }
    int AppendLine(TListId id, const QByteArray &line) { return Model(id).InsertLine(-1, line); }
    int AppendLines(TListId id, const QList<QByteArray> &lines) { return Model(id).InsertLines(-1, lines); }
    void RemoveLine(TListId id, int row) { Model(id).RemoveLine(row); }
    void ReplaceLine(TListId id, int row, const QByteArray &line) { Model(id).ReplaceLine(row, line); }
    void SetLineValue(TListId id, int row, QByteArrayView value) { Model(id).SetLineValue(row, value); }
    void MoveLine(TListId id, int from, int to) { Model(id).MoveLine(from, to); }
    void ResetList(TListId id, LineList lines) { Model(id).Reset(std::move(lines)); }

private:
    std::array<TLineListModel *, kListIds.size()> m_models{};
};
