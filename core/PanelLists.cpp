// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PanelLists.h"

int TPanelLists::InsertLine(TListId id, int row, const QByteArray &line)
{
    if (!HasRow(id, row))
        row = List(id).count();
    emit RowAboutToInsert(id, row);
    Edit(id).insert(row, line);
    emit RowInserted(id, row);
    return row;
}

void TPanelLists::RemoveLine(TListId id, int row)
{
    if (!HasRow(id, row))
        return;
    emit RowAboutToRemove(id, row);
    Edit(id).remove(row);
    emit RowRemoved(id, row);
}

void TPanelLists::ReplaceLine(TListId id, int row, const QByteArray &line)
{
    if (!HasRow(id, row))
        return;
    Edit(id).replace(row, line);
    emit RowChanged(id, row);
}

void TPanelLists::SetLineValue(TListId id, int row, QByteArrayView value)
{
    if (!HasRow(id, row))
        return;
    Edit(id).setValue(row, value);
    emit RowChanged(id, row);
}

void TPanelLists::MoveLine(TListId id, int from, int to)
{
    if (!HasRow(id, from))
        return;
    const QByteArray line = List(id).line(from);
    RemoveLine(id, from);
    InsertLine(id, to, line);
}

void TPanelLists::ResetList(TListId id, LineList lines)
{
    emit AboutToReset(id);
    Edit(id) = std::move(lines);
    emit ListReset(id);
}
