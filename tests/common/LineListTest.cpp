// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/LineList.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT needs a function that returns nothing. A failed open is recorded as a
// failure and the caller gets empty bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The bytes of a string literal, NULs included.
template<size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the NUL that ends the literal, so N - 1 drops that one and keeps those inside.
    // Building from the pointer alone would stop at the first NUL.
    return QByteArray(text, N - 1);
}

// A failed ASSERT leaves this helper but not the test that called it. The file is closed on
// return, so the data is on disk before the test goes on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

TEST(LineList, SplitsTextAtEveryKindOfBreak)
{
    using L = QList<QByteArray>;
    struct Case { QByteArray text; L lines; };
    // CR LF is one break, while a lone CR or a lone LF is a break of its own. A break at the very
    // end closes the last line and does not start an empty one.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}}, // blank line in the middle is kept
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},        // lone CR, then CR LF
        {"a\n\rb", {"a", "", "b"}},          // LF then CR are two breaks
        {bytes("a\0b\r\n\0"), {bytes("a\0b"), bytes("\0")}},
    };
    // The failing text is shown in hex because its control characters would be invisible.
    for (const Case &c : cases)
        EXPECT_EQ(LineList::splitText(c.text), c.lines) << c.text.toHex().toStdString();
}

// The lines of a split share one buffer: a change to one, or to the text
// it came from, must leave every other line as it was.
TEST(LineList, SplitLinesChangeOneByOne)
{
    // In this literal, \ref is a carriage return followed by "ef", so the lines are ab=1, cd=2,
    // ef=3 and gh.
    QByteArray text("ab=1\r\ncd=2\ref=3\ngh");
    LineList list(LineList::splitText(text));
    // Changed after the split, so the first line must still begin with "ab" in the check below.
    text[0] = 'X';
    list.setValue(0, "a longer value than the line had");
    list.replace(2, "new");
    EXPECT_EQ(list.lines(), (QList<QByteArray>{"ab=a longer value than the line had", "cd=2", "new", "gh"}));
    EXPECT_EQ(text, QByteArray("Xb=1\r\ncd=2\ref=3\ngh"));

    // The last line left of a split grows where its neighbours were.
    QByteArray last = LineList::splitText("one\ntwo\nthree").first();
    // The list is gone by now, and the five added bytes would run over the place where "two" stood
    // if the line still wrote into the common buffer.
    last += "+more";
    EXPECT_EQ(last, QByteArray("one+more"));
    // Comparing as a C string also checks that a NUL follows the grown text.
    EXPECT_STREQ(last.constData(), "one+more");
    // QByteArray promises a NUL after its data, so each piece of a split needs one at its end
    // where the text had a break.
    for (const QByteArray &line : LineList::splitText("a\r\nbc\rd\n"))
        EXPECT_EQ(line.constData()[line.size()], '\0') << line.toStdString();
}

TEST(LineList, WritesCrLfAfterEveryLine)
{
    // An empty list and a list holding one empty line differ in text: nothing against a single CR
    // LF.
    EXPECT_EQ(LineList().toText(), QByteArray());
    EXPECT_EQ(LineList({""}).toText(), QByteArray("\r\n"));
    EXPECT_EQ(LineList({"a=1", "", "b"}).toText(), QByteArray("a=1\r\n\r\nb\r\n"));
}

TEST(LineList, NameAndValue)
{
    // Without an equals sign both name and value are empty; the text counts as neither.
    struct Case { const char *line, *name, *value; };
    const Case cases[] = {
        {"abc=0705000020", "abc", "0705000020"},
        {"=0705000020", "", "0705000020"},
        {"a=b=c", "a", "b=c"},
        {"abc=", "abc", ""},
        {"abc", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LineList::nameOf(c.line), c.name) << c.line;
        EXPECT_EQ(LineList::valueOf(c.line), c.value) << c.line;
        const QByteArrayView name = LineList::nameIn(c.line);
        EXPECT_EQ(name.toByteArray(), c.name) << c.line;
        // The name starts the line, so its view must point at the line's first byte; a copy would
        // have another address. An empty view may point anywhere.
        EXPECT_TRUE(name.isEmpty() || name.data() == c.line) << "a view into the line: " << c.line;
        const QByteArrayView value = LineList::valueIn(c.line);
        EXPECT_EQ(value.toByteArray(), c.value) << c.line;
        // The value comes after the equals sign, so its view starts beyond the line's first byte.
        EXPECT_TRUE(value.isEmpty() || value.data() > c.line) << "a view into the line: " << c.line;
    }
}

TEST(LineList, FindsNamesAndRowsIgnoringCase)
{
    const LineList list({"Abc=1", "abc=2", "x", "\x82\x60=3", "=4", "Row Text"});
    EXPECT_EQ(list.findName("ABC"), 0);          // first match wins
    EXPECT_EQ(list.valueByName("aBc"), "1");
    // The second byte goes from 0x60 to 0x81, a pair that folding ASCII letters byte by byte would
    // not match.
    EXPECT_EQ(list.findName("\x82\x81"), 3);     // full-width Ａ found as ａ
    // Row 2 is found before "=4" in row 4, whose name is empty as well.
    EXPECT_EQ(list.findName(""), 2);             // a line without "=" has an empty name
    EXPECT_EQ(list.findName("x"), -1);           // ... so its text is no name
    EXPECT_EQ(list.findName("ab"), -1);
    EXPECT_EQ(list.valueByName("missing"), QByteArray());
    // Rows are compared over their whole text, so "ABC=2" passes over "Abc=1" and the bare "Row"
    // finds nothing.
    EXPECT_EQ(list.findRow("row text"), 5);
    EXPECT_EQ(list.findRow("ABC=2"), 1);
    EXPECT_EQ(list.findRow("Row"), -1);
}

TEST(LineList, EditsInPlace)
{
    LineList list({"a=1", "b=2"});
    // An index of -1 adds at the end; the others put the line before the one now at that index.
    list.insert(-1, "c=3");
    list.insert(0, "z=0");
    list.insert(1, "y=9");
    EXPECT_EQ(list.lines(), QList<QByteArray>({"z=0", "y=9", "a=1", "b=2", "c=3"}));
    // Indexes count the list as it stands: a=1 is row 2 here, and removing y=9 moves it up to row
    // 1 for the later calls.
    list.setValue(2, "11");
    list.remove(1);
    list.replace(0, "Z=00");
    EXPECT_EQ(list.lines(), QList<QByteArray>({"Z=00", "a=11", "b=2", "c=3"}));
    // The new value replaces everything after the first equals sign and may hold one itself, since
    // reading splits at the first.
    list.setValue(1, "x=y");
    EXPECT_EQ(list.line(1), "a=x=y");
    EXPECT_EQ(list.value(1), "x=y");

    LineList noEquals({"label only"});
    noEquals.setValue(0, "0705000020"); // the text is kept in front of the "="
    EXPECT_EQ(noEquals.line(0), "label only=0705000020");

    LineList copy;
    copy.assign(list);
    EXPECT_EQ(copy, list);
    copy.clear();
    EXPECT_TRUE(copy.isEmpty());
}

class LineListFile : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(LineListFile, KeepsEveryByteOfALineAndNormalisesBreaks)
{
    // invalid cp932, NUL, a lone CR, LF breaks and a last line without a break
    const QByteArray original = bytes("\x93\xFA\x96\x7B=0705000020\n\xFF\x80\xFD=1\r\n\r\nA\0B\rlast");
    writeFile(path("MemList.def"), original);
    LineList list;
    bool exists = false;
    ASSERT_TRUE(list.loadFromFile(path("MemList.def"), &exists));
    EXPECT_TRUE(exists);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.line(3), bytes("A\0B"));
    ASSERT_TRUE(list.saveToFile(path("out.def")));
    EXPECT_EQ(readFile(path("out.def")),
              bytes("\x93\xFA\x96\x7B=0705000020\r\n\xFF\x80\xFD=1\r\n\r\nA\0B\r\nlast\r\n"));
}

TEST_F(LineListFile, EmptyAndMissingFiles)
{
    LineList list({"kept"});
    // Starts as true so that the false below must come from the call.
    bool exists = true;
    // A missing file counts as success; the flag is what tells it from an empty one, which does
    // clear the list.
    ASSERT_TRUE(list.loadFromFile(path("missing.def"), &exists));
    EXPECT_FALSE(exists);
    EXPECT_EQ(list.lines(), QList<QByteArray>({"kept"})); // unchanged

    writeFile(path("empty.def"), {});
    ASSERT_TRUE(list.loadFromFile(path("empty.def"), &exists));
    EXPECT_TRUE(exists);
    EXPECT_TRUE(list.isEmpty());

    // Saving an empty list still creates the file, with zero bytes in it.
    ASSERT_TRUE(list.saveToFile(path("saved.def")));
    EXPECT_TRUE(QFile::exists(path("saved.def")));
    EXPECT_EQ(readFile(path("saved.def")).size(), 0);
}

TEST_F(LineListFile, UnreadableFileIsReportedAndLeavesTheList)
{
    // A folder exists but cannot be read as a file, so this is a failure and not the missing case,
    // and the old lines must stay.
    QDir(dir.path()).mkdir("folder.def");
    LineList list({"a=1"});
    const FileResult result = list.loadFromFile(path("folder.def"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.startsWith(path("folder.def") + ": ")) << result.message.toStdString();
    EXPECT_EQ(list.lines(), QList<QByteArray>({"a=1"}));

    // Saving does not create the folder it lacks; it fails and names the full path.
    const FileResult saved = list.saveToFile(path("no-such-folder/MemList.def"));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message.startsWith(path("no-such-folder/MemList.def") + ": "));
}

// Independent statement of the text form: every break becomes CR LF and the
// last line gets one.
QByteArray normalised(QByteArray text)
{
    // The order matters. Pairs shrink to LF first so they count once, then lone CRs become LF,
    // then each LF grows to CR LF. "a\r\r\nb" thus ends as a, an empty line and b.
    text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    // Empty text stays empty, as an empty list writes nothing.
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += "\r\n";
    return text;
}

TEST_F(LineListFile, BigBinaryFileWritesBackByteForByte)
{
    QByteArray data(6 * 1024 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The bound is
    // exclusive, giving 0 to 255.
    QRandomGenerator random(57);
    for (char &c : data)
        c = char(random.bounded(256));
    writeFile(path("big.def"), data);
    LineList list;
    ASSERT_TRUE(list.loadFromFile(path("big.def")));
    ASSERT_TRUE(list.saveToFile(path("big-out.def")));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print megabytes of data on a mismatch.
    EXPECT_TRUE(readFile(path("big-out.def")) == normalised(data));
}

} // namespace
