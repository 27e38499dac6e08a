// SPDX-License-Identifier: GPL-3.0-or-later
// qtx57-trcv's reading of link records and the rigctld commands it makes.
#include "tools/TrcvRecord.h"

#include <gtest/gtest.h>

namespace {

// Checks how a link record's bytes become a dial tuning, which malformed data is refused, and what
// rigctld commands and log line come out. The tests compare function results with literal tables,
// so they need no link and no running rigctld. Decoding gives a tuning or nothing, and a tuning is
// what the command builder takes, while the log line is made straight from the raw bytes and their
// identifier.
TEST(TrcvRecordTest, FramesReadBackAsTheDialTuning)
{
    struct Row {
        QByteArray data;
        TrcvTuning tuning;
    };
    // Seven frequency digits come lowest first in units of 10 Hz, then bandwidth, then mode. In
    // 058407020, 0584070 reversed is 0704850, so F is 7048500 Hz, and mode 0 adds 1500 to give
    // 7050000.
    const Row rows[] = {
        {QByteArray("058407020\0", 10), {7050000, 0, 2}},  // LSB: F + 1500
        {QByteArray("051024121\0", 10), {14200000, 1, 2}}, // USB: F - 1500
        {QByteArray("005253012\0", 10), {3525000, 2, 1}},
        {QByteArray("000000345\0", 10), {30000000, 5, 4}},
        {QByteArray("058000000\0", 10), {10000, 0, 0}},
        {QByteArray("000939033"), {9390000, 3, 3}}, // the zero may be missing
        {QByteArray("999999914\0", 10), {99999990, 4, 1}},
    };
    for (const Row &row : rows) {
        const auto tuning = DecodeTuningRecord(row.data);
        ASSERT_TRUE(tuning.has_value()) << row.data.constData();
        EXPECT_EQ(*tuning, row.tuning) << row.data.constData();
    }
}

TEST(TrcvRecordTest, DataThatIsNoFrameIsRefused)
{
    // Length alone does not decide: eight digits and a zero make nine bytes, as long as a good
    // frame without its zero, but the ninth byte is no digit.
    for (const QByteArray &data : {QByteArray(), QByteArray("\0", 1), QByteArray("05840702\0", 9),
             QByteArray("0584070200\0", 11), QByteArray("05840702x\0", 10), QByteArray(" 58407020\0", 10),
             QByteArray("058407050\0", 10) /* bandwidth 5 */, QByteArray("058407026\0", 10) /* mode 6 */,
             QByteArray("058407020\0\0", 11), QByteArray("05840\0020\0", 10)})
        EXPECT_FALSE(DecodeTuningRecord(data).has_value()) << data.toHex().constData();
}

TEST(TrcvRecordTest, RigctldCommandsCarryDialModeAndPassband)
{
    struct Row {
        int mode;
        int bandwidth;
        QByteArray commands;
    };
    // The frequency is already the dial's, so LSB and USB send the same F line. Bandwidth alone
    // picks the passband: index 2 gives 3000 for CW and FAX alike.
    const Row rows[] = {
        {0, 0, "F 7050000\nM LSB 300\n"},
        {1, 1, "F 7050000\nM USB 1000\n"},
        {2, 2, "F 7050000\nM CW 3000\n"},
        {3, 3, "F 7050000\nM AM 6000\n"},
        {4, 4, "F 7050000\nM RTTY 12000\n"},
        {5, 2, "F 7050000\nM FAX 3000\n"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RigctldCommands({7050000, row.mode, row.bandwidth}), row.commands) << row.mode;
}

TEST(TrcvRecordTest, PrintedLineShowsTheRecordAndEscapesWhatIsNotPrintable)
{
    const QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9, 10));
    // The closing zero counts in the 10 bytes but is not shown between the quotes.
    EXPECT_EQ(DescribeRecord(time, 99, 570, QByteArray("058407020\0", 10)),
        QStringLiteral("2024-05-06T07:08:09.010 sender=99 dwData=570 data=\"058407020\" (10 bytes) "
                       "dial=7050000 Hz mode=LSB bandwidth=3KHz"));
    EXPECT_EQ(DescribeRecord(time, 1, 570, QByteArray("\x1b[2J\\\n\"", 7)),
        QStringLiteral("2024-05-06T07:08:09.010 sender=1 dwData=570 data=\"\\x1b[2J\\x5c\\x0a\\x22\" (7 bytes) "
                       "not a tuning frame"));
    // A frame under another identifier is not a tuning record.
    EXPECT_TRUE(DescribeRecord(time, 1, 571, QByteArray("058407020\0", 10)).endsWith(u"not a tuning frame"));
    const QString longLine = DescribeRecord(time, 1, 570, QByteArray(1000, 'a'));
    EXPECT_TRUE(longLine.contains(QString(64, u'a') + QStringLiteral("...\" (1000 bytes)"))) << qPrintable(longLine);
}

} // namespace
