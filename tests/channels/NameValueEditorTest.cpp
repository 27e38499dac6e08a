// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorTestSupport.h"

#include "channels/MemEditModel.h"
#include "channels/ScanEditModel.h"

#include <gtest/gtest.h>

namespace {

// These tests drive the memory editor and the scan-range editor against a shared list store,
// without any window. A test opens a list, selects a row or fills the model's fields, calls one
// operation, and then compares the raw stored lines as well as the selection, the fields and the
// messages. A memory line is the name, an equals sign, eight frequency digits, one bandwidth digit
// and one mode digit; a scan range adds eight stop digits. Selecting a row overwrites the fields,
// so a test must type its values after selecting.
class MemoryEditor : public ::testing::Test {
protected:
    // The list is filled before the model is attached and shown, so that Show finds the rows.
    // Tests call this again on the same model to start each case from a fresh list.
    void Open(const Lines &lines)
    {
        lists.ResetList(TListId::Memories, LineList(lines));
        model.SetList(&lists, TListId::Memories);
        model.SetMessageSink(messages.Sink());
        model.Show();
    }
    // Fills the fields without storing anything; Add, Insert or UpdateEntry does that. The default
    // codes 2 and 1 are why most new lines below end in 21.
    void Type(const QByteArray &name, const QByteArray &frequency, int bandwidth = 2, int mode = 1)
    {
        model.Fields().Name = name;
        model.Fields().Frequency = frequency;
        model.Fields().Bandwidth = bandwidth;
        model.Fields().Mode = mode;
    }

    TPanelLists lists;
    // A reference into the store, so it follows every change the model makes. It must stay
    // declared after lists, because members are initialised in declaration order.
    const LineList &list = lists.Memories();
    TMemEditModel model;
    TMessages messages;
};

// Each entry has its own frequency, so a line that lost its name or was mixed with another can be
// told from these four.
const Lines abcd = {"a=0100000020", "b=0200000020", "c=0300000020", "d=0400000020"};

TEST_F(MemoryEditor, ShowListsTheNamesAndStartsWithPasteAndMovesDisabled)
{
    // The middle line has an empty name and still takes up a row, which keeps row numbers equal to
    // line numbers.
    Open({"x=0705000020", "=", "Abc=1"});
    EXPECT_EQ(model.Rows().Count(), 3);
    EXPECT_EQ(model.Rows().Text(1), QByteArray());
    EXPECT_EQ(model.Rows().Text(2), QByteArray("Abc"));
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_FALSE(model.PasteEnabled());
    EXPECT_FALSE(model.MovesEnabled());
}

TEST_F(MemoryEditor, SelectRowShowsTheStoredCharactersAndClampsTheCodes)
{
    Open({"a=0705000072", "b=07O5X"});
    model.SelectRow(0);
    EXPECT_EQ(model.Fields(), (TEntryFields{"a", "07050000", {}, 4, 2})); // bandwidth 7 shows as AUX
    EXPECT_FALSE(model.MovesEnabled()) << "row 0 does not enable the moves";
    model.SelectRow(1);
    // The value has five characters, so nothing stands at the two code positions and both read as
    // 0. The letter O stays in the text because the field shows what is stored.
    EXPECT_EQ(model.Fields(), (TEntryFields{"b", "07O5X", {}, 0, 0}));
    EXPECT_TRUE(model.MovesEnabled());
}

TEST_F(MemoryEditor, AddFormatsTheFrequencyAndSelectsTheNewRow)
{
    Open({});
    // Six digits are padded to eight, 00705000, and the codes 2 and 1 follow. The field is
    // rewritten in the same padded form.
    Type("JA", "705000");
    model.Add();
    EXPECT_EQ(list.lines(), Lines({"JA=0070500021"}));
    EXPECT_EQ(model.Fields().Frequency, "00705000");
    // An empty name and an empty frequency are accepted: the name stays empty and the frequency
    // becomes eight zeros.
    Type("", "");
    model.Add();
    EXPECT_EQ(list.line(1), "=0000000021");
    Type("x", "abc", 4, 5);
    model.Add();
    EXPECT_EQ(list.line(2), "x=0000000045") << "a non-numeric frequency stores eight zeros";
    EXPECT_EQ(model.Selected(), 2);
    EXPECT_TRUE(model.MovesEnabled());
}

TEST_F(MemoryEditor, InsertGoesBeforeTheSelectedRowOrToTheEndWithoutASelection)
{
    Open(abcd);
    Type("n", "1");
    model.Insert();
    EXPECT_EQ(NamesOf(list), Lines({"a", "b", "c", "d", "n"}));
    // Unlike Add, an Insert that lands at the end for want of a selection leaves nothing selected.
    EXPECT_EQ(model.Selected(), -1);
    model.SelectRow(0);
    Type("m", "2");
    model.Insert();
    EXPECT_EQ(NamesOf(list), Lines({"m", "a", "b", "c", "d", "n"}));
    EXPECT_EQ(list.line(0), "m=0000000221");
    // The index is unchanged, but row 0 is now the new entry m, and a has moved to row 1.
    EXPECT_EQ(model.Selected(), 0);
}

TEST_F(MemoryEditor, UpdateReplacesTheSelectedRowOnlyAndNothingWithoutASelection)
{
    Open(abcd);
    Type("z", "9");
    model.UpdateEntry();
    EXPECT_EQ(list.lines(), abcd);
    model.SelectRow(0);
    // The values are typed again because SelectRow has just loaded entry a into the fields.
    Type("z", "9");
    model.UpdateEntry();
    EXPECT_EQ(list.line(0), "z=0000000921");
    EXPECT_EQ(model.Selected(), 0);
}

TEST_F(MemoryEditor, DeleteSelectsTheRowAboveOrNoneAfterTheLast)
{
    // shownName is what the name field holds afterwards, which shows whether the newly selected
    // row was loaded or the old text was left.
    struct Case { int row; Lines left; int selected; QByteArray shownName; };
    const Case cases[] = {
        {0, {"b", "c", "d"}, 0, "b"},  // the new row 0, shown
        {2, {"a", "b", "d"}, 1, "b"},  // the row above
        {3, {"a", "b", "c"}, -1, "d"}, // the last: none selected, fields kept
    };
    for (const Case &c : cases) {
        Open(abcd);
        model.SelectRow(c.row);
        model.Delete();
        EXPECT_EQ(NamesOf(list), c.left) << c.row;
        EXPECT_EQ(model.Selected(), c.selected) << c.row;
        EXPECT_EQ(model.Fields().Name, c.shownName) << c.row;
    }
}

TEST_F(MemoryEditor, MovesKeepEachLineBehindItsName)
{
    struct Case { bool up; int row; Lines after; int selected; };
    // The selection travels with the entry: moving c down from row 2 swaps it with d and selects
    // row 3. At either end the list and the selection stay as they are.
    const Case cases[] = {
        {false, 2, {"a", "b", "d", "c"}, 3}, // last but one becomes the last
        {false, 3, {"a", "b", "c", "d"}, 3}, // the last does not move
        {false, 0, {"b", "a", "c", "d"}, 1},
        {false, 1, {"a", "c", "b", "d"}, 2},
        {true, 0, {"a", "b", "c", "d"}, 0},
        {true, 1, {"b", "a", "c", "d"}, 0},
        {true, 3, {"a", "b", "d", "c"}, 2},
    };
    for (const Case &c : cases) {
        Open(abcd);
        model.SelectRow(c.row);
        c.up ? model.MoveUp() : model.MoveDown();
        EXPECT_EQ(NamesOf(list), c.after) << c.up << c.row;
        EXPECT_EQ(model.Selected(), c.selected) << c.up << c.row;
        // Comparing names alone would miss a frequency left behind, so each whole line must still
        // be one of the originals.
        for (const QByteArray &line : list.lines())
            EXPECT_TRUE(abcd.contains(line)) << line.constData();
    }
}

TEST_F(MemoryEditor, PasteInsertsTheBufferAgainAndAgain)
{
    Open(abcd);
    model.SelectRow(1);
    model.Copy();
    EXPECT_TRUE(model.PasteEnabled());
    model.SelectRow(3);
    model.Paste();
    model.Paste();
    // Both copies of b land before d, the row selected when pasting began, and the buffer is not
    // used up by the first paste.
    EXPECT_EQ(NamesOf(list), Lines({"a", "b", "c", "b", "b", "d"}));
    EXPECT_EQ(list.line(3), "b=0200000020");
    EXPECT_TRUE(model.PasteEnabled());

    // After a move the buffer holds the moved entry.
    Open(abcd);
    model.SelectRow(2);
    model.MoveUp();
    EXPECT_TRUE(model.PasteEnabled());
    // The move gives a, c, b, d with c selected at row 1, and the paste puts a second c next to
    // it.
    model.Paste();
    EXPECT_EQ(NamesOf(list), Lines({"a", "c", "c", "b", "d"}));
}

TEST_F(MemoryEditor, CutRemovesAndSelectsTheRowAbove)
{
    Open(abcd);
    model.SelectRow(2);
    model.Cut();
    EXPECT_EQ(NamesOf(list), Lines({"a", "b", "d"}));
    EXPECT_EQ(model.Selected(), 1);
    model.Paste();
    // After the cut b is selected and a paste goes before the selection, so cutting and pasting at
    // once moves c above b instead of restoring the old order.
    EXPECT_EQ(NamesOf(list), Lines({"a", "c", "b", "d"}));
}

TEST_F(MemoryEditor, SortsIgnoreCaseAndCarryEachLine)
{
    struct Case { bool descending; Lines after; };
    // Descending is not the ascending result reversed: that would put b=4 before b=1.
    const Case cases[] = {
        {false, {"A=2", "b=1", "b=4", "c=3"}},
        {true, {"c=3", "b=1", "b=4", "A=2"}}, // equal names keep their order
    };
    for (const Case &c : cases) {
        Open({"b=1", "A=2", "c=3", "b=4"});
        model.SelectRow(2); // c
        c.descending ? model.SortDescending() : model.SortAscending();
        EXPECT_EQ(list.lines(), c.after);
        // The selection is found again by entry, not by index: c starts at row 2 and ends at row 3
        // ascending or row 0 descending.
        EXPECT_EQ(model.Rows().Text(model.Selected()), "c") << "the selected entry stays selected";
        EXPECT_EQ(model.Fields().Name, "c");
    }
}

TEST_F(MemoryEditor, RefusesLinesThatWouldReadBackAsSomethingElse)
{
    struct Case { QByteArray name, frequency; QString field; };
    // An equals sign would end the name early and a line break would split the entry in two. A
    // minus sign or a ninth digit does not fit the eight-digit frequency field.
    const Case cases[] = {
        {"a=b", "1", QStringLiteral("名称")},
        {"a\r\nb", "1", QStringLiteral("名称")},
        {"a\nb", "1", QStringLiteral("名称")},
        {"a", "-1", QStringLiteral("周波数")},
        {"a", "100000000", QStringLiteral("周波数")},
    };
    for (const Case &c : cases) {
        for (int op = 0; op < 3; ++op) {
            Open(abcd);
            model.SelectRow(1);
            Type(c.name, c.frequency);
            // Cleared just before the operation, so the count below covers this one call.
            messages.Seen.clear();
            // All three ways of storing the fields must refuse alike, leaving the list untouched
            // and giving one message.
            op == 0 ? model.Add() : op == 1 ? model.Insert() : model.UpdateEntry();
            EXPECT_EQ(list.lines(), abcd) << c.name.constData() << op;
            EXPECT_EQ(model.Fields().Frequency, c.frequency) << "the field is not rewritten";
            ASSERT_EQ(messages.Seen.size(), 1);
            EXPECT_TRUE(messages.Seen.at(0).contains(c.field)) << messages.Seen.at(0).toStdString();
        }
    }
    // The widest frequency that fits, and a duplicate name, are accepted.
    Open(abcd);
    messages.Seen.clear();
    Type("a", "99999999");
    model.Add();
    EXPECT_EQ(list.line(4), "a=9999999921");
    EXPECT_TRUE(messages.Seen.isEmpty());
}

struct RecordingTarget : TExportTarget {
    Lines lines;
    void ExportMemoryLine(const QByteArray &line) override { lines.append(line); }
};

TEST_F(MemoryEditor, ExportsOnlyInExportModeAndCloseLeavesIt)
{
    RecordingTarget target;
    Open(abcd);
    // A target alone is not enough; the first ExportEntry below must send nothing until export
    // mode is switched on.
    model.SetExportTarget(&target);
    model.SelectRow(1);
    model.ExportEntry();
    EXPECT_TRUE(target.lines.isEmpty());
    model.SetExportMode(true);
    model.ExportEntry();
    EXPECT_EQ(target.lines, Lines({"b=0200000020"}));

    Type("e", "5");
    model.Add();
    model.Close();
    EXPECT_FALSE(model.ExportMode());
}

TEST_F(MemoryEditor, OperationsOnAListChangedBehindTheEditorDoNotReachPastIt)
{
    Open(abcd);
    lists.RemoveLine(TListId::Memories, 3); // the main window deleted a memory meanwhile
    // Three rows remain, so index 3 is one past the end. The operations that follow must neither
    // fail on it nor remove or duplicate one of the remaining entries.
    model.SelectRow(3);
    model.Delete();
    model.Copy();
    model.MoveDown();
    model.SortAscending();
    EXPECT_EQ(NamesOf(list), Lines({"a", "b", "c"}));
}

// Wired in the same order as the memory fixture, but on the scan-range list, whose entries also
// use the Stop field.
class ScanEditor : public ::testing::Test {
protected:
    void Open(const Lines &lines)
    {
        lists.ResetList(TListId::ScanRanges, LineList(lines));
        model.SetList(&lists, TListId::ScanRanges);
        model.SetMessageSink(messages.Sink());
        model.Show();
    }
    TPanelLists lists;
    const LineList &list = lists.ScanRanges();
    TScanEditModel model;
    TMessages messages;
};

TEST_F(ScanEditor, FormatsBothFrequenciesAndAcceptsAStopBelowTheStart)
{
    Open({"40m=070000001207200000"});
    model.SelectRow(0);
    // The fields are listed as name, start, stop, bandwidth, mode, while the stored value has the
    // two codes between the frequencies: 07000000, 1, 2, 07200000.
    EXPECT_EQ(model.Fields(), (TEntryFields{"40m", "07000000", "07200000", 1, 2}));
    model.Fields().Frequency = "7300000";
    // 7100 Hz is far below the start of 7300000 Hz. It is stored as 00007100, since the order of
    // the two frequencies is not checked here.
    model.Fields().Stop = "7100";
    model.UpdateEntry();
    EXPECT_EQ(list.lines(), Lines({"40m=073000001200007100"}));
    EXPECT_EQ(model.Fields().Stop, "00007100");
}

TEST_F(ScanEditor, RefusalsNameTheStartOrTheStopField)
{
    struct Case { QByteArray start, stop; QString field; };
    // The message must name the field at fault. Numbers too large for 32 bits have to be refused,
    // also with a leading space or in $ hexadecimal form, instead of being stored as zeros.
    const Case cases[] = {
        {"-5", "1", QStringLiteral("開始周波数")},
        {"1", "100000000", QStringLiteral("停止周波数")},
        // Numbers past 32 bits, which IntOrDefault reads as its default.
        {"5", "99999999999", QStringLiteral("停止周波数")},
        {" -99999999999", "1", QStringLiteral("開始周波数")},
        {"1", "$1FFFFFFFF", QStringLiteral("停止周波数")},
    };
    for (const Case &c : cases) {
        Open({});
        model.Fields() = {"r", c.start, c.stop, 2, 0};
        messages.Seen.clear();
        model.Add();
        EXPECT_TRUE(list.isEmpty()) << c.stop.constData();
        ASSERT_EQ(messages.Seen.size(), 1);
        EXPECT_TRUE(messages.Seen.at(0).contains(c.field)) << c.start.constData() << " " << c.stop.constData();
    }
    // Text that is no number stays eight zeros, as before.
    Open({});
    // The trailing x makes the stop no number at all, so it is not refused as too large: 00000005,
    // then 20, then 00000000.
    model.Fields() = {"r", "5", "99999999999x", 2, 0};
    model.Add();
    EXPECT_EQ(list.lines(), Lines({"r=000000052000000000"}));
}

TEST_F(ScanEditor, SortDescendingAndCloseKeepingTheComboIndex)
{
    Open({"20m=1", "40m=2", "80m=3"});
    model.SortDescending();
    EXPECT_EQ(list.lines(), Lines({"80m=3", "40m=2", "20m=1"}));

    // indexBefore is the index handed to Close, and selected is the index it gives back.
    struct Case { int indexBefore; int deleteRow; int selected; };
    // Two ranges remain after each deletion. Index 1 is still valid and now means c, while index 2
    // is past the end and gives -1.
    const Case cases[] = {
        {1, 1, 1},   // the range now at that index
        {2, 1, -1},  // past the end: none
        {-1, 0, -1}, // none before, none after
    };
    for (const Case &c : cases) {
        Open({"a=1", "b=2", "c=3"});
        model.SelectRow(c.deleteRow);
        model.Delete();
        EXPECT_EQ(model.Close(c.indexBefore), c.selected) << c.indexBefore;
    }
}

} // namespace
