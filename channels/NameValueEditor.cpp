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

bool TNameValueEditor::InStep(int row) const
{
    return m_rows.HasRow(row) && row < List().count();
}

void TNameValueEditor::InsertBoth(int row, const QByteArray &name, const QByteArray &line)
{
    if (!m_rows.HasRow(row) || row > List().count())
        row = -1;
    m_rows.Insert(row, name);
    List().insert(row, line);
}

void TNameValueEditor::RemoveBoth(int row)
{
    List().remove(row);
    m_rows.Remove(row);
}

void TNameValueEditor::Show()
{
    const LineList &list = List();
    QList<QByteArray> names;
    names.reserve(list.count());
    for (const QByteArray &line : list.lines())
        names.append(LineList::nameOf(line));
    m_rows.Reset(std::move(names));
    m_clipName.clear();
    m_clipLine.clear();
    m_hasClip = false;
    m_pasteEnabled = false;
    m_movesEnabled = false;
}

void TNameValueEditor::LineInserted(int line)
{
    if (line >= 0 && line < List().count() && line <= m_rows.Count())
        m_rows.Insert(line, List().name(line));
}

void TNameValueEditor::LineRemoved(int line)
{
    if (line >= 0 && line < m_rows.Count())
        m_rows.Remove(line);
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
    m_rows.Append(m_fields.Name);
    List().append(*line);
    m_rows.Select(m_rows.Count() - 1);
    m_movesEnabled = true;
}

void TNameValueEditor::Insert()
{
    const std::optional<QByteArray> line = FormatEntryLine();
    if (!line)
        return;
    const int row = m_rows.Selected();
    InsertBoth(row, m_fields.Name, *line);
    // With no row selected the entry went to the end and stays unselected.
    if (row >= 0)
        m_rows.Select(row);
}

void TNameValueEditor::UpdateEntry()
{
    const int row = m_rows.Selected();
    if (!InStep(row))
        return;
    const std::optional<QByteArray> line = FormatEntryLine();
    if (!line)
        return;
    m_rows.Replace(row, m_fields.Name);
    List().replace(row, *line);
}

void TNameValueEditor::Delete()
{
    const int row = m_rows.Selected();
    if (!InStep(row))
        return;
    RemoveBoth(row);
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
    RemoveBoth(row);
    if (row > 0)
        m_rows.Select(row - 1);
}

void TNameValueEditor::Paste()
{
    // The menu item is disabled until a copy; a call before one pastes nothing.
    if (!m_hasClip)
        return;
    const int row = m_rows.Selected();
    InsertBoth(row, m_clipName, m_clipLine);
    if (row >= 0)
        m_rows.Select(row);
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
    m_rows.Append(m_clipName);
    List().append(m_clipLine);
    m_rows.Select(m_rows.Count() - 1);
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
    for (const QByteArray &name : m_rows.Texts())
        keys.push_back(collator.sortKey(cp932::toUnicode(name)));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? keys[size_t(b)].compare(keys[size_t(a)]) < 0
                          : keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });

    const int selected = m_rows.Selected();
    int newSelected = -1;
    QList<QByteArray> names;
    QList<QByteArray> lines;
    names.reserve(count);
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int from = order[size_t(i)];
        if (from == selected)
            newSelected = i;
        names.append(m_rows.Text(from));
        lines.append(List().line(from));
    }
    List().assign(LineList(std::move(lines)));
    m_rows.Reset(std::move(names));
    m_rows.Select(newSelected);
}

QList<QByteArray> TNameValueEditor::ListNames() const
{
    QList<QByteArray> names;
    names.reserve(List().count());
    for (const QByteArray &line : List().lines())
        names.append(LineList::nameOf(line));
    return names;
}
