// SPDX-License-Identifier: GPL-3.0-or-later
// The list model over a core list: every change of the list, whoever makes
// it, reaches a view row by row, and the model stays consistent throughout.
#include "core/LineListModel.h"
#include "common/Cp932.h"
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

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
    TLineListModel names(lists, TListId::Memories, TLineListModel::TShown::Names);
    TLineListModel rows(lists, TListId::Groups, TLineListModel::TShown::WholeLines);
    QAbstractItemModelTester checkNames(&names, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester checkRows(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy groupsReset(&rows, &QAbstractItemModel::modelReset);

    lists.ResetList(TListId::Memories, LineList({"A=1", "B=2", "C=3"}));
    lists.ResetList(TListId::Groups, LineList({"001:VOLMET"}));
    EXPECT_EQ(groupsReset.count(), 1);
    lists.InsertLine(TListId::Memories, 1, "N=4");
    lists.AppendLine(TListId::Memories, "noequals");
    lists.RemoveLine(TListId::Memories, 0);
    lists.SetLineValue(TListId::Memories, 0, "9");
    lists.ReplaceLine(TListId::Memories, 1, "b=2");
    lists.MoveLine(TListId::Memories, 0, 99); // to the end
    lists.MoveLine(TListId::Memories, 3, 0);
    lists.RemoveLine(TListId::Memories, 7); // outside: nothing
    EXPECT_EQ(lists.Memories().lines(), (QByteArrayList{"N=9", "b=2", "C=3", "noequals"}));
    EXPECT_EQ(Shown(names), (QStringList{"N", "b", "C", ""}));
    EXPECT_EQ(Shown(rows), QStringList{"001:VOLMET"});
    EXPECT_EQ(groupsReset.count(), 1);
}

TEST(LineListModel, TextIsTheBytesOfTheShownPart)
{
    TPanelLists lists;
    TLineListModel names(lists, TListId::Memories, TLineListModel::TShown::Names);
    lists.AppendLine(TListId::Memories, "Bad\xff=0705000020");
    EXPECT_EQ(names.Text(0), QByteArray("Bad\xff"));
    EXPECT_EQ(names.data(names.index(0), TLineListModel::BytesRole).toByteArray(), QByteArray("Bad\xff"));
    EXPECT_EQ(names.Text(-1), QByteArray());
    EXPECT_EQ(names.Text(1), QByteArray());
}

} // namespace
