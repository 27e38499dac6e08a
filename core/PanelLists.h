// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TPanelLists: the panel's four line lists, held by one owner. Outside it the
// lists are read-only; every change goes through its methods, and each change
// is told row by row (before and after), so a view or an editor that follows
// the signals always shows what the owner holds. A move is told as a removal
// and an insertion. Calls with a row outside the list change nothing.
#include "common/LineList.h"
#include <QObject>
#include <array>

enum class TListId {
    Memories,          // label=setting
    ScanRanges,        // name=start setting and stop
    MemoryScanEntries, // name=setting, group and check mark
    Groups,            // "nnn:text" rows
};
constexpr std::array kListIds{TListId::Memories, TListId::ScanRanges, TListId::MemoryScanEntries, TListId::Groups};

class TPanelLists : public QObject {
    Q_OBJECT
public:
    explicit TPanelLists(QObject *parent = nullptr) : QObject(parent) {}

    const LineList &List(TListId id) const { return m_lists[size_t(id)]; }
    const LineList &Memories() const { return List(TListId::Memories); }
    const LineList &ScanRanges() const { return List(TListId::ScanRanges); }
    const LineList &MemoryScanEntries() const { return List(TListId::MemoryScanEntries); }
    const LineList &Groups() const { return List(TListId::Groups); }

    // Before row; a row outside the list appends. Returns the new line's row.
    int InsertLine(TListId id, int row, const QByteArray &line);
    int AppendLine(TListId id, const QByteArray &line) { return InsertLine(id, -1, line); }
    void RemoveLine(TListId id, int row);
    void ReplaceLine(TListId id, int row, const QByteArray &line);
    // The value of row, its name kept (LineList::setValue).
    void SetLineValue(TListId id, int row, QByteArrayView value);
    // Takes the line at from out and puts it before the line that is at to
    // once it is out (to outside the list: at the end).
    void MoveLine(TListId id, int from, int to);
    void ResetList(TListId id, LineList lines);

signals:
    void RowAboutToInsert(TListId id, int row);
    void RowInserted(TListId id, int row);
    void RowAboutToRemove(TListId id, int row);
    void RowRemoved(TListId id, int row);
    void RowChanged(TListId id, int row);
    void AboutToReset(TListId id);
    void ListReset(TListId id);

private:
    LineList &Edit(TListId id) { return m_lists[size_t(id)]; }
    bool HasRow(TListId id, int row) const { return row >= 0 && row < List(id).count(); }

    std::array<LineList, kListIds.size()> m_lists;
};
