// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ReceiverEmulator.h"
#include "tools/TrafficLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ExchangeCase {
    const char *name;
    // Number of the first query that gets an answer, counted across chunks: with 3, four single Q
    // give "CC". 0 leaves them all unanswered.
    int handshakeAfter;
    // One feed() call per chunk, so a frame cut in pieces tests what the emulator keeps between
    // calls.
    std::vector<QByteArray> chunks;
    QByteArray answer;   // everything answered, in order
    QByteArray frame;    // tuning afterwards
};

// gtest finds this by argument-dependent lookup and shows the case name instead of a dump of the
// struct.
void PrintTo(const ExchangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReceiverExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ReceiverExchange, AnswersAndTuning)
{
    const ExchangeCase &c = GetParam();
    ReceiverEmulator receiver;
    receiver.setHandshakeAfter(c.handshakeAfter);
    QByteArray answer;
    for (const QByteArray &chunk : c.chunks)
        answer += receiver.feed(chunk);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(receiver.frame(), c.frame);
}

// The frame a new emulator holds; a case that ends with it shows that nothing sent was taken as a
// tuning.
const QByteArray Default = "058407020";
const QByteArray Usb = "051024121";

// A frame counts only as exactly nine digits closed by a carriage return. In "0510Q24121\rR" the Q
// is answered with C and discards 0510; the 24121 left is five digits, so the return sets nothing
// and R reports the default.
INSTANTIATE_TEST_SUITE_P(Table, ReceiverExchange, ::testing::Values(
    ExchangeCase{"QueryAnswered", 1, {"Q"}, "C", Default},
    ExchangeCase{"QueryFromThirdOn", 3, {"Q", "Q", "Q", "Q"}, "CC", Default},
    ExchangeCase{"QueriesInOneChunk", 2, {"QQQ"}, "CC", Default},
    ExchangeCase{"NoHandshake", 0, {"Q", "QQ"}, "", Default},
    ExchangeCase{"StatusLine", 1, {"R"}, Default + "\r", Default},
    ExchangeCase{"FrameThenStatusInOneSend", 1, {Usb + "\rR"}, Usb + "\r", Usb},
    ExchangeCase{"FrameSplitOverChunks", 1, {"05", "1024", "121", "\r", "R"}, Usb + "\r", Usb},
    ExchangeCase{"FrameWithoutCrNotTaken", 1, {Usb, "R"}, Default + "\r", Default},
    ExchangeCase{"TenDigitsIgnored", 1, {"0510241210\rR"}, Default + "\r", Default},
    ExchangeCase{"EightDigitsIgnored", 1, {"05102412\rR"}, Default + "\r", Default},
    ExchangeCase{"GarbageInsideFrameIgnored", 1, {"0510x24121\rR"}, Default + "\r", Default},
    ExchangeCase{"GarbageBeforeFrameDropped", 1, {"\n\xff" "051024121\rR"}, Usb + "\r", Usb},
    ExchangeCase{"QueryInsideFrameAnsweredFrameLost", 1, {"0510Q24121\rR"}, "C" + Default + "\r", Default},
    ExchangeCase{"GarbageOnly", 1, {QByteArray("\0\n zq\x80\xff", 7), "\r\r"}, "", Default},
    ExchangeCase{"LongDigitFloodThenFrame", 1, {QByteArray(100000, '7'), "\r", Usb + "\rR"}, Usb + "\r", Usb}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReceiverEmulator, SetFrameRefusesInvalidFrames)
{
    ReceiverEmulator receiver;
    for (const char *bad : {"", "05840702", "0584070200", "05840702x", " 58407020"})
        EXPECT_FALSE(receiver.setFrame(bad)) << bad;
    // A refused frame must leave the previous tuning in place.
    EXPECT_EQ(receiver.frame(), Default);
    EXPECT_TRUE(receiver.setFrame("000000345"));
    EXPECT_EQ(receiver.feed("R"), "000000345\r");
}

TEST(TrafficLog, EscapeBytesKeepsLinesPrintable)
{
    // The backslash itself is doubled, so an escaped byte can't be confused with the same
    // characters in the input. The explicit length 5 keeps the array from ending at its leading
    // zero byte.
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"058407020\r", "058407020\\r"},
        {"a\\b\n", "a\\\\b\\n"},
        {QByteArray("\0\x1f\x7f\x80\xff", 5), "\\x00\\x1F\\x7F\\x80\\xFF"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EscapeBytes(c.in), c.out) << c.in.toHex().constData();
}

} // namespace
