#include "channels/RowList.h"

#include "common/Cp932.h"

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

void TRowList::Reset(QList<QByteArray> texts, QList<bool> checks)
{
    if (m_listener)
        m_listener->RowsAboutToReset();
    m_texts = std::move(texts);
    m_checks = std::move(checks);
    m_checks.resize(m_texts.size(), false);
    m_selected = -1;
    if (m_listener) {
        m_listener->RowsReset();
        m_listener->SelectionChanged(-1);
    }
}

int TRowList::Insert(int row, const QByteArray &text, bool checked)
{
    if (!HasRow(row))
        row = Count();
    if (m_listener)
        m_listener->RowAboutToInsert(row);
    m_texts.insert(row, text);
    m_checks.insert(row, checked);
    if (m_listener)
        m_listener->RowInserted(row);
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
    m_texts.removeAt(row);
    m_checks.removeAt(row);
    if (m_listener)
        m_listener->RowRemoved(row);
    if (m_selected == row)
        SetSelected(-1);
    else if (m_selected > row)
        SetSelected(m_selected - 1);
}

void TRowList::Replace(int row, const QByteArray &text)
{
    if (!HasRow(row))
        return;
    m_texts[row] = text;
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
        if (cp932::equalsIgnoreCase(m_texts.at(i), text))
            return i;
    return -1;
}
