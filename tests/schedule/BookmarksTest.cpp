// SPDX-License-Identifier: GPL-3.0-or-later
// The bookmarks.csv memory list: the tag table and comments passed over,
// each modulation, the nearest filter, the FSK and FAX tags, bad lines, the
// written form and a round trip.
#include "schedule/Bookmarks.h"
#include "common/Receiver.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Checks the bookmark reader and writer against in-memory text, with no file on disk. Reading
// turns each row into a record of name, hertz, mode code and filter code, with the line it came
// from, and puts rows it cannot use in a second list with a reason. The expected values fix the
// codes: modes 0 to 5 are LSB, USB, CW, AM, FSK and FAX, and filters 0 to 4 run from narrow to
// wide. The last test feeds the writer's output back to the reader, so a change to either side
// must keep both in step.
const QByteArray kFile = "# Tag name          ;  color\n"
                         "Untagged            ; #c0c0c0\n"
                         "Utility             ; #ff0000\n"
                         "\n"
                         "# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n"
                         "      594000; NHK 1                    ; AM                  ;      10000; Untagged\n"
                         "     6055000; Nikkei                   ; AM-Sync             ;       9000; Untagged\n"
                         "     7100000; Ham 40m                  ; LSB                 ;       2700; Untagged\n"
                         "    14230000; SSTV                     ; USB                 ;       2800; Untagged\n"
                         "    10100000; Beacon                   ; CW-U                ;        500; Untagged\n"
                         "     7020000; Morse                    ; CW-L                ;        650; Untagged\n"
                         "    29600000; FM calling               ; Narrow FM           ;      10000; Untagged\n"
                         "    10100800; DWD RTTY                 ; USB                 ;        400; Utility,FSK\n"
                         "     3855000; DWD fax                  ; LSB                 ;       2000; FAX\n"
                         "     9500000; Wide AM tagged FSK       ; AM                  ;      12000; FSK\n"
                         "    88100000; Broadcast                ; WFM (stereo)        ;     160000; Untagged\n";

// CW-U and CW-L both become mode 2, and AM-Sync becomes plain AM. The FSK tag turns a USB row into
// mode 4 even as the second of two tags, and FAX turns an LSB row into mode 5, but an AM row
// tagged FSK stays AM.
TEST(Bookmarks, EachModulationAndTheTags)
{
    const TMemoryFileRead read = ReadBookmarks(kFile);
    const QList<TReadRecord> expected{
        {6, {"NHK 1", 594000, 3, 4}},         {7, {"Nikkei", 6055000, 3, 4}},    {8, {"Ham 40m", 7100000, 0, 2}},
        {9, {"SSTV", 14230000, 1, 2}},        {10, {"Beacon", 10100000, 2, 0}},  {11, {"Morse", 7020000, 2, 1}},
        {13, {"DWD RTTY", 10100800, 4, 0}},   {14, {"DWD fax", 3855000, 5, 2}},  {15, {"Wide AM tagged FSK", 9500000, 3, 4}},
    };
    ASSERT_EQ(read.Records.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read.Records[i].Line, expected[i].Line) << i;
        EXPECT_EQ(read.Records[i].Record, expected[i].Record) << i;
    }
    // Just the two FM rows are bad: the two-field rows of the tag table are passed over without a
    // report.
    ASSERT_EQ(read.Bad.size(), 2);
    EXPECT_EQ(read.Bad[0].Line, 12);
    EXPECT_TRUE(read.Bad[0].Reason.contains(QStringLiteral("Narrow FM")));
    EXPECT_EQ(read.Bad[1].Line, 16);
    EXPECT_TRUE(read.Bad[1].Reason.contains(QStringLiteral("WFM (stereo)")));
}

TEST(Bookmarks, BandwidthGoesToTheNearestFilterTheWiderOnATie)
{
    // The steps lie halfway between neighbouring filters: 650 is as far from 300 as from 1000 and
    // goes to code 1, the wider. The extreme values matter because the distance from INT64_MIN to
    // 300 does not fit in an int64_t, so a plain subtraction would overflow.
    const std::pair<int64_t, int> cases[] = {
        {-5, 0},  {0, 0},    {300, 0},  {649, 0},  {650, 1},   {1000, 1},  {1999, 1},  {2000, 2},
        {2700, 2}, {4499, 2}, {4500, 3}, {6000, 3}, {8999, 3},  {9000, 4},  {12000, 4}, {200000, 4},
        {INT64_MIN, 0}, {INT64_MIN + 1, 0}, {INT64_MAX, 4},
    };
    for (const auto &[hertz, code] : cases)
        EXPECT_EQ(receiver::NearestBandwidth(hertz), code) << hertz;
}

// A width no filter could mean is the row's reason for being left out; the
// rows beside it are read.
TEST(Bookmarks, WidthsOutsideTheReceiversRangeAreRefusedWithTheRow)
{
    // The accepted range is 1 to 1000000 with both ends included. The first width is the smallest
    // int64_t: it parses as a number and is refused for its size.
    const TMemoryFileRead read = ReadBookmarks("7100000; Low ; LSB ; -9223372036854775808 ; x\n"
                                               "7100000; Zero ; LSB ; 0 ; x\n"
                                               "7100000; Wide ; AM ; 1000001 ; x\n"
                                               "7100000; Widest ; AM ; 1000000 ; x\n"
                                               "7100000; Narrowest ; CW ; 1 ; x\n");
    ASSERT_EQ(read.Records.size(), 2);
    EXPECT_EQ(read.Records[0].Record, (TMemoryRecord{"Widest", 7100000, 3, 4}));
    EXPECT_EQ(read.Records[1].Record, (TMemoryRecord{"Narrowest", 7100000, 2, 0}));
    ASSERT_EQ(read.Bad.size(), 3);
    const struct {
        int line;
        const char *width;
    } bad[] = {{1, "-9223372036854775808"}, {2, "0"}, {3, "1000001"}};
    // The reason has to quote both the refused width and the upper limit, so a user can see what
    // to change.
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_EQ(read.Bad[i].Line, bad[i].line);
        EXPECT_TRUE(read.Bad[i].Reason.contains(QLatin1String(bad[i].width))) << read.Bad[i].Reason.toStdString();
        EXPECT_TRUE(read.Bad[i].Reason.contains(QLatin1String("1000000"))) << read.Bad[i].Reason.toStdString();
    }
}

TEST(Bookmarks, FourFieldsWithoutTagsAndNamesWithSemicolons)
{
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // after it, and the frequency starts with digits. The reader must drop the mark, or the first
    // frequency would not parse.
    const TMemoryFileRead read = ReadBookmarks("\xEF\xBB\xBF"
                                               "594000; NHK ; AM ; 10000\r\n"
                                               "7100000; Net; Monday; evening ; LSB ; 2700 ; Untagged\r\n");
    EXPECT_TRUE(read.Bad.isEmpty());
    ASSERT_EQ(read.Records.size(), 2);
    EXPECT_EQ(read.Records[0].Record, (TMemoryRecord{"NHK", 594000, 3, 4}));
    // Of the seven fields the first is the frequency and the last three are modulation, width and
    // tags. What lies between is the name, its parts trimmed and joined again with a bare
    // semicolon.
    EXPECT_EQ(read.Records[1].Record, (TMemoryRecord{"Net;Monday;evening", 7100000, 0, 2}));
    EXPECT_EQ(read.Records[1].Line, 2);
}

TEST(Bookmarks, BadLinesAreToldWithTheirReason)
{
    const TMemoryFileRead read = ReadBookmarks("7.1e6; Float ; LSB ; 2700; Untagged\n"
                                               "7100000; Wide ; LSB ; wide; Untagged\n"
                                               "7100000; Short ; LSB\n"
                                               "just some words\n");
    EXPECT_TRUE(read.Records.isEmpty());
    // The first two reasons quote the text that is no whole number. The last two rows, with three
    // fields and one, share a reason about the fields.
    const QString expected[] = {"7.1e6", "wide", QStringLiteral("項目"), QStringLiteral("項目")};
    ASSERT_EQ(read.Bad.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.Bad[i].Line, int(i + 1));
        EXPECT_TRUE(read.Bad[i].Reason.contains(expected[i])) << read.Bad[i].Reason.toStdString();
    }
}

TEST(Bookmarks, WritesTheTagTableHeaderAndPaddedEntries)
{
    // A semicolon in a name is written as a comma, since it would otherwise split the field. Mode
    // 4 has no modulation of its own and is written as USB with the FSK tag, which also adds FSK
    // to the tag table.
    const QByteArray written = WriteBookmarks({{"NHK 1", 594000, 3, 3}, {"RTTY; DWD", 10100800, 4, 0}, {"Beacon", 10100000, 2, 1}});
    EXPECT_EQ(written, QByteArray("# Tag name          ;  color\n"
                                  "Untagged            ; #c0c0c0\n"
                                  "FSK                 ; #c0c0c0\n"
                                  "\n"
                                  "# Frequency ; Name ; Modulation ; Bandwidth ; Tags\n"
                                  "      594000; NHK 1                    ; AM                  ;       6000; Untagged\n"
                                  "    10100800; RTTY, DWD                ; USB                 ;        300; FSK\n"
                                  "    10100000; Beacon                   ; CW-U                ;       1000; Untagged\n"));
}

TEST(Bookmarks, WhatIsWrittenReadsBackTheSame)
{
    // All 30 pairs of mode and filter are covered. Each gets its own frequency, from 1000000 to
    // 1000054, and the names hold a non-ASCII character to check the encoding both ways.
    QList<TMemoryRecord> records;
    for (int mode = 0; mode < 6; ++mode)
        for (int bandwidth = 0; bandwidth < 5; ++bandwidth)
            records.append({QStringLiteral("局 %1-%2").arg(mode).arg(bandwidth), 1000000 + mode * 10 + bandwidth, mode,
                            bandwidth});
    const TMemoryFileRead read = ReadBookmarks(WriteBookmarks(records));
    EXPECT_TRUE(read.Bad.isEmpty());
    ASSERT_EQ(read.Records.size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        EXPECT_EQ(read.Records[i].Record, records[i]) << i;
}

} // namespace
