// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A panel settings file as a user might leave it: comments, odd spacing,
// blank lines, a byte that is not cp932, a duplicate key and section.
const QByteArray fixture =
    "; panel settings\r\n"
    "[QTX57]\r\n"
    "Left = 120\r\n"
    "top=80\r\n"
    "MEMORY=\x93\xFA\x96\x7B \xFF\r\n"
    "Left=999\r\n"
    ";MODE=3\r\n"
    "\r\n"
    "[trcv]\r\n"
    "TYPE=2\r\n"
    "odd line without equals\r\n"
    "\r\n"
    "[QTX57]\r\n"
    "MODE=4\r\n";

// Returns a fresh object parsed from the given text, or from the fixture when none is given, so a
// test that writes cannot disturb another.
IniFile loaded(const QByteArray &text = fixture)
{
    IniFile ini;
    ini.setText(text);
    return ini;
}

TEST(IniFile, ReadsKeysIgnoringCaseFirstOneWinning)
{
    const IniFile ini = loaded();
    EXPECT_EQ(ini.readInteger("QTX57", "Left", 0), 120);   // spaces trimmed, first Left wins
    EXPECT_EQ(ini.readInteger("qtx57", "TOP", 0), 80);
    EXPECT_EQ(ini.readInteger("TRCV", "type", 0), 2);
    // MODE sits in the second [QTX57], so a lookup has to go on past the first section of that
    // name. The default 13 differs from both 3 and 4, which tells the three outcomes apart.
    EXPECT_EQ(ini.readInteger("QTX57", "MODE", 13), 4);    // the commented MODE is no key
    // The value runs to the end of the line with its inner space, and 0xFF comes back as it is
    // because bytes are not decoded on the way.
    EXPECT_EQ(ini.readString("QTX57", "MEMORY", "-"), QByteArray("\x93\xFA\x96\x7B \xFF"));
    EXPECT_EQ(ini.readString("QTX57", "Missing", "def"), "def");
    EXPECT_EQ(ini.readString("NOPE", "Left", "def"), "def");
    // A line without an equals sign is not a key, even when its whole text is asked for.
    EXPECT_EQ(ini.readInteger("TRCV", "odd line without equals", 5), 5);
}

TEST(IniFile, ReadsValuesAsTheDesktopDoes)
{
    // One key for each form of value; the defaults below are chosen to differ from what the text
    // holds wherever that matters.
    const IniFile ini = loaded("[S]\r\nA=  12  \r\nB=abc\r\nC=\"  q \"\r\nD='x'\r\nE=\"x'\r\nF=\r\n"
                               "G=1=2\r\nH=$10\r\nI=ten\r\nJ=2\r\nK=0\r\n");
    EXPECT_EQ(ini.readInteger("S", "A", 0), 12);
    EXPECT_EQ(ini.readInteger("S", "B", -3), -3);
    // One matching pair of quotes is taken off and the spaces inside stay, which lets a value keep
    // outer spaces that trimming would otherwise remove.
    EXPECT_EQ(ini.readString("S", "C", {}), "  q ");
    EXPECT_EQ(ini.readString("S", "D", {}), "x");
    EXPECT_EQ(ini.readString("S", "E", {}), "\"x'");    // unmatched quotes stay
    EXPECT_EQ(ini.readString("S", "F", "def"), "");     // present but empty
    // The first equals sign ends the key, and later ones belong to the value.
    EXPECT_EQ(ini.readString("S", "G", {}), "1=2");
    EXPECT_EQ(ini.readInteger("S", "H", 0), 16);
    EXPECT_EQ(ini.readInteger("S", "I", 7), 7);
    EXPECT_TRUE(ini.readBool("S", "J", false));         // any integer but 0 is true
    EXPECT_FALSE(ini.readBool("S", "K", true));
    EXPECT_TRUE(ini.readBool("S", "I", true));          // not an integer: the default
    EXPECT_FALSE(ini.readBool("S", "I", false));
}

TEST(IniFile, RewritesAnExistingKeyInPlace)
{
    IniFile ini = loaded();
    // The new value replaces everything after the equals sign, while the name stays as typed.
    // "Left = 120" therefore becomes "Left =7", with the space before the sign kept, and the later
    // Left=999 is not touched.
    ASSERT_TRUE(ini.writeInteger("qtx57", "LEFT", 7));
    ASSERT_TRUE(ini.writeString("QTX57", "MEMORY", "abc"));
    QByteArray expected = fixture;
    // QByteArray::replace changes every occurrence, which is right here because both patterns
    // occur once in the fixture.
    expected.replace("Left = 120", "Left =7").replace("MEMORY=\x93\xFA\x96\x7B \xFF", "MEMORY=abc");
    EXPECT_EQ(ini.toText(), expected);
}

TEST(IniFile, RewritingTheSameValueLeavesTheLineAsWritten)
{
    IniFile ini;
    ini.setText("[A]\r\nLeft = 120\r\nName=\"x\"\r\nPad=  7\r\n");
    const QByteArray before = ini.toText();
    // A write compares by the value as it reads, not by its bytes: " 120" already reads as 120 and
    // "x" in quotes as x, so spacing and quotes survive.
    ASSERT_TRUE(ini.writeInteger("a", "left", 120));
    ASSERT_TRUE(ini.writeString("A", "Name", "x"));
    ASSERT_TRUE(ini.writeInteger("A", "Pad", 7));
    EXPECT_EQ(ini.toText(), before);
    // A value that really differs does rewrite the line, and the two spaces of padding go with the
    // old value.
    ASSERT_TRUE(ini.writeInteger("A", "Pad", 8));
    EXPECT_EQ(ini.toText(), QByteArray("[A]\r\nLeft = 120\r\nName=\"x\"\r\nPad=8\r\n"));
}

TEST(IniFile, AppendsNewKeysToTheirSectionAndNewSectionsAtTheEnd)
{
    IniFile ini = loaded();
    ASSERT_TRUE(ini.writeBool("QTX57", "WHEEL", true));   // after the last key of the first [QTX57]
    // NAME follows TYPE=2, the last key of its section, and so lands ahead of the line without an
    // equals sign.
    ASSERT_TRUE(ini.writeString("TRCV", "NAME", "x"));    // before the blank line ending [trcv]
    // A section not yet in the file is added after a blank line that separates it from the text
    // before.
    ASSERT_TRUE(ini.writeInteger("NEW", "A", -1));
    EXPECT_EQ(ini.toText(),
              "; panel settings\r\n"
              "[QTX57]\r\n"
              "Left = 120\r\n"
              "top=80\r\n"
              "MEMORY=\x93\xFA\x96\x7B \xFF\r\n"
              "Left=999\r\n"
              "WHEEL=1\r\n"
              ";MODE=3\r\n"
              "\r\n"
              "[trcv]\r\n"
              "TYPE=2\r\n"
              "NAME=x\r\n"
              "odd line without equals\r\n"
              "\r\n"
              "[QTX57]\r\n"
              "MODE=4\r\n"
              "\r\n"
              "[NEW]\r\n"
              "A=-1\r\n");

    // With no text yet there is nothing to separate, so the first section gets no blank line ahead
    // of it. The second write finds that section and adds to it.
    IniFile empty;
    ASSERT_TRUE(empty.writeString("SerialPort", "Port", "COM1"));
    ASSERT_TRUE(empty.writeString("SerialPort", "Baud", "4800"));
    EXPECT_EQ(empty.toText(), "[SerialPort]\r\nPort=COM1\r\nBaud=4800\r\n");

    // Where a section has no key to follow, the new one goes directly below the header, before the
    // note.
    IniFile headerOnly = loaded("[S]\r\n; note\r\n");
    ASSERT_TRUE(headerOnly.writeString("S", "K", "v"));
    EXPECT_EQ(headerOnly.toText(), "[S]\r\nK=v\r\n; note\r\n");
}

TEST(IniFile, EveryWrittenValueReadsBack)
{
    // Plain writing would lose several of these: outer spaces would be trimmed and a matching pair
    // of quotes taken off. The lone quote mark and the very long value cover the extremes.
    const QByteArray values[] = {"", "plain", "  leading", "trailing  ", " both ", "\"quoted\"",
                                 "'single'", "\"", "a=b", "; not a comment", "\x93\xFA\x96\x7B\xFF",
                                 QByteArray(100000, 'x')};
    // The same object serves all values, so after the first one each write replaces a value of a
    // different form.
    IniFile ini;
    for (const QByteArray &value : values) {
        ASSERT_TRUE(ini.writeString("S", "K", value));
        // Parsing the produced text again tests what a file would hold, not what the object
        // remembers.
        IniFile reread = loaded(ini.toText());
        // No value equals "def", so a lost key cannot pass unnoticed. The message is cut to 40
        // bytes because of the long value.
        EXPECT_EQ(reread.readString("S", "K", "def"), value) << value.left(40).toStdString();
    }
}

TEST(IniFile, RefusesWhatCouldNotBeReadBack)
{
    struct Case { const char *section, *key, *value; };
    // Each of these would change meaning once written as a line. The key "K=1" would split at its
    // first equals sign into K with the value "1=v", ";K" would become a comment like the
    // fixture's ;MODE=3, and a key of spaces trims to nothing.
    const Case cases[] = {
        {"S", "K", "two\r\nlines"},
        {"S", "K", "new\nline"},
        {"S", "K=1", "v"},
        {"S]", "K", "v"},
        {"S\n", "K", "v"},
        {"QTX57\t", "K", "v"}, // headers are matched trimmed
        {" QTX57", "K", "v"},
        {"S", "", "v"},
        {"S", "  ", "v"},
        {"S", "[K", "v"},
        {"S", ";K", "v"},
    };
    for (const Case &c : cases) {
        IniFile ini = loaded();
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value)) << c.section << "/" << c.key;
        // A refused write must leave the text exactly as it was, with no new section or half a
        // line.
        EXPECT_EQ(ini.toText(), fixture);
    }
}

// Gives each test its own temporary folder, which QTemporaryDir deletes when the test ends.
class IniFunctions : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as a marker text, so it is not mistaken for an empty
    // file.
    QByteArray read(const char *name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(IniFunctions, MissingFileGivesDefaultsAndIsCreatedOnWrite)
{
    const QString ini = path("QTX57_controller.ini");
    EXPECT_EQ(IniReadInteger(ini, "QTX57", "MODE", 13), 13);
    EXPECT_EQ(IniReadString(ini, "QTX57", "MEMORY", "m"), "m");
    EXPECT_TRUE(IniReadBool(ini, "QTX57", "WHEEL", true));
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(ini));

    // These calls share nothing but the path, so each must keep what the one before put in the
    // file.
    ASSERT_TRUE(IniWriteInteger(ini, "QTX57", "Left", 10));
    ASSERT_TRUE(IniWriteBool(ini, "QTX57", "WHEEL", true));
    ASSERT_TRUE(IniWriteString(ini, "TRCV", "TYPE", "0"));
    EXPECT_EQ(read("QTX57_controller.ini"), "[QTX57]\r\nLeft=10\r\nWHEEL=1\r\n\r\n[TRCV]\r\nTYPE=0\r\n");
    EXPECT_EQ(IniReadInteger(ini, "qtx57", "left", 0), 10);
    EXPECT_TRUE(IniReadBool(ini, "QTX57", "WHEEL", false));
}

TEST_F(IniFunctions, UnreadableFileIsNeverOverwritten)
{
    // Opening a folder as a file fails even for root, so this needs no change of permissions.
    QDir(dir.path()).mkdir("dir.ini"); // exists, cannot be read as a file
    const QString ini = path("dir.ini");
    EXPECT_EQ(IniReadInteger(ini, "S", "K", 5), -1);
    EXPECT_EQ(IniReadString(ini, "S", "K", "d"), "d");
    EXPECT_TRUE(IniReadBool(ini, "S", "K", true));
    const FileResult result = IniWriteInteger(ini, "S", "K", 1);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.startsWith(ini + ": ")) << result.message.toStdString();
    EXPECT_TRUE(QFileInfo(ini).isDir());
}

TEST_F(IniFunctions, FailuresNameThePath)
{
    // An empty ordinary file takes the place of a folder, so the path below it cannot be created
    // whatever rights the process has.
    QFile blocker(path("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString inside = path("plain-file/Serial0.INI"); // its folder is a file
    const FileResult written = IniWriteString(inside, "SerialPort", "Port", "COM1");
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.message.startsWith(inside + ": ")) << written.message.toStdString();
    // The 2 stands for the colon and space after the path; anything longer means there is a reason
    // too.
    EXPECT_GT(written.message.size(), inside.size() + 2); // a reason follows

    // Here the file itself is fine and the value is refused, yet the message still starts with the
    // path and the earlier value stays on disk.
    const QString ini = path("ok.ini");
    ASSERT_TRUE(IniWriteString(ini, "S", "K", "v"));
    const FileResult refused = IniWriteString(ini, "S", "K", "a\r\nb");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.startsWith(ini + ": "));
    EXPECT_EQ(read("ok.ini"), "[S]\r\nK=v\r\n");
}

TEST_F(IniFunctions, OtherLinesSurviveAWriteByteForByte)
{
    const QString ini = path("keep.ini");
    {
        // The inner block ends the life of f, which flushes and closes it before the write below
        // reads the file.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixture);
    }
    ASSERT_TRUE(IniWriteInteger(ini, "QTX57", "top", 81));
    QByteArray expected = fixture;
    // One line differs, so the comments, the duplicate key, the odd line and the byte 0xFF must
    // all come through unchanged.
    expected.replace("top=80", "top=81");
    EXPECT_EQ(read("keep.ini"), expected);
}

} // namespace
