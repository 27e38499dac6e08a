// SPDX-License-Identifier: GPL-3.0-or-later
// What an import makes of the records read: names made storable, the range,
// duplicates in the list and in the file, blank names numbered, every row
// accounted for once, and the one message.
#include "schedule/MemoryImport.h"

#include "common/Cp932.h"

#include <gtest/gtest.h>

namespace {

// Checks the planning step between reader and list, with no file involved. PlanMemoryImport takes
// the present memory lines and a hand-built TMemoryFileRead and sorts each record into lines to
// append, out-of-range rows or duplicates, noting changed names beside them; ImportMessage turns
// such a plan into text. Stored lines are cp932 bytes, so Sjis converts the expected names that
// are not ASCII. It dereferences the conversion unchecked and must be given text that cp932 can
// hold.
QByteArray Sjis(const QString &text)
{
    return *cp932::fromUnicode(text);
}

TEST(MemoryImport, EachRowIsTakenRenamedOrToldOnce)
{
    // The "005" entry matters for the blank names: numbering goes on after it with 006 and 007.
    const LineList memories(QList<QByteArray>{"NHK 1=0059400033", "005=0710000020", Sjis(QStringLiteral("ラジオ日本=0392500033"))});
    TMemoryFileRead read;
    // The frequency limits are tried on both sides: 10000 and 30000000 are taken, 9999 and
    // 30000001 are not.
    read.Records = {
        {2, {"Nikkei", 6055000, 3, 3}},
        {3, {"Low", 9999, 3, 3}},
        {4, {"Lowest", 10000, 3, 3}},
        {5, {"Highest", 30000000, 1, 2}},
        {6, {"High", 30000001, 1, 2}},
        {7, {"nhk 1", 594000, 3, 3}},                      // in the list, letter case aside
        {8, {QStringLiteral("ラジオ日本"), 3925000, 3, 3}}, // in the list
        {9, {"Nikkei", 9595000, 3, 3}},                    // earlier in the file
        {10, {QStringLiteral("Radio Télé"), 9750000, 3, 3}},
        {11, {"A=B", 9760000, 3, 3}},
        {12, {"two\r\nlines", 9770000, 3, 3}},
        {13, {"", 9780000, 2, 1}},
        {14, {"  ", 9790000, 2, 1}},
        {15, {QStringLiteral("Radio Tèlè"), 9800000, 3, 3}},   // "Radio T?l?" once made storable
        {16, {QStringLiteral("📻 Radio"), 9765000, 3, 3}},      // one character, two UTF-16 units
        {17, {QStringLiteral("ＮＨＫ　１"), 594000, 3, 3}},      // another name: full width
        {18, {QStringLiteral("〜wave〜"), 9810000, 3, 3}},      // cp932 holds the wave dash as it is typed
    };
    read.Bad = {{19, "bad"}};
    const TImportPlan plan = PlanMemoryImport(memories, read);

    // Lines keep the order of the file. "=" parts name and setting in a stored line, so inside a
    // name it becomes the full-width form. CR LF turns into a single space, and a character
    // outside cp932 into one "?", even where it takes two UTF-16 units.
    EXPECT_EQ(plan.Lines, (QList<QByteArray>{
                              "Nikkei=0605500033",
                              "Lowest=0001000033",
                              "Highest=3000000021",
                              "Radio T?l?=0975000033",
                              Sjis(QStringLiteral("A＝B=0976000033")),
                              "two lines=0977000033",
                              "006=0978000012",
                              "007=0979000012",
                              "? Radio=0976500033",
                              Sjis(QStringLiteral("ＮＨＫ　１=0059400033")),
                              Sjis(QStringLiteral("〜wave〜=0981000033")),
                          }));
    ASSERT_EQ(plan.Renamed.size(), 4);
    EXPECT_EQ(plan.Renamed[0].Line, 10);
    EXPECT_EQ(plan.Renamed[0].From, QStringLiteral("Radio Télé"));
    EXPECT_EQ(plan.Renamed[0].To, QStringLiteral("Radio T?l?"));
    EXPECT_EQ(plan.Renamed[1].To, QStringLiteral("A＝B"));
    EXPECT_EQ(plan.Renamed[2].To, QStringLiteral("two lines"));
    EXPECT_EQ(plan.Renamed[3].Line, 16);
    EXPECT_EQ(plan.Renamed[3].To, QStringLiteral("? Radio"));
    ASSERT_EQ(plan.OutOfRange.size(), 2);
    EXPECT_EQ(plan.OutOfRange[0].Line, 3);
    EXPECT_EQ(plan.OutOfRange[1].Line, 6);
    ASSERT_EQ(plan.Duplicates.size(), 4);
    const int duplicateLines[] = {7, 8, 9, 15};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plan.Duplicates[i].Line, duplicateLines[i]);
    EXPECT_EQ(plan.Duplicates[3].Name, QStringLiteral("Radio T?l?"));
    ASSERT_EQ(plan.Bad.size(), 1);
    // 11 lines, 2 out of range and 4 duplicates make up the 17 records. Renamed is left out of the
    // sum because its rows are among the lines already.
    EXPECT_EQ(plan.Lines.size() + plan.OutOfRange.size() + plan.Duplicates.size(), read.Records.size());
}

TEST(MemoryImport, OneMessageListsEveryKind)
{
    // Filled by hand, since ImportMessage only formats what the plan holds. Of Lines just the
    // count reaches the text.
    TImportPlan plan;
    plan.Lines = {"a=0059400033", "b=0059400033"};
    plan.Renamed = {{4, QStringLiteral("☆"), "?"}};
    plan.OutOfRange = {{5, "FM", 80000000}};
    plan.Duplicates = {{6, "NHK", 594000}, {7, "nhk", 594000}};
    plan.Bad = {{8, QStringLiteral("モード「AM」はありません")}};
    // The sections come in a fixed order, each with its own count and a blank line before it, and
    // the text ends without a line break.
    EXPECT_EQ(ImportMessage(plan), QStringLiteral("メモリーを 2 件読み込みました。\n\n"
                                                  "名前を変えて読み込みました (Shift-JIS にない文字は「?」) (1 件):\n"
                                                  "  4 行目: ☆ → ?\n\n"
                                                  "周波数が 10 kHz～30 MHz の外にあるため読み込みませんでした (1 件):\n"
                                                  "  5 行目: FM (80000000 Hz)\n\n"
                                                  "同じ名前のメモリーがあるため読み込みませんでした (2 件):\n"
                                                  "  6 行目: NHK (594000 Hz)\n"
                                                  "  7 行目: nhk (594000 Hz)\n\n"
                                                  "読めない行がありました (1 件):\n"
                                                  "  8 行目: モード「AM」はありません"));
    // Kinds without rows leave out their heading as well.
    EXPECT_EQ(ImportMessage(TImportPlan{}), QStringLiteral("メモリーを 0 件読み込みました。"));
}

} // namespace
