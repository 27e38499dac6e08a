// SPDX-License-Identifier: GPL-3.0-or-later
// One key table read and written: each kind of value, the defaults kept for
// what the file lacks or cannot convert, and the table's order on writing.
#include "common/IniKeys.h"

#include <gtest/gtest.h>

namespace {

struct TSample {
    int32_t Count = 7;
    QByteArray Name = "none";
    bool Flag = true;
    int32_t Other = -1;
};

constexpr TIniKey<TSample> kKeys[] = {
    {"A", "Count", &TSample::Count},
    {"A", "Name", &TSample::Name},
    {"B", "Flag", &TSample::Flag},
    {"A", "Other", &TSample::Other},
};

TEST(IniKeys, ReadKeepsTheDefaultsOfWhatIsMissingOrBad)
{
    IniFile file;
    file.setText("[a]\r\ncount=12x\r\nNAME=\"two words \"\r\n[B]\r\nFlag=0\r\n");
    TSample s;
    ReadIniKeys<TSample>(file, kKeys, s);
    EXPECT_EQ(s.Count, 7); // not an integer
    EXPECT_EQ(s.Name, "two words ");
    EXPECT_FALSE(s.Flag);
    EXPECT_EQ(s.Other, -1); // missing
}

TEST(IniKeys, WritesInTableOrderAndReadsBack)
{
    IniFile file;
    const TSample written{-40, "x=y", false, 30'000'000};
    WriteIniKeys<TSample>(file, kKeys, written);
    EXPECT_EQ(file.toText(), "[A]\r\nCount=-40\r\nName=x=y\r\nOther=30000000\r\n\r\n[B]\r\nFlag=0\r\n");
    TSample read;
    ReadIniKeys<TSample>(file, kKeys, read);
    EXPECT_EQ(read.Count, written.Count);
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.Flag, written.Flag);
    EXPECT_EQ(read.Other, written.Other);
}

} // namespace
