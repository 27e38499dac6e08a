// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/NameValueEditor.h"

#include "common/Cp932.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <vector>

// Edits a name=value list in place through its owner: each operation asks m_lists to change the
// list m_id, and a persistent index carries the selection along. Add, Insert and UpdateEntry first
// build a line with FormatEntryLine and stop if it is refused. Moves are made of Cut, Select and
// Paste or an append, so they replace what the copy buffer held. A change of the selected line
// made elsewhere arrives in LinesChanged, which refills the fields.
void TNameValueEditor::Report(const QString &message) const
{
    if (m_sink)
        m_sink(message);
}

int TNameValueEditor::StoredBandwidth() const
{
    return m_fields.Bandwidth < 0 ? DefaultBandwidth : m_fields.Bandwidth;
}

int TNameValueEditor::StoredMode() const
{
    return m_fields.Mode < 0 ? DefaultMode : m_fields.Mode;
}

TNameValueEditor::TNameValueEditor()
{
    Follow();
}

TNameValueEditor::~TNameValueEditor()
{
    // The lambda connected in Follow captures this but has no context object, so Qt would not drop
    // the connection when the editor goes.
    for (const QMetaObject::Connection &connection : std::as_const(m_following))
        QObject::disconnect(connection);
}

void TNameValueEditor::SetList(TPanelLists *lists, TListId id)
{
    m_lists = lists ? lists : &m_ownLists;
    m_id = id;
    // The old index belongs to the previous list's model and means nothing in the new one.
    m_selected = QPersistentModelIndex();
    Follow();
}

void TNameValueEditor::Follow()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_following))
        QObject::disconnect(connection);
    m_following = {QObject::connect(&Rows(), &QAbstractItemModel::dataChanged,
                                    [this](const QModelIndex &from, const QModelIndex &to) {
                                        LinesChanged(from.row(), to.row());
                                    })};
}

void TNameValueEditor::Select(int row)
{
    m_selected = HasRow(row) ? QPersistentModelIndex(Rows().index(row)) : QPersistentModelIndex();
}

void TNameValueEditor::InsertAtSelected(const QByteArray &line)
{
    const int row = Selected();
    m_lists->InsertLine(m_id, row, line);
    // With no row selected the line went to the end and stays unselected;
    // else the new line takes the selected row's place.
    if (row >= 0)
        Select(row);
}

void TNameValueEditor::Show()
{
    m_selected = QPersistentModelIndex();
    m_clipName.clear();
    m_clipLine.clear();
    m_hasClip = false;
    m_pasteEnabled = false;
    m_movesEnabled = false;
}

void TNameValueEditor::LinesChanged(int first, int last)
{
    const int row = Selected();
    // No selection gives -1, which is below first, so it returns here too.
    if (row < first || row > last || m_writing)
        return;
    m_fields.Name = Rows().Text(row);
    ShowValue(List().value(row));
    if (m_selectedChanged)
        m_selectedChanged();
}

void TNameValueEditor::SelectRow(int row)
{
    Select(row);
    if (!HasRow(row))
        return;
    m_fields.Name = Rows().Text(row);
    ShowValue(List().value(row));
    // Row 0 does not turn the moves on, but once on they stay on until Show.
    if (row != 0)
        m_movesEnabled = true;
}

void TNameValueEditor::Add()
{
    const std::optional<QByteArray> line = FormatEntryLine();
    if (!line)
        return;
    m_fields.Bandwidth = StoredBandwidth();
    m_fields.Mode = StoredMode();
    Select(m_lists->AppendLine(m_id, *line));
    m_movesEnabled = true;
}

void TNameValueEditor::Insert()
{
    const std::optional<QByteArray> line = FormatEntryLine();
    if (!line)
        return;
    InsertAtSelected(*line);
}

void TNameValueEditor::UpdateEntry()
{
    const int row = Selected();
    if (!HasRow(row))
        return;
    const std::optional<QByteArray> line = FormatEntryLine();
    if (!line)
        return;
    m_writing = true;
    m_lists->ReplaceLine(m_id, row, *line);
    m_writing = false;
}

void TNameValueEditor::Delete()
{
    const int row = Selected();
    if (!HasRow(row))
        return;
    m_lists->RemoveLine(m_id, row);
    // The row is tested against the shortened list. Deleting row 2 of 5 selects row 1, deleting
    // row 0 selects the new row 0, and deleting the last row selects none and leaves the fields
    // alone.
    if (HasRow(row))
        SelectRow(std::max(row - 1, 0));
}

void TNameValueEditor::Copy()
{
    const int row = Selected();
    if (!HasRow(row))
        return;
    m_clipName = Rows().Text(row);
    m_clipLine = List().line(row);
    m_hasClip = true;
    m_pasteEnabled = true;
}

void TNameValueEditor::Cut()
{
    const int row = Selected();
    if (!HasRow(row))
        return;
    Copy();
    m_lists->RemoveLine(m_id, row);
    // Select, unlike SelectRow, does not load the fields. After cutting row 0 nothing is selected.
    if (row > 0)
        Select(row - 1);
}

void TNameValueEditor::Paste()
{
    // The menu item is disabled until a copy; a call before one pastes nothing.
    if (!m_hasClip)
        return;
    InsertAtSelected(m_clipLine);
}

void TNameValueEditor::MoveUp()
{
    const int row = Selected();
    if (row <= 0)
        return;
    // With A B C and C selected, Cut leaves A B, row 1 is selected and Paste puts C before B: A C
    // B.
    Cut();
    Select(row - 1);
    Paste();
}

void TNameValueEditor::MoveDown()
{
    const int row = Selected();
    const int count = Rows().Count();
    if (!HasRow(row) || row == count - 1)
        return;
    Cut();
    // With A B C D, moving B cuts it, selects D at row 2 and pastes before it: A C B D. Moving C
    // leaves no row 3 to paste before, so it is appended.
    if (row < count - 2) {
        Select(row + 1);
        Paste();
        return;
    }
    Select(m_lists->AppendLine(m_id, m_clipLine));
}

void TNameValueEditor::Sort(bool descending)
{
    const int count = Rows().Count();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(count));
    for (int row = 0; row < count; ++row)
        keys.push_back(collator.sortKey(cp932::toUnicode(Rows().TextView(row))));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the operands instead of reversing the result, so equal names keep their
    // order both ways.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? keys[size_t(b)].compare(keys[size_t(a)]) < 0
                          : keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });

    const int selected = Selected();
    int newSelected = -1;
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int from = order[size_t(i)];
        if (from == selected)
            newSelected = i;
        lines.append(List().line(from));
    }
    // A model reset drops persistent indexes, so the new row is found beforehand and selected
    // afterwards.
    m_lists->ResetList(m_id, LineList(std::move(lines)));
    Select(newSelected);
}
