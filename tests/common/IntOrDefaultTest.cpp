// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/IntOrDefault.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t D = -77; // a default no case produces by itself

TEST(IntOrDefault, ReadsTheNumberOrGivesTheDefault)
{
    struct Case { const char *text; int32_t expected; };
    const Case cases[] = {
        // decimal
        {"0", 0}, {"42", 42}, {"007", 7}, {"+42", 42}, {"-42", -42}, {"   42", 42}, {"  -8", -8},
        {"0000000000000000001", 1},
        // hexadecimal after each prefix, with a sign
        {"$1F", 31}, {"x1f", 31}, {"X1F", 31}, {"0x1F", 31}, {"0XaB", 171}, {"-$10", -16},
        {"+0x10", 16}, {" $7FFFFFFF", INT32_MAX}, {"-$80000000", INT32_MIN}, {"$00000000000A", 10},
        // the signed 32-bit range and one beyond
        {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"2147483648", D}, {"-2147483649", D}, {"$80000000", D}, {"$FFFFFFFF", D},
        {"99999999999999999999", D},
        // no number
        {"", D}, {" ", D}, {"+", D}, {"-", D}, {"$", D}, {"0x", D}, {"+0x", D}, {"-$", D}, {"x", D},
        // something other than the number
        {"12 ", D}, {"1 2", D}, {"- 5", D}, {"+-5", D}, {"--5", D}, {"\t5", D}, {"5\r", D},
        {"12abc", D}, {"abc", D}, {"1.5", D}, {"1e3", D}, {"$1G", D}, {"0x-1", D}, {"$ 1", D},
        {"0b101", D}, {"１２", D},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntOrDefault(c.text, D), c.expected) << '"' << c.text << '"';
}

TEST(IntOrDefault, StopsAtTheViewsEnd)
{
    const char text[] = "123456";
    EXPECT_EQ(IntOrDefault(QByteArrayView(text, 3), D), 123);
    EXPECT_EQ(IntOrDefault(QByteArrayView("12\0" "3", 4), D), D); // a NUL is not a digit
}

} // namespace
