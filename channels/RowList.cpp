// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/RowList.h"

#include "common/Cp932.h"
#include "common/LineList.h"

// Keeps the items and their check marks in two parallel lists and the selection as an index into
// both. Insertions, removals and resets are announced to the listener before and after the lists
// change, and only then is the selection corrected, so the listener never gets an index into rows
// it has not heard of. Replace and SetChecked announce only afterwards. The text getters need a
// valid row.
QByteArray TRowList::Text(int row) const
{
    const QByteArray &item = m_items.at(row);
    return m_shown == TShown::Item ? item : LineList::nameOf(item);
}

QByteArrayView TRowList::TextView(int row) const
{
    const QByteArray &item = m_items.at(row);
    return m_shown == TShown::Item ? QByteArrayView(item) : LineList::nameIn(item);
}

QList<QByteArray> TRowList::Texts() const
{
    if (m_shown == TShown::Item)
        return m_items;
    QList<QByteArray> texts;
    texts.reserve(m_items.size());
    for (const QByteArray &item : m_items)
        texts.append(LineList::nameOf(item));
    return texts;
}

void TRowList::SetSelected(int row)
{
    if (row == m_selected)
        return;
    m_selected = row;
    if (m_listener)
        m_listener->SelectionChanged(row);
}

void TRowList::Select(int row)
{
    SetSelected(HasRow(row) ? row : -1);
}

void TRowList::Reset(QList<QByteArray> items, QList<bool> checks)
{
    if (m_listener)
        m_listener->RowsAboutToReset();
    m_items = std::move(items);
    m_checks = std::move(checks);
    // Missing checks become false and surplus ones are cut, so both lists keep one length.
    m_checks.resize(m_items.size(), false);
    m_selected = -1;
    if (m_listener) {
        m_listener->RowsReset();
        // Sent even when nothing was selected before, a case where SetSelected would stay silent.
        m_listener->SelectionChanged(-1);
    }
}

int TRowList::Insert(int row, const QByteArray &item, bool checked)
{
    if (!HasRow(row))
        row = Count();
    if (m_listener)
        m_listener->RowAboutToInsert(row);
    m_items.insert(row, item);
    m_checks.insert(row, checked);
    if (m_listener)
        m_listener->RowInserted(row);
    // The selection follows its item: with row 2 selected, an insert at 1 makes it 3.
    if (m_selected >= row)
        SetSelected(m_selected + 1);
    return row;
}

void TRowList::Remove(int row)
{
    if (!HasRow(row))
        return;
    if (m_listener)
        m_listener->RowAboutToRemove(row);
    m_items.removeAt(row);
    m_checks.removeAt(row);
    if (m_listener)
        m_listener->RowRemoved(row);
    // Removing the selected row selects no neighbour; with row 4 selected, removing row 1 makes it
    // 3.
    if (m_selected == row)
        SetSelected(-1);
    else if (m_selected > row)
        SetSelected(m_selected - 1);
}

void TRowList::Replace(int row, const QByteArray &item)
{
    if (!HasRow(row))
        return;
    m_items[row] = item;
    if (m_listener)
        m_listener->RowChanged(row);
}

void TRowList::SetChecked(int row, bool checked)
{
    if (!HasRow(row) || m_checks.at(row) == checked)
        return;
    m_checks[row] = checked;
    if (m_listener)
        m_listener->RowChanged(row);
}

int TRowList::Find(QByteArrayView text) const
{
    for (int i = 0; i < Count(); ++i)
        if (cp932::equalsIgnoreCase(TextView(i), text))
            return i;
    return -1;
}
