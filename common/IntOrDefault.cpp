// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/IntOrDefault.h"

#include <limits>

namespace {

int digitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // Rejects hex letters in a decimal number: b is 11, not below 10. The -1 of a character that
    // is no digit passes through unchanged.
    return v < base ? v : -1;
}

// Length of a hex prefix at the start of text, or 0.
qsizetype hexPrefixLength(QByteArrayView text)
{
    if (text.startsWith("0x") || text.startsWith("0X"))
        return 2;
    if (text.startsWith('$') || text.startsWith('x') || text.startsWith('X'))
        return 1;
    return 0;
}

} // namespace

int32_t IntOrDefault(QByteArrayView text, int32_t defaultValue)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // The prefix is looked for after the sign, so "-$10" gives -16. A leading 0 alone is no
    // prefix: "012" is 12.
    const qsizetype prefix = hexPrefixLength(text.sliced(pos));
    const int base = prefix ? 16 : 10;
    pos += prefix;
    // Also catches a bare sign or a bare prefix.
    if (pos >= text.size())
        return defaultValue; // no digits

    // The magnitude may reach 2^31 for the negative end of the range.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int d = digitValue(text[pos], base);
        if (d < 0)
            return defaultValue;
        magnitude = magnitude * base + d;
        // Tested after each digit, so the 64-bit sum cannot overflow however long the text is.
        // "$FFFFFFFF" is refused here rather than read as -1.
        if (magnitude > limit)
            return defaultValue;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Only +2147483648 is caught here; the same magnitude with a minus sign is the lowest valid
    // value.
    if (value > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return int32_t(value);
}
