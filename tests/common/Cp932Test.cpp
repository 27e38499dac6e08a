// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Cp932.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// These tests convert between Unicode text and code page 932 bytes in both directions. Encoding is
// strict and gives no value for text it cannot represent, with a second call naming the first
// offending character; decoding puts replacement characters in place of bad bytes and carries on.
// Comparison and use from several threads are covered last.
TEST(Cp932, RoundTripsJapaneseText)
{
    struct Case { const char16_t *text; QByteArray bytes; };
    const Case cases[] = {
        {u"ABC 123", "ABC 123"},
        {u"あ", "\x82\xA0"},
        {u"日本", "\x93\xFA\x96\x7B"},
        {u"ｱ", "\xB1"},                  // half-width katakana is one byte
        {u"メモリー編集", "\x83\x81\x83\x82\x83\x8A\x81\x5B\x95\xD2\x8F\x57"},
        {u"\\~", "\\~"},
        {u"①", "\x87\x40"},
        {u"", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(cp932::fromUnicode(text), c.bytes) << text.toStdString();
        EXPECT_EQ(cp932::toUnicode(c.bytes), text);
    }
}

TEST(Cp932, RefusesUnencodableCharacters)
{
    struct Case { const char16_t *text; const char16_t *first; };
    const Case cases[] = {
        {u"abc한글", u"한"},
        {u"x😀y", u"😀"}, // a surrogate pair is reported whole
        {u"日本€", u"€"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_FALSE(cp932::fromUnicode(text)) << text.toStdString();
        EXPECT_EQ(cp932::firstUnencodable(text), QString::fromUtf16(c.first));
    }
    EXPECT_EQ(cp932::firstUnencodable(QStringLiteral("日本語")), QString());
    // Half a surrogate pair is no character, but it is still reported as the offender.
    const QString lone(QChar(0xD800));
    EXPECT_FALSE(cp932::fromUnicode(lone));
    EXPECT_EQ(cp932::firstUnencodable(lone), lone);
}

TEST(Cp932, InvalidBytesDecodeAsReplacementWithoutLosingTheRest)
{
    const QChar bad = QChar::ReplacementCharacter;
    struct Case { QByteArray bytes; QString text; };
    // The literals are split after \xFF because a following b would be read as another hex digit.
    // A bad trail byte is not swallowed: after \x82 the space is kept.
    const Case cases[] = {
        {"a\xFF" "b", QString("a") + bad + "b"},
        {"\x82", QString(bad)},              // lead byte cut off at the end
        {"\x82 x", bad + QString(" x")},     // lead byte with a bad trail byte
        {QByteArray("a\0b", 3), QString("a") + QChar(0) + "b"},
        {"\x93\xFA\xFD", QStringLiteral("日") + bad},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp932::toUnicode(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(Cp932, EqualsIgnoringCase)
{
    struct Case { QByteArray a, b; bool equal; };
    // Full-width letters fold case too. FF and FE both decode to the replacement character, so
    // comparing decoded text alone would wrongly call them equal.
    const Case cases[] = {
        {"ABC", "abc", true},
        {"Abc", "abd", false},
        {"", "", true},
        {"abc", "abc ", false},
        {"\x82\x60\x82\x61", "\x82\x81\x82\x82", true},  // full-width ＡＢ and ａｂ
        {"\x93\xFA\x96\x7B", "\x93\xFA\x96\x7B", true},
        {"\x93\xFA" "A", "\x93\xFA" "a", true},
        {"\xFF", "\xFE", false},                        // both undecodable, still different
        {"\xFF" "a", "\xFF" "A", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp932::equalsIgnoreCase(c.a, c.b), c.equal) << c.a.toHex().toStdString() << " " << c.b.toHex().toStdString();
}

TEST(Cp932, ConvertsFromManyThreadsAtOnce)
{
    const QString text = QStringLiteral("周波数スキャン");
    const QByteArray bytes = *cp932::fromUnicode(text);
    std::vector<std::thread> threads;
    // Counted atomically and checked after the joins, so the assertion runs on the main thread
    // once all eight workers are done.
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                if (cp932::toUnicode(bytes) != text || cp932::fromUnicode(text) != bytes)
                    ++mismatches;
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
