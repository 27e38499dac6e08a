// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/Windows1252.h"

#include <array>

namespace windows1252 {

namespace {

// 0x80 ... 0x9F; 0xFFFD where the code page defines nothing.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

} // namespace

QString toUnicode(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, as no table entry needs a surrogate pair, so the
    // length is known beforehand.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Plain char may be signed; without the cast 0x80 could be negative and miss the range
        // test. As 128 it picks entry 0, U+20AC.
        const uchar b = uchar(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return text;
}

} // namespace windows1252
