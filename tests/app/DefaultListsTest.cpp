// SPDX-License-Identifier: GPL-3.0-or-later
// The default lists an install ships: every line a valid record of the
// receiver's range, cp932 text with CR LF lines, no name twice.
#include "common/Cp932.h"
#include "common/LineList.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the shipped scan and memory lists as they stand in the source tree. Each test reads a
// file's raw bytes, splits them into a LineList, checks text and names through a shared helper,
// then takes each value apart by fixed digit positions.
constexpr int32_t kLowest = 10'000, kHighest = 30'000'000;

QByteArray ReadDefault(const char *name)
{
    QFile file(QStringLiteral(QTX_DEFAULTS_SOURCE "/") + QLatin1String(name));
    // A file that cannot be opened gives empty text, which ExpectWellFormedText reports as a
    // failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AllDigits(QByteArrayView text)
{
    // True for empty text too, so callers check the size first.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ExpectWellFormedText(const QByteArray &text, const LineList &list)
{
    // Ends only this helper; the calling test carries on.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.count("\r\n"), list.count());
    EXPECT_EQ(text.count('\n'), list.count()); // no bare LF
    QSet<QString> names;
    for (int i = 0; i < list.count(); ++i) {
        const QString name = cp932::toUnicode(list.name(i));
        EXPECT_FALSE(name.isEmpty()) << i;
        // Bytes that do not survive the round trip through Unicode are caught here.
        EXPECT_EQ(cp932::fromUnicode(name), list.name(i)) << "not cp932: line " << i;
        // Case is folded, so "NHK" and "nhk" count as the same name.
        EXPECT_FALSE(names.contains(name.toCaseFolded())) << name.toStdString();
        names.insert(name.toCaseFolded());
    }
}

TEST(DefaultLists, ScanRangesLieInTheReceiversRange)
{
    const QByteArray text = ReadDefault("ScanList.def");
    const LineList list(LineList::splitText(text));
    ExpectWellFormedText(text, list);
    EXPECT_GE(list.count(), 25);
    for (int i = 0; i < list.count(); ++i) {
        const QByteArray value = list.value(i);
        SCOPED_TRACE(list.line(i).toStdString());
        ASSERT_EQ(value.size(), 18);
        // Keeps out signs, which toInt would accept, and characters below '0', which would pass
        // the upper bounds below.
        ASSERT_TRUE(AllDigits(value));
        // 070000001207200000 gives start 7000000, digits 1 and 2, and stop 7200000.
        const int32_t start = value.left(8).toInt(), stop = value.right(8).toInt();
        EXPECT_GE(start, kLowest);
        EXPECT_LT(start, stop);
        EXPECT_LE(stop, kHighest);
        EXPECT_LE(value[8] - '0', 4); // bandwidth
        EXPECT_LE(value[9] - '0', 5); // mode
    }
}

TEST(DefaultLists, MemoriesLieInTheReceiversRange)
{
    const QByteArray text = ReadDefault("MemList.def");
    const LineList list(LineList::splitText(text));
    ExpectWellFormedText(text, list);
    EXPECT_GE(list.count(), 10);
    for (int i = 0; i < list.count(); ++i) {
        const QByteArray value = list.value(i);
        SCOPED_TRACE(list.line(i).toStdString());
        ASSERT_EQ(value.size(), 10);
        ASSERT_TRUE(AllDigits(value));
        // 0705000020 gives 7050000, then the digits 2 and 0.
        const int32_t frequency = value.left(8).toInt();
        EXPECT_GE(frequency, kLowest);
        EXPECT_LE(frequency, kHighest);
        EXPECT_LE(value[8] - '0', 4);
        EXPECT_LE(value[9] - '0', 5);
    }
}

} // namespace
