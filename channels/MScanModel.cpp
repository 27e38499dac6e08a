// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/MScanModel.h"

#include "core/Records.h"
#include "common/Cp932.h"
#include "common/IntOrDefault.h"
#include "common/Receiver.h"

#include <algorithm>

namespace {

bool Converts(QByteArrayView text)
{
    // IntOrDefault gives its default only when the text is not a number; a
    // number equal to one default differs from the other.
    return IntOrDefault(text, 0) != 0 || IntOrDefault(text, 1) != 1;
}

bool HasLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

qsizetype LeadingDigits(QByteArrayView text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    return n;
}

constexpr TListId kEntries = TListId::MemoryScanEntries;

} // namespace

const QByteArray &TMScanModel::AllGroupsRow()
{
    static const QByteArray row = *cp932::fromUnicode(QStringLiteral("000:すべて"));
    return row;
}

void TMScanModel::SetLists(TPanelLists *lists)
{
    m_lists = lists ? lists : &m_ownLists;
}

void TMScanModel::Report(const QString &message) const
{
    if (m_sink)
        m_sink(message);
}

int TMScanModel::RowLine(int row) const
{
    if (row < 0 || row >= m_rowLines.size())
        return -1;
    const int line = m_rowLines.at(row);
    return line < Entries().count() ? line : -1;
}

int TMScanModel::ComboGroup() const
{
    if (m_comboIndex < 0 || m_comboIndex >= m_comboItems.size())
        return 0;
    return GroupRowNumber(m_comboItems.at(m_comboIndex));
}

int TMScanModel::StoredBandwidth() const
{
    return m_fields.Bandwidth < 0 ? DefaultBandwidth : m_fields.Bandwidth;
}

int TMScanModel::StoredMode() const
{
    return m_fields.Mode < 0 ? DefaultMode : m_fields.Mode;
}

std::optional<QByteArray> TMScanModel::EntryLine(int group, bool checked, bool formatFrequency)
{
    const std::optional<int32_t> hertz = StorableFrequency(m_fields.Frequency);
    if (!hertz) {
        Report(EditorMessage::FrequencyRefused(EditorLabel::Frequency));
        return std::nullopt;
    }
    if (!IsStorableName(m_fields.Name)) {
        Report(EditorMessage::NameRefused(EditorLabel::Name));
        return std::nullopt;
    }
    if (group < 0 || group > MaxGroupNumber) {
        Report(EditorMessage::GroupNumberRefused(EditorLabel::GroupCombo));
        return std::nullopt;
    }
    if (formatFrequency)
        m_fields.Frequency = FrequencyText(*hertz);
    const QByteArray setting = *WriteChannelSetting(*hertz, StoredBandwidth(), StoredMode());
    return WriteMemoryScanEntry(m_fields.Name, setting, group, checked);
}

bool TMScanModel::GroupTextStorable(const QByteArray &text, bool checkNumber) const
{
    if (HasLineBreak(text)) {
        Report(EditorMessage::GroupTextRefused(EditorLabel::Group));
        return false;
    }
    if (checkNumber && LeadingDigits(text) > 3) {
        Report(EditorMessage::GroupNumberRefused(EditorLabel::Group));
        return false;
    }
    return true;
}

void TMScanModel::CopyGroupsToCombo(int index)
{
    m_comboItems = m_groups.Texts();
    m_comboIndex = index >= 0 && index < m_comboItems.size() ? index : -1;
}

// --- Show and the check list -------------------------------------------------

void TMScanModel::Show()
{
    QList<QByteArray> groups{AllGroupsRow()};
    groups.append(m_lists->Groups().lines());
    m_groups.Reset(std::move(groups));

    m_currentGroup = 0;
    m_reselectLine = -1;
    QList<QByteArray> names;
    QList<bool> checks;
    const LineList &entries = Entries();
    names.reserve(entries.count());
    checks.reserve(entries.count());
    m_rowLines.resize(entries.count());
    for (int i = 0; i < entries.count(); ++i) {
        const QByteArray &line = entries.line(i);
        names.append(LineList::nameOf(line));
        checks.append(MemoryScanChecked(LineList::valueIn(line)));
        m_rowLines[i] = i;
    }
    m_rows.Reset(std::move(names), std::move(checks));

    m_entryClipName.clear();
    m_entryClipLine.clear();
    m_hasEntryClip = false;
    CopyGroupsToCombo(0);
    m_groups.Select(0);
    m_groupPasteEnabled = m_entryPasteEnabled = false;
    m_groupMovesEnabled = m_entryMovesEnabled = false;
}

void TMScanModel::RebuildEntryList()
{
    for (int i = 0; i < m_groups.Count(); ++i)
        if (GroupRowNumber(m_groups.Text(i)) == m_currentGroup) {
            m_groups.Select(i);
            break;
        }

    QList<QByteArray> names;
    QList<bool> checks;
    m_rowLines.clear();
    const LineList &entries = Entries();
    for (int i = 0; i < entries.count(); ++i) {
        const QByteArray &line = entries.line(i);
        const QByteArrayView value = LineList::valueIn(line);
        if (m_currentGroup != 0 && MemoryScanGroup(value) != m_currentGroup)
            continue;
        names.append(LineList::nameOf(line));
        checks.append(MemoryScanChecked(value));
        m_rowLines.append(i);
    }
    m_rows.Reset(std::move(names), std::move(checks));

    if (m_reselectLine >= 0 && m_reselectLine < entries.count())
        SelectRowOfLine(m_reselectLine);
    ShowEntry();
}

void TMScanModel::SelectRowOfLine(int line)
{
    const auto it = std::lower_bound(m_rowLines.cbegin(), m_rowLines.cend(), line);
    if (it != m_rowLines.cend() && *it == line)
        m_rows.Select(int(it - m_rowLines.cbegin()));
    else
        m_rows.Select(-1);
}

void TMScanModel::ShowEntry()
{
    const int row = m_rows.Selected();
    const int line = RowLine(row);
    if (line < 0) {
        m_fields.Name.clear();
        m_fields.Frequency.clear();
        m_fields.Bandwidth = -1;
        m_fields.Mode = -1;
        return;
    }
    const QByteArray &text = Entries().line(line);
    const TMemoryScanEntry entry = ReadMemoryScanEntry(LineList::valueOf(text));
    m_fields.Name = LineList::nameOf(text);
    m_fields.Frequency = entry.Setting.FrequencyText;
    m_fields.Bandwidth = ClampCode(entry.Setting.Bandwidth, receiver::BandwidthCount);
    m_fields.Mode = ClampCode(entry.Setting.Mode, receiver::ModeCount);
    for (int i = 0; i < m_comboItems.size(); ++i)
        if (GroupRowNumber(m_comboItems.at(i)) == entry.Group) {
            m_comboIndex = i;
            break;
        }
    m_rows.SetChecked(row, entry.Checked);
}

// --- Groups ------------------------------------------------------------------

void TMScanModel::SelectGroup(int row)
{
    m_groups.Select(row);
    if (!m_groups.HasRow(row))
        return;
    const QByteArray &text = m_groups.Text(row);
    const int group = GroupRowNumber(text);
    if (group != m_currentGroup) {
        m_currentGroup = group;
        m_groupText = text;
        int item = -1;
        for (int i = 0; i < m_comboItems.size() && item < 0; ++i)
            if (cp932::equalsIgnoreCase(m_comboItems.at(i), text))
                item = i;
        if (item < 0 && row < m_comboItems.size())
            item = row;
        m_comboIndex = item;
        RebuildEntryList();
    }
    m_groupMovesEnabled = true;
}

void TMScanModel::AddGroup()
{
    QByteArray text = m_groupText;
    if (!GroupTextStorable(text, false))
        return;
    if (m_groups.Find(text) >= 0) {
        if (!m_question || !m_question(QStringLiteral("同じ名称です\r\nグループ番号だけ変更しますか？")))
            return;
        text = text.mid(4);
    }
    int highest = 0;
    for (int i = 1; i < m_groups.Count(); ++i) {
        const QByteArrayView number = ValueField(m_groups.Text(i), 1, 3);
        if (!Converts(number)) {
            Report(EditorMessage::NotAnInteger(number.toByteArray()));
            return;
        }
        highest = std::max(highest, int(IntOrDefault(number, 0)));
    }
    const std::optional<QByteArray> row = WriteGroupRow(highest + 1, text);
    if (!row) {
        Report(EditorMessage::GroupsFull(EditorLabel::Group));
        return;
    }
    m_groups.Select(m_groups.Append(*row));
    CopyGroupsToCombo(m_groups.Selected());
}

void TMScanModel::RenameGroup()
{
    const int row = m_groups.Selected();
    if (row <= 0 || !GroupTextStorable(m_groupText, true))
        return;
    m_groups.Replace(row, m_groupText);
    CopyGroupsToCombo(row);
}

void TMScanModel::DeleteGroup()
{
    const int row = m_groups.Selected();
    if (row <= 0)
        return;
    const int group = GroupRowNumber(m_groups.Text(row));
    m_currentGroup = group;
    m_groups.Remove(row);
    CopyGroupsToCombo(-1);

    for (int i = 0; i < Entries().count(); ++i) {
        const QByteArray value = Entries().value(i);
        if (MemoryScanGroup(value) == group)
            m_lists->SetLineValue(kEntries, i, value.left(10) + "000" + value.mid(13));
    }

    const int next = m_groups.HasRow(row) ? row : 0;
    m_groups.Select(next);
    m_comboIndex = next < m_comboItems.size() ? next : -1;
    RebuildEntryList();
}

void TMScanModel::GroupCopy()
{
    const int row = m_groups.Selected();
    if (row < 0)
        return;
    m_groupClip = m_groups.Text(row);
    m_hasGroupClip = true;
    m_groupPasteEnabled = true;
}

void TMScanModel::GroupCut()
{
    const int row = m_groups.Selected();
    if (row <= 0)
        return;
    m_groupClip = m_groups.Text(row);
    m_hasGroupClip = true;
    m_groups.Remove(row);
    m_groups.Select(row - 1);
    m_groupPasteEnabled = true;
}

void TMScanModel::GroupPaste()
{
    const int row = m_groups.Selected();
    if (row <= 0 || !m_hasGroupClip)
        return;
    m_groups.Select(m_groups.Insert(row, m_groupClip));
    m_groupPasteEnabled = false;
}

void TMScanModel::MoveGroupUp()
{
    const int row = m_groups.Selected();
    if (row <= 1)
        return;
    GroupCut();
    m_groups.Select(row - 1);
    GroupPaste();
}

void TMScanModel::MoveGroupDown()
{
    const int row = m_groups.Selected();
    const int count = m_groups.Count();
    if (row <= 0 || row == count - 1)
        return;
    GroupCut();
    if (row < count - 2) {
        m_groups.Select(row + 1);
        GroupPaste();
        return;
    }
    m_groups.Select(m_groups.Append(m_groupClip));
}

// --- Entries -----------------------------------------------------------------

void TMScanModel::SelectEntry(int row)
{
    m_rows.Select(row);
    ShowEntry();
    m_entryMovesEnabled = true;
}

void TMScanModel::AddEntry()
{
    const int group = ComboGroup();
    const std::optional<QByteArray> line = EntryLine(group, true, false);
    if (!line)
        return;
    m_fields.Bandwidth = StoredBandwidth();
    m_fields.Mode = StoredMode();
    m_currentGroup = group;
    m_lists->AppendLine(kEntries, *line);
    RebuildEntryList();
    m_rows.Select(m_rows.Count() - 1);
}

void TMScanModel::InsertEntry()
{
    const int row = m_rows.Selected();
    if (row < 0)
        return;
    const int at = RowLine(row);
    const std::optional<QByteArray> line = EntryLine(m_currentGroup, true, true);
    if (!line)
        return;
    m_reselectLine = m_lists->InsertLine(kEntries, at, *line);
    RebuildEntryList();
}

void TMScanModel::UpdateEntry()
{
    const int row = m_rows.Selected();
    if (row >= 0) {
        const int at = RowLine(row);
        const std::optional<QByteArray> line = EntryLine(ComboGroup(), m_rows.Checked(row), true);
        if (!line)
            return;
        m_rows.Replace(row, m_fields.Name);
        if (at >= 0)
            m_lists->ReplaceLine(kEntries, at, *line);
        m_reselectLine = -1;
    }
    RebuildEntryList();
}

void TMScanModel::RemoveEntryRow(int row, int line)
{
    if (line >= 0) {
        m_lists->RemoveLine(kEntries, line);
        for (int &l : m_rowLines)
            if (l > line)
                --l;
    }
    m_rowLines.removeAt(row);
    m_rows.Remove(row);
}

void TMScanModel::DeleteEntry()
{
    const int row = m_rows.Selected();
    if (row < 0)
        return;
    const int line = RowLine(row);
    RemoveEntryRow(row, line);
    if (m_rows.HasRow(row)) {
        m_rows.Select(std::max(row - 1, 0));
        ShowEntry();
        m_entryMovesEnabled = true;
    }
    if (line > 0)
        m_reselectLine = line - 1;
}

void TMScanModel::EntryCopy()
{
    const int row = m_rows.Selected();
    if (row < 0)
        return;
    const int line = RowLine(row);
    m_entryClipName = m_rows.Text(row);
    m_entryClipLine = line >= 0 ? Entries().line(line) : QByteArray();
    m_hasEntryClip = line >= 0;
    m_entryPasteEnabled = true;
    m_reselectLine = -1;
}

void TMScanModel::EntryCut()
{
    const int row = m_rows.Selected();
    if (row < 0)
        return;
    const int keep = m_reselectLine;
    EntryCopy();
    m_reselectLine = keep;
    DeleteEntry();
    m_entryPasteEnabled = true;
}

void TMScanModel::EntryPaste()
{
    const int row = m_rows.Selected();
    if (row < 0 || !m_hasEntryClip)
        return;
    const int at = RowLine(row);
    m_reselectLine = m_lists->InsertLine(kEntries, at, m_entryClipLine);
    RebuildEntryList();
    m_entryPasteEnabled = false;
}

void TMScanModel::MoveEntryUp()
{
    const int row = m_rows.Selected();
    if (row <= 0)
        return;
    EntryCut();
    m_rows.Select(row - 1);
    EntryPaste();
}

void TMScanModel::MoveEntryDown()
{
    const int row = m_rows.Selected();
    const int count = m_rows.Count();
    if (row < 0 || row == count - 1)
        return;
    EntryCut();
    if (row < count - 2) {
        m_rows.Select(row + 1);
        EntryPaste();
        return;
    }
    m_lists->AppendLine(kEntries, m_entryClipLine);
    RebuildEntryList();
    m_rows.Select(m_rows.Count() - 1);
    ShowEntry();
}

void TMScanModel::ToggleCheck(int row, bool checked)
{
    const int line = RowLine(row);
    if (line < 0)
        return;
    const QByteArray value = Entries().value(line);
    m_lists->SetLineValue(kEntries, line, value.left(13) + (checked ? '1' : '0'));
    m_rows.SetChecked(row, checked);
}

void TMScanModel::ChooseComboItem(int index)
{
    m_comboIndex = index >= 0 && index < m_comboItems.size() ? index : -1;
    m_currentGroup = ComboGroup();
}

void TMScanModel::ExportMemoryLine(const QByteArray &memoryLine)
{
    const int row = m_groups.Selected();
    if (row < 0)
        return;
    const int group = GroupRowNumber(m_groups.Text(row));
    if (group < 0 || group > MaxGroupNumber) {
        Report(EditorMessage::GroupNumberRefused(EditorLabel::Group));
        return;
    }
    const std::optional<QByteArray> line = WriteMemoryScanEntry(
        LineList::nameOf(memoryLine), LineList::valueOf(memoryLine), group, true);
    if (!line || !memoryLine.contains('=')) {
        Report(EditorMessage::SettingNotExportable(memoryLine));
        return;
    }
    m_lists->AppendLine(kEntries, *line);
    RebuildEntryList();
}

TComboRefill TMScanModel::Close(int comboIndex)
{
    TComboRefill refill{m_groups.Texts().mid(1), -1};
    m_lists->ResetList(TListId::Groups, LineList(refill.Items));
    if (comboIndex >= 0 && comboIndex < refill.Items.size())
        refill.Selected = comboIndex;
    return refill;
}
