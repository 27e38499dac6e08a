// SPDX-License-Identifier: GPL-3.0-or-later
// The windows reach their models: buttons, keys, popup items, check boxes,
// the import and the Close signals. The models' behaviour is tested on the
// models themselves.
#include "EditorTestSupport.h"

#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "common/Cp932.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// visualRect is in viewport coordinates, and the viewport is the widget that takes an item view's
// mouse events, so the click goes there and not to the view. The window must be shown for the row
// to be laid out.
void ClickRow(QListView *view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// An open memory editor on three lines. lists is declared first because memories binds to it, and
// it is destroyed after the form that was given its address. memories reads the live list, so
// edits made through the form show up in it at once.
class MemEditWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A value is eight frequency digits, then the bandwidth digit and the mode digit:
        // 0200000031 is frequency 02000000, bandwidth 3, mode 1.
        lists.ResetList(TListId::Memories, LineList(Lines{"a=0100000020", "b=0200000031", "c=0300000020"}));
        form.SetList(&lists);
        form.SetMessageSink(messages.Sink());
        form.ShowEditor();
    }
    TPanelLists lists;
    const LineList &memories = lists.Memories();
    TMemEditForm form;
    TMessages messages;
};

TEST_F(MemEditWindow, ControlsCarryTheirCaptionsAndNames)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("メモリー編集"));
    EXPECT_EQ(form.Edit1->accessibleName(), QStringLiteral("名称"));
    EXPECT_EQ(form.Edit2->accessibleName(), QStringLiteral("周波数"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("追加"));
    EXPECT_EQ(form.N1->text(), QStringLiteral("ソート 昇順"));
    EXPECT_TRUE(form.N6->isSeparator());
    EXPECT_TRUE(form.Button5->font().bold());
    // A child of a hidden window is never visible, so this check means something only because
    // SetUp has shown the form.
    EXPECT_FALSE(form.ExportButton->isVisible());
    EXPECT_FALSE(form.N5->isEnabled());
    EXPECT_FALSE(form.Button5->isEnabled());
}

// Follows one row through click, edit and move, checking the list, the fields and the view after
// the steps that change them.
TEST_F(MemEditWindow, ClickShowsTheRowAndButtonsEdit)
{
    ClickRow(form.ListBox1, 1);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("b"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("02000000"));
    EXPECT_TRUE(form.BWRadioGroup->Button(3)->isChecked());
    EXPECT_TRUE(form.ModeRadioGroup->Button(1)->isChecked());
    EXPECT_TRUE(form.Button5->isEnabled());

    form.Edit1->setText(QStringLiteral("東京"));
    form.Edit2->setText(QStringLiteral("705000"));
    form.ModeRadioGroup->Button(2)->click();
    form.Button8->click();
    // The list keeps CP932 bytes while the widgets show Unicode. The typed 705000 is padded to
    // 00705000, the bandwidth 3 stays from the clicked row and the mode becomes 2, hence
    // 0070500032.
    EXPECT_EQ(memories.line(1), *cp932::fromUnicode(QStringLiteral("東京=0070500032")));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("00705000"));
    EXPECT_EQ(form.ListBox1->model()->index(1, 0).data().toString(), QStringLiteral("東京"));

    // Moves the row from index 1 to the end, and the selection goes with it to index 2.
    form.Button6->click();
    EXPECT_EQ(NamesOf(memories).last(), *cp932::fromUnicode(QStringLiteral("東京")));
    EXPECT_EQ(form.ListBox1->currentIndex().row(), 2);
}

// Each step works on the row that the step before left selected, so the order of the steps
// matters.
TEST_F(MemEditWindow, DeleteAndInsertKeysAndThePopupItems)
{
    ClickRow(form.ListBox1, 0);
    QTest::keyClick(form.ListBox1, Qt::Key_Delete);
    EXPECT_EQ(NamesOf(memories), Lines({"b", "c"}));
    // Deleting the first row selects the one that takes its place and loads its fields.
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("b"));

    form.Edit1->setText(QStringLiteral("n"));
    // Insert puts the new line above the selected row b and not at the end.
    QTest::keyClick(form.ListBox1, Qt::Key_Insert);
    EXPECT_EQ(NamesOf(memories), Lines({"n", "b", "c"}));

    // Copying n enables the paste item, which then puts the copy next to the original.
    form.N3->trigger();
    EXPECT_TRUE(form.N5->isEnabled());
    form.N5->trigger();
    EXPECT_EQ(NamesOf(memories), Lines({"n", "n", "b", "c"}));
    // The descending sort swaps b and c; the two equal n lines already come first.
    form.N2->trigger();
    EXPECT_EQ(NamesOf(memories), Lines({"n", "n", "c", "b"}));
    form.N4->trigger();
    EXPECT_EQ(NamesOf(memories).size(), 3);
}

// The equals sign separates name from value in a line, so a name must not contain one; the snowman
// has no CP932 code. Both attempts add nothing and report one message each.
TEST_F(MemEditWindow, RefusalsAndUnencodableTextReachTheMessageSink)
{
    form.Edit1->setText(QStringLiteral("x=y"));
    form.Button1->click();
    form.Edit1->setText(QStringLiteral("snow ☃"));
    form.Button1->click();
    EXPECT_EQ(memories.count(), 3);
    ASSERT_EQ(messages.Seen.size(), 2);
    EXPECT_TRUE(messages.Seen.at(0).contains(QStringLiteral("名称")));
    EXPECT_TRUE(messages.Seen.at(1).contains(QStringLiteral("☃")));
}

// Closing hides the window, emits Closed once and resets export mode, so the next opening starts
// as a plain editor.
TEST_F(MemEditWindow, CloseFiresAndLeavesExportMode)
{
    form.SetExportMode(true);
    EXPECT_TRUE(form.ExportButton->isVisible());
    QSignalSpy closed(&form, &TMemEditForm::Closed);
    form.Button4->click();
    ASSERT_EQ(closed.size(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Model().ExportMode());

    form.CloseEditor(); // hidden: Close runs all the same
    EXPECT_EQ(closed.size(), 2);
}

// The window does not own the combo box whose index it has to keep; it asks the reader on closing
// and passes the result on in Closed. Index 1 is the second of the two ranges and is still valid,
// so it comes back unchanged.
TEST(ScanWindow, CloseKeepsTheComboIndexThroughTheReader)
{
    TPanelLists lists;
    lists.ResetList(TListId::ScanRanges, LineList(Lines{"20m=1", "40m=2"}));
    TSCANForm form;
    form.SetList(&lists);
    form.SetComboIndexReader([] { return 1; });
    form.ShowEditor();
    EXPECT_EQ(form.Edit3->accessibleName(), QStringLiteral("停止周波数"));
    EXPECT_EQ(form.Edit2->accessibleName(), QStringLiteral("開始周波数"));
    QSignalSpy closed(&form, &TSCANForm::Closed);
    form.close();
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), 1);
}

// The memory scan editor together with the memory editor it imports from, both on the same lists.
// The question callback answers yes, so no dialog can block a test.
class MScanWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        lists.ResetList(TListId::Memories, LineList(Lines{"m1=0705000020"}));
        // An entry value is a memory value followed by three group digits and a check flag:
        // 07100000200020 is 07100000, bandwidth 2, mode 0, group 002, unchecked.
        lists.ResetList(TListId::MemoryScanEntries, LineList(Lines{"e1=07050000200011", "e2=07100000200020"}));
        lists.ResetList(TListId::Groups, LineList(Lines{"001:A", "002:B"}));
        memEdit.SetList(&lists);
        form.SetLists(&lists);
        form.SetMemEditForm(&memEdit);
        form.SetComboIndexReader([] { return 0; });
        form.SetMessageSink(messages.Sink());
        form.SetQuestion([](const QString &) { return true; });
        form.ShowEditor();
    }
    TPanelLists lists;
    const LineList &entries = lists.MemoryScanEntries();
    TMemEditForm memEdit;
    TMScanForm form;
    TMessages messages;
};

TEST_F(MScanWindow, GroupAndEntryControlsReachTheModel)
{
    EXPECT_EQ(form.Edit3->accessibleName(), QStringLiteral("グループ"));
    // Two stored groups plus the all-groups row in front, so view row 2 is group 002, which holds
    // only e2.
    EXPECT_EQ(form.ComboBox1->count(), 3);
    ClickRow(form.ListBox1, 2);
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("002:B"));
    EXPECT_EQ(form.CheckListBox1->model()->rowCount(), 1);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 2);

    form.Edit3->setText(QStringLiteral("Coast"));
    form.Button9->click();
    EXPECT_EQ(form.ListBox1->model()->rowCount(), 4);
    // The added group is the selected one, so the Delete key removes it again and leaves the first
    // three rows.
    QTest::keyClick(form.ListBox1, Qt::Key_Delete);
    EXPECT_EQ(form.ListBox1->model()->rowCount(), 3);

    // Back to all groups, where check list rows and list lines have the same indices: row 1 is e2.
    ClickRow(form.ListBox1, 0);
    ClickRow(form.CheckListBox1, 1);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("e2"));
    EXPECT_TRUE(form.Button12->isEnabled());
    form.N3->trigger();
    EXPECT_TRUE(form.N5->isEnabled());
    form.N5->trigger();
    EXPECT_EQ(NamesOf(entries), Lines({"e1", "e2", "e2"}));
    QTest::keyClick(form.CheckListBox1, Qt::Key_Delete);
    EXPECT_EQ(NamesOf(entries), Lines({"e1", "e2"}));
}

TEST_F(MScanWindow, ACheckBoxToggleRewritesTheFlag)
{
    QAbstractItemModel *rows = form.CheckListBox1->model();
    EXPECT_EQ(rows->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Sets the check state through the item model, as a view does on a click in the box, so the
    // test needs no box coordinates.
    rows->setData(rows->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(entries.line(1), "e2=07100000200021");
    EXPECT_EQ(rows->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// The import button opens the memory editor in export mode, where a double click sends the row to
// the group selected here.
TEST_F(MScanWindow, ImportExportsIntoTheSelectedGroupAndCloseClosesBoth)
{
    ClickRow(form.ListBox1, 1);
    form.Button5->click();
    EXPECT_TRUE(memEdit.isVisible());
    EXPECT_TRUE(memEdit.ExportButton->isVisible());
    ClickRow(memEdit.ListBox1, 0);
    QTest::mouseDClick(memEdit.ListBox1->viewport(), Qt::LeftButton, {},
                       memEdit.ListBox1->visualRect(memEdit.ListBox1->model()->index(0, 0)).center());
    // The memory value 0705000020 gains group 001 and a set flag, and the line goes to the end of
    // the list.
    EXPECT_EQ(entries.line(2), "m1=07050000200011");
    EXPECT_EQ(form.CheckListBox1->model()->rowCount(), 2) << "e1 and m1 in group 1";

    QSignalSpy closed(&form, &TMScanForm::Closed);
    QSignalSpy memClosed(&memEdit, &TMemEditForm::Closed);
    // Closing this window also closes the memory editor, which emits its own Closed and leaves
    // export mode.
    form.Button4->click();
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), 0);
    EXPECT_EQ(memClosed.size(), 1);
    EXPECT_FALSE(memEdit.isVisible());
    EXPECT_FALSE(memEdit.Model().ExportMode());
}

} // namespace
