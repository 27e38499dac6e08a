// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorTestSupport.h"

#include "channels/RowList.h"

#include <gtest/gtest.h>

namespace {

// A row list shows either the name part of each stored line or the whole item, depending on how it
// is constructed. Texts, Text and Find work on that shown part.
TEST(RowList, RowsOfLinesShowTheNamesAndFindByNameIgnoringCase)
{
    TRowList rows(TRowList::TShown::LineName);
    // The name ends at the first equals sign, so Def=a=b shows Def.
    rows.Reset({"abc=0705000020", "=0100000020", "Def=a=b", "plain", ""});
    EXPECT_EQ(rows.Texts(), Lines({"abc", "", "Def", "", ""}));
    EXPECT_EQ(rows.Text(2), QByteArray("Def"));
    EXPECT_EQ(rows.TextView(0).toByteArray(), QByteArray("abc"));
    EXPECT_EQ(rows.Find("DEF"), 2);
    EXPECT_EQ(rows.Find("0705000020"), -1) << "a value is no name";
    EXPECT_EQ(rows.Find("plain"), -1) << "a line without = has an empty name";

    rows.Replace(0, "xyz=1");
    rows.Insert(1, "New=2");
    EXPECT_EQ(rows.Texts(), Lines({"xyz", "New", "", "Def", "", ""}));
}

TEST(RowList, RowsOfLinesShareTheOwnersLines)
{
    const Lines lines = {"a=1", "b=2"};
    TRowList rows(TRowList::TShown::LineName);
    rows.Reset(lines);
    // Comparing addresses proves that Reset copied no text; equal content would not show it.
    EXPECT_EQ(rows.TextView(1).data(), lines.at(1).constData()) << "a name is a view into the owner's line";
}

TEST(RowList, RowsOfItemsShowTheWholeItem)
{
    TRowList rows;
    rows.Reset({"001:A", "a=1"});
    EXPECT_EQ(rows.Texts(), Lines({"001:A", "a=1"}));
    // In this mode the value belongs to the shown text and is matched too.
    EXPECT_EQ(rows.Find("A=1"), 1);
}

} // namespace
