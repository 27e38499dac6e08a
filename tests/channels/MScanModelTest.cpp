// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorTestSupport.h"

#include "channels/MScanModel.h"
#include "common/Cp932.h"

#include <gtest/gtest.h>

namespace {

// The row the model puts in front of the stored groups. It is not part of the stored list, so
// model row n stands for stored line n - 1.
const QByteArray all = *cp932::fromUnicode(QStringLiteral("000:すべて"));

// Drives the model without a window. entries and groups refer to the live lists, so a test can
// compare what is stored with what the model shows. A test sets answer before a call that may ask,
// and questions records what was asked.
class MScanEditor : public ::testing::Test {
protected:
    // May be called again within a test to start over with fresh lists; messages and questions are
    // not cleared, so tests that count messages clear them first.
    void Open(const Lines &entryLines, const Lines &groupRows)
    {
        lists.ResetList(TListId::MemoryScanEntries, LineList(entryLines));
        lists.ResetList(TListId::Groups, LineList(groupRows));
        model.SetLists(&lists);
        model.SetMessageSink(messages.Sink());
        model.SetQuestion([this](const QString &q) {
            questions.append(q);
            return answer;
        });
        model.Show();
    }
    void OpenStandard() { Open(standard, {"001:A", "002:B"}); }
    void ShowGroup(int row) { model.SelectGroup(row); }
    Lines ShownRows() const { return model.Rows().Texts(); }
    // Bandwidth 1 and mode 2 differ from the 2 and 0 of the standard lines, so a line written from
    // these fields is recognisable by its 12.
    void Type(const QByteArray &name, const QByteArray &frequency)
    {
        model.Fields() = {name, frequency, {}, 1, 2};
    }

    // After the eight frequency digits come bandwidth, mode, three group digits and the check
    // flag: e3 is 07150000, 2, 0, 002, 1.
    const Lines standard = {
        "e1=07050000200011", // group 1, checked
        "e2=07100000200020", // group 2
        "e3=07150000200021", // group 2, checked
        "e4=07200000200000", // no group
    };
    TPanelLists lists;
    const LineList &entries = lists.MemoryScanEntries();
    const LineList &groups = lists.Groups();
    TMScanModel model;
    TMessages messages;
    QStringList questions;
    bool answer = true;
};

TEST_F(MScanEditor, ShowListsTheAllGroupsRowTheGroupsAndEveryEntry)
{
    OpenStandard();
    EXPECT_EQ(model.Groups().Texts(), Lines({all, "001:A", "002:B"}));
    EXPECT_EQ(model.ComboItems(), model.Groups().Texts());
    EXPECT_EQ(model.ComboIndex(), 0);
    EXPECT_EQ(model.Groups().Selected(), 0);
    EXPECT_EQ(ShownRows(), Lines({"e1", "e2", "e3", "e4"}));
    // The last digit of the four standard lines in order: 1, 0, 1, 0.
    const QList<bool> checks = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model.Rows().Checked(i), checks[i]);
    EXPECT_FALSE(model.GroupPasteEnabled() || model.EntryPasteEnabled() || model.GroupMovesEnabled()
                 || model.EntryMovesEnabled());

    Open(standard, {});
    EXPECT_EQ(model.Groups().Texts(), Lines({all}));
}

// Choosing a group filters the rows and sets the group text, combo item and current group
// together.
TEST_F(MScanEditor, SelectGroupShowsItsEntriesOnce)
{
    OpenStandard();
    ShowGroup(2);
    EXPECT_EQ(ShownRows(), Lines({"e2", "e3"}));
    EXPECT_EQ(model.GroupText(), "002:B");
    EXPECT_EQ(model.ComboIndex(), 2);
    EXPECT_EQ(model.CurrentGroup(), 2);
    // The typed text serves as a marker: a second load of the group would overwrite it with 002:B.
    model.GroupText() = "typed";
    ShowGroup(2);
    EXPECT_EQ(model.GroupText(), "typed") << "the same group again changes nothing";
    EXPECT_TRUE(model.GroupMovesEnabled());
}

// The comparison ignores case, so 002:b counts as equal to 002:B and the model asks first. A no
// leaves the groups alone; a yes keeps the name but replaces the number with the next free one,
// giving 003:b.
TEST_F(MScanEditor, AddGroupTakesTheNextNumberAndAsksOnAnEqualRow)
{
    OpenStandard();
    model.GroupText() = "002:b";
    answer = false;
    model.AddGroup();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.at(0), QStringLiteral("同じ名称です\r\nグループ番号だけ変更しますか？"));
    EXPECT_EQ(model.Groups().Count(), 3);

    answer = true;
    model.AddGroup();
    EXPECT_EQ(model.Groups().Texts(), Lines({all, "001:A", "002:B", "003:b"}));
    EXPECT_EQ(model.Groups().Selected(), 3);
    EXPECT_EQ(model.ComboItems(), model.Groups().Texts());
    EXPECT_EQ(model.ComboIndex(), 3);
    EXPECT_EQ(model.CurrentGroup(), 0) << "the check list stays as it was";

    // With no stored groups the numbering starts at 001.
    Open({}, {});
    model.GroupText() = "Air";
    model.AddGroup();
    EXPECT_EQ(model.Groups().Texts(), Lines({all, "001:Air"}));
}

// Three ways a new row cannot be made: an existing number that does not parse, a next number of
// 1000 that does not fit three digits, and a name with a line break in it.
TEST_F(MScanEditor, AddGroupRefusals)
{
    struct Case { Lines groupRows; QByteArray text; QString message; };
    const Case cases[] = {
        {{"001:A", "xy1:B"}, "C", QStringLiteral("'xy1' は整数ではありません")},
        {{"999:Z"}, "C", QStringLiteral("グループ")},
        {{"001:A"}, "C\nD", QStringLiteral("グループ")},
    };
    for (const Case &c : cases) {
        Open({}, c.groupRows);
        model.GroupText() = c.text;
        messages.Seen.clear();
        model.AddGroup();
        // The all-groups row accounts for the one extra; the refused group adds none.
        EXPECT_EQ(model.Groups().Count(), c.groupRows.size() + 1) << c.text.constData();
        ASSERT_EQ(messages.Seen.size(), 1);
        EXPECT_TRUE(messages.Seen.at(0).contains(c.message)) << messages.Seen.at(0).toStdString();
    }
}

// Entries outlive their group: e2 and e3 get group 000 and keep their own check flags, 0 and 1.
TEST_F(MScanEditor, DeleteGroupMovesItsEntriesToNoGroup)
{
    OpenStandard();
    ShowGroup(2);
    model.DeleteGroup();
    EXPECT_EQ(entries.lines(), Lines({"e1=07050000200011", "e2=07100000200000", "e3=07150000200001",
                                      "e4=07200000200000"}));
    EXPECT_EQ(model.Groups().Texts(), Lines({all, "001:A"}));
    EXPECT_EQ(model.ComboItems(), model.Groups().Texts());
    EXPECT_EQ(model.Groups().Selected(), 0);
    EXPECT_EQ(model.ComboIndex(), 0);
    // The selection goes back to row 0 but the current group stays 2, which no entry carries now,
    // so the list is empty until a group is chosen again.
    EXPECT_TRUE(ShownRows().isEmpty()) << "group 2 is still current";
    ShowGroup(0);
    EXPECT_EQ(ShownRows(), Lines({"e1", "e2", "e3", "e4"}));
}

// Row 0 is not a stored group and has to stay first. That also stops row 1 from moving up and, at
// the other end, the last row from moving down.
TEST_F(MScanEditor, TheAllGroupsRowRefusesDeleteCutPasteAndMoves)
{
    OpenStandard();
    model.SelectGroup(1);
    // Fills the clipboard, so that the paste on row 0 is refused because of the row and not for
    // want of something to paste.
    model.GroupCopy();
    const Lines before = model.Groups().Texts();
    struct Case { int row; void (TMScanModel::*op)(); };
    const Case cases[] = {
        {0, &TMScanModel::DeleteGroup}, {0, &TMScanModel::GroupCut},     {0, &TMScanModel::GroupPaste},
        {0, &TMScanModel::MoveGroupUp}, {1, &TMScanModel::MoveGroupUp},  {0, &TMScanModel::MoveGroupDown},
        {2, &TMScanModel::MoveGroupDown}, {0, &TMScanModel::RenameGroup},
    };
    for (const Case &c : cases) {
        model.Groups().Select(c.row);
        (model.*c.op)();
        EXPECT_EQ(model.Groups().Texts(), before) << c.row;
    }
}

// The selection follows the moved group: row 2 moved down among three groups ends as row 3.
// Numbers travel with their rows and are not reassigned.
TEST_F(MScanEditor, GroupMovesAtTheLastTwoRows)
{
    struct Case { bool up; int row; Lines after; int selected; };
    const Case cases[] = {
        {false, 2, {all, "001:A", "003:C", "002:B"}, 3},
        {false, 1, {all, "002:B", "001:A", "003:C"}, 2},
        {true, 3, {all, "001:A", "003:C", "002:B"}, 2},
        {true, 2, {all, "002:B", "001:A", "003:C"}, 1},
    };
    for (const Case &c : cases) {
        Open({}, {"001:A", "002:B", "003:C"});
        model.Groups().Select(c.row);
        c.up ? model.MoveGroupUp() : model.MoveGroupDown();
        EXPECT_EQ(model.Groups().Texts(), c.after) << c.up << c.row;
        EXPECT_EQ(model.Groups().Selected(), c.selected);
    }
}

// A move reorders the group rows but not the combo items, so the two indices may differ. Row 1 is
// now 002:B, which the combo still has at index 2, and the lookup must go by the group.
TEST_F(MScanEditor, SelectGroupAfterAGroupMoveFindsTheComboItemOfThatGroup)
{
    Open({}, {"001:A", "002:B"});
    model.Groups().Select(2);
    model.MoveGroupUp(); // rows: all, B, A; combo still all, A, B
    ShowGroup(1);
    EXPECT_EQ(model.ComboItems().at(model.ComboIndex()), "002:B");
}

// The combo item has to be renamed along with the row; otherwise it would no longer match the
// group and a following add could miss group 002.
TEST_F(MScanEditor, RenameKeepsTheComboOnTheGroupSoAddGoesThere)
{
    OpenStandard();
    ShowGroup(2);
    model.GroupText() = "002:Bravo";
    model.RenameGroup();
    EXPECT_EQ(model.Groups().Text(2), "002:Bravo");
    EXPECT_EQ(model.ComboItems().at(model.ComboIndex()), "002:Bravo");
    Type("new", "7000000");
    model.AddEntry();
    // 7000000 is padded to 07000000, followed by bandwidth 1, mode 2, group 002 and a set flag.
    // The new line goes to the end of the whole list.
    EXPECT_EQ(entries.line(4), "new=07000000120021");
    EXPECT_EQ(ShownRows(), Lines({"e2", "e3", "new"}));
    EXPECT_EQ(model.Rows().Selected(), 2);

    // Four digits do not fit the group field of an entry, so the rename is refused with one
    // message and the old row stays.
    model.GroupText() = "1000:X";
    messages.Seen.clear();
    model.RenameGroup();
    EXPECT_EQ(model.Groups().Text(2), "002:Bravo");
    EXPECT_EQ(messages.Seen.size(), 1);
}

// Only the last digit of a line changes; frequency, bandwidth, mode and group stay byte for byte.
TEST_F(MScanEditor, ToggleRewritesOnlyTheFlag)
{
    OpenStandard();
    model.ToggleCheck(1, true);
    model.ToggleCheck(0, false);
    EXPECT_EQ(entries.lines(), Lines({"e1=07050000200010", "e2=07100000200021", "e3=07150000200021",
                                      "e4=07200000200000"}));
    EXPECT_FALSE(model.Rows().Checked(0));
    EXPECT_TRUE(model.Rows().Checked(1));
}

// The combo box decides which group an updated entry belongs to. The line keeps its place in the
// list, while the view switches to the target group.
TEST_F(MScanEditor, UpdateWithAnotherComboGroupMovesTheEntryThere)
{
    OpenStandard();
    ShowGroup(1);
    model.SelectEntry(0); // e1
    EXPECT_EQ(model.Fields(), (TEntryFields{"e1", "07050000", {}, 2, 0}));
    model.ChooseComboItem(2);
    model.UpdateEntry();
    EXPECT_EQ(entries.line(0), "e1=07050000200021");
    EXPECT_EQ(ShownRows(), Lines({"e1", "e2", "e3"}));
    EXPECT_EQ(model.Groups().Selected(), 2);
    // After the switch no entry is selected and the fields are blank, with -1 for bandwidth and
    // mode meaning no choice.
    EXPECT_EQ(model.Rows().Selected(), -1);
    EXPECT_EQ(model.Fields(), (TEntryFields{{}, {}, {}, -1, -1}));
}

// Insert builds a line from the fields and gives it the current group, here 000 for all groups;
// paste puts back the copied line unchanged.
TEST_F(MScanEditor, InsertTakesTheCurrentGroupAndPasteKeepsTheLinesGroup)
{
    OpenStandard();
    model.SelectEntry(1);
    Type("ins", "1");
    model.InsertEntry();
    EXPECT_EQ(entries.line(1), "ins=00000001120001");
    EXPECT_EQ(model.Rows().Text(model.Rows().Selected()), "ins");

    OpenStandard();
    ShowGroup(1);
    model.SelectEntry(0);
    model.EntryCopy();
    ShowGroup(2);
    model.SelectEntry(0);
    // The copy of e1 lands in front of e2, the selected entry, but still carries group 001, so the
    // rows shown for group 2 do not change. The paste uses up the clipboard.
    model.EntryPaste();
    EXPECT_EQ(entries.lines(), Lines({"e1=07050000200011", "e1=07050000200011", "e2=07100000200020",
                                      "e3=07150000200021", "e4=07200000200000"}));
    EXPECT_EQ(ShownRows(), Lines({"e2", "e3"}));
    EXPECT_FALSE(model.EntryPasteEnabled());
}

// Deleting a row selects the one that moves into its place. Deleting the last row leaves none
// there, and the selection becomes -1.
TEST_F(MScanEditor, DeleteEntryFromTheTopAndTheBottom)
{
    OpenStandard();
    model.SelectEntry(0);
    model.DeleteEntry();
    EXPECT_EQ(NamesOf(entries), Lines({"e2", "e3", "e4"}));
    EXPECT_EQ(model.Rows().Selected(), 0);
    EXPECT_EQ(model.Fields().Name, "e2");
    model.SelectEntry(2);
    model.DeleteEntry();
    EXPECT_EQ(NamesOf(entries), Lines({"e2", "e3"}));
    EXPECT_EQ(model.Rows().Selected(), -1);
}

// Moves go by the rows shown, not by neighbouring lines: an entry has to pass hidden lines of
// other groups to change places with its visible neighbour.
TEST_F(MScanEditor, EntryMovesAtTheLastTwoRowsOfAGroup)
{
    // a, b and c are in group 2; x is in group 1 and sits between a and b, where the view does not
    // show it.
    const Lines lines = {"a=00000001200021", "x=00000002200011", "b=00000003200021", "c=00000004200021"};
    struct Case { bool up; int row; Lines allAfter; Lines shown; int selected; };
    // In the third case a moves down past b and so also past the hidden x: a, x, b, c becomes x,
    // b, a, c. In the fifth b goes in front of a, which leaves x behind both. The second and last
    // cases are at the ends and change nothing.
    const Case cases[] = {
        {false, 1, {"a", "x", "c", "b"}, {"a", "c", "b"}, 2},
        {false, 2, {"a", "x", "b", "c"}, {"a", "b", "c"}, 2},
        {false, 0, {"x", "b", "a", "c"}, {"b", "a", "c"}, 1},
        {true, 2, {"a", "x", "c", "b"}, {"a", "c", "b"}, 1},
        {true, 1, {"b", "a", "x", "c"}, {"b", "a", "c"}, 0},
        {true, 0, {"a", "x", "b", "c"}, {"a", "b", "c"}, 0},
    };
    for (const Case &c : cases) {
        Open(lines, {"001:X", "002:G"});
        ShowGroup(2);
        model.SelectEntry(c.row);
        c.up ? model.MoveEntryUp() : model.MoveEntryDown();
        EXPECT_EQ(NamesOf(entries), c.allAfter) << c.up << c.row;
        EXPECT_EQ(ShownRows(), c.shown) << c.up << c.row;
        EXPECT_EQ(model.Rows().Selected(), c.selected) << c.up << c.row;
        EXPECT_EQ(model.Fields().Name, ShownRows().at(c.selected));
    }
}

// Names need not be unique, so a row must lead to its line by position. A search by name would
// find the first dup and change the wrong line in each step below.
TEST_F(MScanEditor, EqualNamesArePairedWithTheirOwnLines)
{
    const Lines lines = {"dup=00000001200011", "dup=00000002200010", "z=00000003200011"};
    Open(lines, {"001:A"});
    model.SelectEntry(1);
    EXPECT_EQ(model.Fields().Frequency, "00000002");
    model.ToggleCheck(1, true);
    EXPECT_EQ(entries.line(0), lines[0]);
    EXPECT_EQ(entries.line(1), "dup=00000002200011");

    model.SelectEntry(1);
    model.Fields().Frequency = "9";
    model.UpdateEntry();
    EXPECT_EQ(entries.line(0), lines[0]);
    // The update rewrites the second dup in place, with 9 padded to eight digits and the group
    // still 001.
    EXPECT_EQ(entries.line(1), "dup=00000009200011");

    model.SelectEntry(1);
    model.MoveEntryDown();
    EXPECT_EQ(entries.lines(), Lines({lines[0], "z=00000003200011", "dup=00000009200011"}));

    model.SelectEntry(2);
    model.DeleteEntry();
    EXPECT_EQ(entries.lines(), Lines({lines[0], "z=00000003200011"}));
}

// A memory value has no group or flag; export appends the selected group and a 1. 0867300022
// becomes 08673000220021 for group 2.
TEST_F(MScanEditor, ExportGoesIntoTheSelectedGroupChecked)
{
    OpenStandard();
    ShowGroup(2);
    model.ExportMemoryLine("Tokyo=0867300022");
    EXPECT_EQ(entries.line(4), "Tokyo=08673000220021");
    EXPECT_EQ(ShownRows(), Lines({"e2", "e3", "Tokyo"}));

    // With all groups selected the exported line belongs to no group, so its group digits are 000.
    ShowGroup(0);
    model.ExportMemoryLine("Osaka=0100000010");
    EXPECT_EQ(entries.line(5), "Osaka=01000000100001");

    messages.Seen.clear();
    // Four digits are too short for a memory value, so nothing is added and one message is
    // reported.
    model.ExportMemoryLine("short=0705");
    EXPECT_EQ(entries.count(), 6);
    EXPECT_EQ(messages.Seen.size(), 1);
}

// The names contain a character that would break the line format; the frequencies are negative or
// need nine digits where the line has eight.
TEST_F(MScanEditor, EntryRefusalsLeaveTheListAsItWas)
{
    struct Case { QByteArray name, frequency; QString field; };
    const Case cases[] = {
        {"a=b", "1", QStringLiteral("名称")},
        {"a\nb", "1", QStringLiteral("名称")},
        {"a", "-1", QStringLiteral("周波数")},
        {"a", "100000000", QStringLiteral("周波数")},
    };
    for (const Case &c : cases) {
        // Add, insert and update must refuse the same input alike, so each case runs through all
        // three on freshly opened lists.
        for (int op = 0; op < 3; ++op) {
            OpenStandard();
            model.SelectEntry(1);
            Type(c.name, c.frequency);
            messages.Seen.clear();
            op == 0 ? model.AddEntry() : op == 1 ? model.InsertEntry() : model.UpdateEntry();
            EXPECT_EQ(entries.lines(), standard) << op;
            ASSERT_EQ(messages.Seen.size(), 1);
            EXPECT_TRUE(messages.Seen.at(0).contains(c.field));
        }
    }
    // A group row whose number reads negative gives no entry either.
    Open({}, {"-01:neg"});
    // Item 1 is the row -01:neg, right after the all-groups row. Its number is three characters
    // long but is no valid group.
    model.ChooseComboItem(1);
    Type("x", "1");
    model.AddEntry();
    EXPECT_TRUE(entries.isEmpty());
}

// The model edits the shared list directly and follows changes that others make to it.
TEST_F(MScanEditor, GroupsChangeInPlaceAndAGroupMadeElsewhereStays)
{
    OpenStandard();
    model.GroupText() = "Coast";
    model.AddGroup();
    EXPECT_EQ(groups.lines(), Lines({"001:A", "002:B", "003:Coast"})); // at once, not at Close
    // Another window makes a group while the editor is open, before the
    // selected one: the selection stays on its group.
    lists.InsertLine(TListId::Groups, 0, "004:Tonight");
    // The foreign line at index 0 pushes Coast from row 3 to row 4; the selection has to move with
    // it, or the next edit would hit 002:B.
    EXPECT_EQ(model.Groups().Text(model.Groups().Selected()), QByteArray("003:Coast"));
    // Four groups are stored, so index 1 is valid and returned as it is, while 4 is past the end
    // and gives -1.
    EXPECT_EQ(model.Close(1), 1);
    EXPECT_EQ(model.Close(4), -1);
    EXPECT_EQ(groups.lines(), Lines({"004:Tonight", "001:A", "002:B", "003:Coast"}));
}

} // namespace
