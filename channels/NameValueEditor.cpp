// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/NameValueEditor.h"

#include "common/Cp932.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <vector>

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
    for (const QMetaObject::Connection &connection : std::as_const(m_following))
        QObject::disconnect(connection);
}

void TNameValueEditor::SetList(TPanelLists *lists, TListId id)
{
    m_lists = lists ? lists : &m_ownLists;
    m_id = id;
    Follow();
    ListReset();
}

void TNameValueEditor::Follow()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_following))
        QObject::disconnect(connection);
    const TLineListModel *model = &m_lists->Model(m_id);
    m_following = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex &, int first, int last) { LinesInserted(first, last); }),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) { LinesRemoved(first, last); }),
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             for (int line = from.row(); line <= to.row(); ++line)
                                 LineChanged(line);
                         }),
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ListReset(); }),
    };
}

bool TNameValueEditor::InStep(int row) const
{
    return m_rows.HasRow(row) && row < List().count();
}

void TNameValueEditor::InsertAtSelected(const QByteArray &line)
{
    const int row = m_rows.Selected();
    m_lists->InsertLine(m_id, InStep(row) ? row : -1, line);
    // With no row selected the line went to the end and stays unselected.
    if (row >= 0)
        m_rows.Select(row);
}

QList<QByteArray> TNameValueEditor::NamesOf(const LineList &list) const
{
    QList<QByteArray> names;
    names.reserve(list.count());
    for (const QByteArray &line : list.lines())
        names.append(LineList::nameOf(line));
    return names;
}

void TNameValueEditor::Show()
{
    ListReset();
    m_clipName.clear();
    m_clipLine.clear();
    m_hasClip = false;
    m_pasteEnabled = false;
    m_movesEnabled = false;
}

void TNameValueEditor::LinesInserted(int first, int last)
{
    for (int line = first; line <= last && line <= m_rows.Count(); ++line)
        m_rows.Insert(line, List().line(line));
}

void TNameValueEditor::LinesRemoved(int first, int last)
{
    for (int line = last; line >= first; --line)
        m_rows.Remove(line);
}

void TNameValueEditor::LineChanged(int line)
{
    if (!m_rows.HasRow(line))
        return;
    m_rows.Replace(line, List().line(line));
    if (line != m_rows.Selected() || m_writing)
        return;
    m_fields.Name = m_rows.Text(line);
    ShowValue(List().value(line));
    if (m_selectedChanged)
        m_selectedChanged();
}

void TNameValueEditor::ListReset()
{
    m_rows.Reset(List().lines());
}

void TNameValueEditor::SelectRow(int row)
{
    m_rows.Select(row);
    if (!InStep(row))
        return;
    m_fields.Name = m_rows.Text(row);
    ShowValue(List().value(row));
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
    m_rows.Select(m_lists->AppendLine(m_id, *line));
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
    const int row = m_rows.Selected();
    if (!InStep(row))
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
    const int row = m_rows.Selected();
    if (!InStep(row))
        return;
    m_lists->RemoveLine(m_id, row);
    if (m_rows.HasRow(row))
        SelectRow(std::max(row - 1, 0));
}

void TNameValueEditor::Copy()
{
    const int row = m_rows.Selected();
    if (!InStep(row))
        return;
    m_clipName = m_rows.Text(row);
    m_clipLine = List().line(row);
    m_hasClip = true;
    m_pasteEnabled = true;
}

void TNameValueEditor::Cut()
{
    const int row = m_rows.Selected();
    if (!InStep(row))
        return;
    Copy();
    m_lists->RemoveLine(m_id, row);
    if (row > 0)
        m_rows.Select(row - 1);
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
    const int row = m_rows.Selected();
    if (row <= 0 || !InStep(row))
        return;
    Cut();
    m_rows.Select(row - 1);
    Paste();
}

void TNameValueEditor::MoveDown()
{
    const int row = m_rows.Selected();
    const int count = m_rows.Count();
    if (!InStep(row) || row == count - 1)
        return;
    Cut();
    if (row < count - 2) {
        m_rows.Select(row + 1);
        Paste();
        return;
    }
    m_rows.Select(m_lists->AppendLine(m_id, m_clipLine));
}

void TNameValueEditor::Sort(bool descending)
{
    const int count = m_rows.Count();
    if (count != List().count())
        return; // out of step: a sort would pair names with the wrong lines
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(count));
    for (int row = 0; row < count; ++row)
        keys.push_back(collator.sortKey(cp932::toUnicode(m_rows.TextView(row))));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? keys[size_t(b)].compare(keys[size_t(a)]) < 0
                          : keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });

    const int selected = m_rows.Selected();
    int newSelected = -1;
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int from = order[size_t(i)];
        if (from == selected)
            newSelected = i;
        lines.append(List().line(from));
    }
    m_lists->ResetList(m_id, LineList(std::move(lines)));
    m_rows.Select(newSelected);
}

QList<QByteArray> TNameValueEditor::ListNames() const
{
    return NamesOf(List());
}
