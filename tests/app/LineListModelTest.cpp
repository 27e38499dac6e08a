// SPDX-License-Identifier: GPL-3.0-or-later
// The lists' own models: every change of a list, whoever makes it, reaches a
// view through its model, which stays consistent throughout; a run of lines
// is one insertion.
#include "core/PanelLists.h"
#include "common/Cp932.h"
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Makes list edits through TPanelLists or straight on a list's model and checks what reaches the
// Qt side: row texts, raw bytes and signals. Where a QAbstractItemModelTester is attached, it runs
// in Fatal mode, so a model that breaks the begin/end protocol or miscounts its rows stops the run
// at the edit that did it. Rows are read back through index and data, the way a view gets them.
QStringList Shown(const TLineListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.data(model.index(row), Qt::DisplayRole).toString());
    return rows;
}

TEST(LineListModel, FollowsEveryChangeOfItsListOnly)
{
    TPanelLists lists;
    TLineListModel &names = lists.Model(TListId::Memories);
    TLineListModel &rows = lists.Model(TListId::Groups);
    QAbstractItemModelTester checkNames(&names, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester checkRows(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Counts resets of the group model alone. It must stay at 1 through all the memory edits that
    // follow, which shows that one list's edits do not reach another list's model.
    QSignalSpy groupsReset(&rows, &QAbstractItemModel::modelReset);

    lists.ResetList(TListId::Memories, LineList({"A=1", "B=2", "C=3"}));
    lists.ResetList(TListId::Groups, LineList({"001:VOLMET"}));
    EXPECT_EQ(groupsReset.count(), 1);
    lists.InsertLine(TListId::Memories, 1, "N=4");
    lists.AppendLine(TListId::Memories, "noequals");
    lists.RemoveLine(TListId::Memories, 0);
    // At this point the rows are N=4, B=2, C=3 and noequals, so row 0 is N and becomes N=9 with
    // its name kept.
    lists.SetLineValue(TListId::Memories, 0, "9");
    lists.ReplaceLine(TListId::Memories, 1, "b=2");
    lists.MoveLine(TListId::Memories, 0, 99); // to the end
    lists.MoveLine(TListId::Memories, 3, 0);
    lists.RemoveLine(TListId::Memories, 7); // outside: nothing
    EXPECT_EQ(lists.Memories().lines(), (QByteArrayList{"N=9", "b=2", "C=3", "noequals"}));
    // A line without "=" has no name part to show: row 3 reads as empty text but still counts as a
    // row.
    EXPECT_EQ(Shown(names), (QStringList{"N", "b", "C", ""}));
    EXPECT_EQ(Shown(rows), QStringList{"001:VOLMET"});
    EXPECT_EQ(groupsReset.count(), 1);
}

TEST(LineListModel, TextIsTheBytesOfTheShownPart)
{
    TPanelLists lists;
    const TLineListModel &names = lists.Model(TListId::Memories);
    // The byte 0xff has no cp932 character, so the part is compared as bytes, not by way of a
    // QString.
    lists.AppendLine(TListId::Memories, "Bad\xff=0705000020");
    EXPECT_EQ(names.Text(0), QByteArray("Bad\xff"));
    EXPECT_EQ(names.data(names.index(0), TLineListModel::BytesRole).toByteArray(), QByteArray("Bad\xff"));
    // The model has the single row 0; a row on either side of it gives empty bytes.
    EXPECT_EQ(names.Text(-1), QByteArray());
    EXPECT_EQ(names.Text(1), QByteArray());
}

TEST(LineListModel, RunOfLinesIsOneInsertionWhereverItGoes)
{
    struct Case {
        const char *what;
        int at;
        QByteArrayList after;
        int first;
    };
    const Case cases[] = {
        {"before the first", 0, {"X=1", "Y=2", "A=1", "B=2"}, 0},
        {"in the middle", 1, {"A=1", "X=1", "Y=2", "B=2"}, 1},
        {"outside: appended", 9, {"A=1", "B=2", "X=1", "Y=2"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TPanelLists lists;
        TLineListModel &model = lists.Model(TListId::Memories);
        lists.ResetList(TListId::Memories, LineList({"A=1", "B=2"}));
        // Attached after the reset, so the spies count nothing but the insertion under test.
        QAbstractItemModelTester check(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &TLineListModel::Changed);
        EXPECT_EQ(model.InsertLines(c.at, {"X=1", "Y=2"}), c.first);
        EXPECT_EQ(model.Lines().lines(), c.after);
        // The next lines index the first signal, so a missing one has to end the test here. Its
        // arguments are parent, first and last row: a run of two appended to two lines gives 2 and
        // 3.
        ASSERT_EQ(inserted.size(), 1);
        EXPECT_EQ(inserted[0][1].toInt(), c.first);
        EXPECT_EQ(inserted[0][2].toInt(), c.first + 1);
        EXPECT_EQ(changed.size(), 1);
        model.InsertLines(0, {}); // nothing: no change told
        EXPECT_EQ(inserted.size(), 1);
        EXPECT_EQ(changed.size(), 1);
    }
}

} // namespace
