// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/MScanModel.h"

#include "core/Records.h"
#include "common/Cp932.h"
#include "common/IntOrDefault.h"
#include "common/Receiver.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Two defaults are tried because one alone is ambiguous. The text "0" gives 0 both times, which
// differs from the second default, so it converts; "1" passes the first test. Text that is no
// number gives 0 and then 1, and fails both.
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

// Counts ASCII digits only up to the first other byte: "012:4" gives 3, and empty text gives 0.
qsizetype LeadingDigits(QByteArrayView text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    return n;
}

constexpr TListId kEntries = TListId::MemoryScanEntries;

} // namespace

TMScanModel::TMScanModel()
{
    // Binds both row views to the private lists, so they have a source before an owner is set.
    SetLists(nullptr);
}

void TMScanModel::SetLists(TPanelLists *lists)
{
    // Must come first, since both sources below are taken through m_lists. Only the pointer is
    // kept, so the caller's lists have to stay alive while they are set here.
    m_lists = lists ? lists : &m_ownLists;
    // The source change resets the group rows, which invalidates m_comboItem; ComboIndex then
    // gives -1 until an item is chosen again.
    m_groups.SetSource(&m_lists->Model(TListId::Groups));
    m_rows.SetSource(&m_lists->Model(kEntries));
}

void TMScanModel::Report(const QString &message) const
{
    if (m_sink)
        m_sink(message);
}

int TMScanModel::RowLine(int row) const
{
    return m_rows.Line(row);
}

int TMScanModel::ComboGroup() const
{
    const int index = ComboIndex();
    return index < 0 ? 0 : GroupRowNumber(m_groups.Text(index));
}

void TMScanModel::SetComboIndex(int index)
{
    // A persistent index moves with its row when groups are inserted or removed above it, and
    // turns invalid when the row itself goes. A plain number would end up pointing at a neighbour.
    m_comboItem = m_groups.HasRow(index) ? QPersistentModelIndex(m_groups.index(index)) : QPersistentModelIndex();
}

int TMScanModel::StoredBandwidth() const
{
    return m_fields.Bandwidth < 0 ? DefaultBandwidth : m_fields.Bandwidth;
}

int TMScanModel::StoredMode() const
{
    return m_fields.Mode < 0 ? DefaultMode : m_fields.Mode;
}

// Checks frequency, name and group in that order, and reports only the first refusal. Callers
// build the line before they touch the list, so a refusal leaves the entries as they were.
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
    // Written back only after the checks, so refused input stays in the field as it was typed.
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
    // Four leading digits, as in "1234:x", are refused, while "123:x" passes. AddGroup skips this
    // test because it numbers the row itself; RenameGroup needs it because the text becomes the
    // whole row.
    if (checkNumber && LeadingDigits(text) > 3) {
        Report(EditorMessage::GroupNumberRefused(EditorLabel::Group));
        return false;
    }
    return true;
}

// --- Show and the check list -------------------------------------------------

void TMScanModel::Show()
{
    // Group 0 means no filter, so the window opens with all entries listed and none selected.
    m_currentGroup = 0;
    m_reselectLine = -1;
    m_rows.ShowGroup(0);
    m_rows.Select(-1);

    m_entryClipName.clear();
    m_entryClipLine.clear();
    m_hasEntryClip = false;
    SetComboIndex(0);
    m_groups.Select(0);
    m_groupPasteEnabled = m_entryPasteEnabled = false;
    m_groupMovesEnabled = m_entryMovesEnabled = false;
}

void TMScanModel::RebuildEntryList()
{
    // Selects the first row bearing the current group's number. Without a match the group
    // selection stays where it was.
    for (int i = 0; i < m_groups.Count(); ++i)
        if (GroupRowNumber(m_groups.Text(i)) == m_currentGroup) {
            m_groups.Select(i);
            break;
        }
    m_rows.ShowGroup(m_currentGroup);
    m_rows.Select(-1);
    // m_reselectLine counts lines of the whole entry list, not shown rows, so it stays meaningful
    // when the filter changes. RowOf gives -1 for a line hidden by the filter, which leaves
    // nothing selected.
    if (m_reselectLine >= 0)
        m_rows.Select(m_rows.RowOf(m_reselectLine));
    // Has to come last, because the fields are filled from the selection made above.
    ShowEntry();
}

void TMScanModel::ShowEntry()
{
    const int line = RowLine(m_rows.Selected());
    // With no entry selected the fields are emptied and both codes become -1, no button chosen.
    // The combo keeps its item.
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
    // The combo follows the entry's group. If no group row has that number, the combo is left
    // alone.
    for (int i = 0; i < m_groups.Count(); ++i)
        if (GroupRowNumber(m_groups.Text(i)) == entry.Group) {
            SetComboIndex(i);
            break;
        }
}

// --- Groups ------------------------------------------------------------------

void TMScanModel::SelectGroup(int row)
{
    m_groups.Select(row);
    if (!m_groups.HasRow(row))
        return;
    const QByteArray text = m_groups.Text(row);
    const int group = GroupRowNumber(text);
    // Choosing a row with the current group's number rebuilds nothing, so the entry selection and
    // the typed group text survive.
    if (group != m_currentGroup) {
        m_currentGroup = group;
        m_groupText = text;
        const int item = m_groups.Find(text);
        SetComboIndex(item < 0 ? row : item);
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
        // Without a question function the answer counts as no, and nothing is added.
        if (!m_question || !m_question(QCoreApplication::translate("EditorMessage", "同じ名称です\r\nグループ番号だけ変更しますか？")))
            return;
        // Drops the four bytes of number and colon, "005:abc" becoming "abc", because
        // WriteGroupRow gets the new number separately.
        text = text.mid(4);
    }
    // The new number is one above the highest in use, and gaps are not filled: 1, 2 and 7 lead to
    // 8, an empty list to 1. A row whose number does not convert stops the whole addition before
    // anything is written.
    int highest = 0;
    for (const QByteArray &groupRow : GroupList().lines()) {
        const QByteArrayView number = ValueField(groupRow, 1, 3);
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
    // AppendLine returns the list's own row; the added 1 accounts for the all-groups row shown on
    // top.
    const int added = m_lists->AppendLine(TListId::Groups, *row) + 1;
    m_groups.Select(added);
    SetComboIndex(added);
}

void TMScanModel::RenameGroup()
{
    const int row = m_groups.Selected();
    // Row 0 is the all-groups row and -1 means no selection; neither has a line in the group list.
    if (row <= 0 || !GroupTextStorable(m_groupText, true))
        return;
    m_lists->ReplaceLine(TListId::Groups, GroupLine(row), m_groupText);
    SetComboIndex(row);
}

void TMScanModel::DeleteGroup()
{
    const int row = m_groups.Selected();
    if (row <= 0)
        return;
    // Read before the removal, after which this row holds another group or none.
    const int group = GroupRowNumber(m_groups.Text(row));
    m_currentGroup = group;
    m_lists->RemoveLine(TListId::Groups, GroupLine(row));

    for (int i = 0; i < Entries().count(); ++i) {
        const QByteArray value = Entries().value(i);
        // Entries of the deleted group are kept and moved to group 000. Bytes 10 to 12 of the
        // value are the group number, so a value ending in "0051" ends in "0001" afterwards; the
        // setting before it and the check mark after it are unchanged.
        if (MemoryScanGroup(value) == group)
            m_lists->SetLineValue(kEntries, i, value.left(10) + "000" + value.mid(13));
    }

    // After the removal the same row number holds the following group. When the last group was
    // deleted, the all-groups row is selected instead.
    const int next = m_groups.HasRow(row) ? row : 0;
    m_groups.Select(next);
    SetComboIndex(next);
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
    m_lists->RemoveLine(TListId::Groups, GroupLine(row));
    // Always a valid row, since row is at least 1 here; cutting the first group selects the
    // all-groups row.
    m_groups.Select(row - 1);
    m_groupPasteEnabled = true;
}

void TMScanModel::GroupPaste()
{
    const int row = m_groups.Selected();
    if (row <= 0 || !m_hasGroupClip)
        return;
    // Inserts in front of the selected group and selects the pasted row. The clip itself is kept;
    // only the paste flag is cleared below.
    m_groups.Select(m_lists->InsertLine(TListId::Groups, GroupLine(row), m_groupClip) + 1);
    m_groupPasteEnabled = false;
}

void TMScanModel::MoveGroupUp()
{
    const int row = m_groups.Selected();
    // Row 1 is the first real group and cannot pass the all-groups row.
    if (row <= 1)
        return;
    // The move goes through the group clip and replaces what it held. For row 3, the cut closes
    // the gap, row 2 is selected, and the paste in front of it puts the group at row 2.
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
    // With 5 rows and row 2 moving, the cut shifts the later rows up, and pasting in front of row
    // 3 lands the group at row 3. For row 3 nothing is left to paste in front of, so it is
    // appended.
    if (row < count - 2) {
        m_groups.Select(row + 1);
        GroupPaste();
        return;
    }
    m_groups.Select(m_lists->AppendLine(TListId::Groups, m_groupClip) + 1);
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
    // Set before the rebuild so that the list shows the group the new line went to, where it is
    // the last row.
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
    // Takes the current group, not the combo's.
    const std::optional<QByteArray> line = EntryLine(m_currentGroup, true, true);
    if (!line)
        return;
    // The line number returned is remembered so that the rebuild selects the inserted entry.
    m_reselectLine = m_lists->InsertLine(kEntries, at, *line);
    RebuildEntryList();
}

void TMScanModel::UpdateEntry()
{
    const int row = m_rows.Selected();
    if (row >= 0) {
        const int at = RowLine(row);
        // The check mark is carried over from the row, while the group comes from the combo, so
        // choosing another combo item and updating moves the entry to that group.
        const std::optional<QByteArray> line = EntryLine(ComboGroup(), m_rows.Checked(row), true);
        if (!line)
            return;
        if (at >= 0)
            m_lists->ReplaceLine(kEntries, at, *line);
        // Makes the rebuild end with no entry selected and the fields empty.
        m_reselectLine = -1;
    }
    RebuildEntryList();
}

void TMScanModel::DeleteEntry()
{
    const int row = m_rows.Selected();
    if (row < 0)
        return;
    // The list line is looked up before the removal, while the row still maps to it.
    const int line = RowLine(row);
    m_lists->RemoveLine(kEntries, line);
    // True only when another row moved into the deleted one's place. Deleting row 2 of 5 selects
    // row 1; deleting row 0 selects the new row 0.
    if (m_rows.HasRow(row)) {
        m_rows.Select(std::max(row - 1, 0));
        ShowEntry();
        m_entryMovesEnabled = true;
    }
    // Kept for the next rebuild, which then selects the line before the deleted one if it is
    // shown.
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
    // The clipped line goes in unchanged, its group number included. If that group is filtered
    // out, the line is in the list but no row is selected.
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
    // Of rows a, b, c, d, moving b leaves a, c, d; pasting in front of d gives a, c, b, d. The
    // last-but-one row has no row to go in front of and is appended to the whole list.
    if (row < count - 2) {
        m_rows.Select(row + 1);
        EntryPaste();
        return;
    }
    m_lists->AppendLine(kEntries, m_entryClipLine);
    RebuildEntryList();
    m_rows.Select(m_rows.Count() - 1);
    // The rebuild filled the fields before the moved row was selected, so they are filled again.
    ShowEntry();
}

void TMScanModel::ToggleCheck(int row, bool checked)
{
    const int line = RowLine(row);
    if (line < 0)
        return;
    const QByteArray value = Entries().value(line);
    // Keeps the 13 bytes of setting and group number and writes the mark as byte 13.
    m_lists->SetLineValue(kEntries, line, value.left(13) + (checked ? '1' : '0'));
}

void TMScanModel::ChooseComboItem(int index)
{
    SetComboIndex(index);
    // Changes the group that InsertEntry writes to, but does not refilter the list; that waits for
    // the next rebuild.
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
    // A line without "=" has no separate name and value, so it is refused as well.
    if (!line || !memoryLine.contains('=')) {
        Report(EditorMessage::SettingNotExportable(memoryLine));
        return;
    }
    m_lists->AppendLine(kEntries, *line);
    RebuildEntryList();
}

int TMScanModel::Close(int comboIndex) const
{
    // The index is compared with the list's own count, without the all-groups row: with 3 groups,
    // 2 is kept and 3 gives -1.
    return GroupList().count() > comboIndex && comboIndex >= 0 ? comboIndex : -1;
}
