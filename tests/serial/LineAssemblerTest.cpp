// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/LineAssembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds received chunks to a LineAssembler and checks which lines it hands over and what text
// stays pending. Each table row runs on a fresh assembler: its receipts go in one by one through
// feedAll, then lines and pending are compared. A separate test floods one assembler with text
// that has no CR and checks that the pending text stays bounded and the next line still arrives.
struct AssemblyCase {
    const char *name;
    std::vector<QByteArray> receipts;
    std::vector<QByteArray> lines; // handed over, in order
    QByteArray pending;            // afterwards
};

void PrintTo(const AssemblyCase &c, std::ostream *os)
{
    *os << c.name;
}

// One receipt may yield several lines or none, so the callback appends to a single list across all
// receipts.
std::vector<QByteArray> feedAll(LineAssembler &assembler, const std::vector<QByteArray> &receipts)
{
    std::vector<QByteArray> lines;
    for (const QByteArray &receipt : receipts)
        assembler.feed(receipt, [&lines](const QByteArray &line) { lines.push_back(line); });
    return lines;
}

class LineAssembly : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(LineAssembly, LinesAndPending)
{
    const AssemblyCase &c = GetParam();
    LineAssembler assembler;
    EXPECT_EQ(feedAll(assembler, c.receipts), c.lines);
    EXPECT_EQ(assembler.pending(), c.pending);
}

// Twenty characters without a CR are still kept; the twenty-first discards them all. The CR itself
// does not count towards the limit.
const QByteArray Twenty(20, 'x');
const QByteArray TwentyOne(21, 'y');

// Lines keep their CR, while an answer "C" comes without one. A receipt that is just "C" counts as
// the answer even in mid-line: "12", "C", "3\r" gives "C" and then "123\r". The NUL rows pass a
// length because a plain literal would end at the first NUL, and the literal is split so that \0
// does not swallow the digits after it.
INSTANTIATE_TEST_SUITE_P(Table, LineAssembly, ::testing::Values(
    AssemblyCase{"LoneC", {"C"}, {"C"}, ""},
    AssemblyCase{"LoneCLeavesPendingAlone", {"12", "C", "3\r"}, {"C", "123\r"}, ""},
    // The answer is recognised wherever a line begins, also when answers
    // pile up in front of a status line (a stalled line catching up).
    AssemblyCase{"CBeforeDigitsIsTheAnswer", {"C12345"}, {"C"}, "12345"},
    AssemblyCase{"TwoAnswersAndAStatusLine", {"CC058407020\r"}, {"C", "C", "058407020\r"}, ""},
    AssemblyCase{"AnswerAfterALine", {"058407020\rC"}, {"058407020\r", "C"}, ""},
    AssemblyCase{"AnswerThenCr", {"C\r"}, {"C", "\r"}, ""},
    AssemblyCase{"CInsideALineStaysInIt", {"05C\r"}, {"05C\r"}, ""},
    AssemblyCase{"AnswerAfterADiscard", {TwentyOne + "C1\r"}, {"C", "1\r"}, ""},
    AssemblyCase{"FrameThenCrLater", {"058407020", "\r"}, {"058407020\r"}, ""},
    AssemblyCase{"FrameSplitOverReceipts", {"05", "840", "7020\r"}, {"058407020\r"}, ""},
    AssemblyCase{"TwoLinesAndARest", {"111\r222\r3"}, {"111\r", "222\r"}, "3"},
    AssemblyCase{"LoneCr", {"\r"}, {"\r"}, ""},
    AssemblyCase{"TwentyOneWithoutCrDiscarded", {TwentyOne}, {}, ""},
    AssemblyCase{"AfterDiscardFreshLine", {TwentyOne, "abc\r"}, {"abc\r"}, ""},
    AssemblyCase{"DiscardSplitOverReceipts", {Twenty, "z", "abc\r"}, {"abc\r"}, ""},
    AssemblyCase{"TwentyAndCrWhole", {Twenty + "\r"}, {Twenty + "\r"}, ""},
    AssemblyCase{"TwentyThenCrLater", {Twenty, "\r"}, {Twenty + "\r"}, ""},
    AssemblyCase{"NulsAreCharacters", {QByteArray("\0\0" "12\r", 5)}, {QByteArray("\0\0" "12\r", 5)}, ""},
    AssemblyCase{"OneNul", {QByteArray(1, '\0')}, {}, QByteArray(1, '\0')},
    AssemblyCase{"EmptyReceipt", {"", "7"}, {}, "7"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LineAssembler, FloodWithoutCrStaysBounded)
{
    LineAssembler assembler;
    int lines = 0;
    const QByteArray chunk(4096, '5');
    qsizetype fed = 0;
    for (int i = 0; i < 256; ++i) {
        assembler.feed(chunk, [&lines](const QByteArray &) { ++lines; });
        fed += chunk.size();
        // 4096 is 195 * 21 + 1, so each chunk leaves one character more than the last, and the
        // check meets every length from 0 to the limit.
        ASSERT_LE(assembler.pending().size(), LineAssembler::MaxPending);
    }
    EXPECT_EQ(lines, 0);
    // Every 21st byte empties the pending text.
    EXPECT_EQ(assembler.pending().size(), fed % (LineAssembler::MaxPending + 1));
    // And the next line comes through whole.
    std::vector<QByteArray> got = feedAll(assembler, {"\r058407020\r"});
    // Must stop here on a wrong count, since the lines below index both entries. The first is the
    // flood's remainder: 1048576 % 21 = 4, so "5555\r".
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], QByteArray(fed % (LineAssembler::MaxPending + 1), '5') + "\r");
    EXPECT_EQ(got[1], "058407020\r");
}

} // namespace
