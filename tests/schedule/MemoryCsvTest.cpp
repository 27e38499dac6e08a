// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV memory list: RFC 4180 rows, the field quoting, the header, each
// caption, the rows that cannot be read, and a round trip.
#include "schedule/MemoryCsv.h"

#include <gtest/gtest.h>

namespace {

// Exercises the CSV code in two layers. The CsvRows tests work on ReadCsvRows and CsvField, which
// deal in rows, fields and starting lines; the MemoryCsv tests go through ReadMemoryCsv and
// WriteMemoryCsv, which turn file bytes into records and back. TRowsCase pairs one text with what
// ReadCsvRows must make of it. A record is given as name, hertz, mode index and bandwidth index:
// modes 0 to 5 are LSB, USB, CW, DSB, FSK and FAX, bandwidths 0 to 4 are 300Hz, 1KHz, 3KHz, 6KHz
// and 12KHz. The tests share no state.
struct TRowsCase {
    const char *Name;
    QString Text;
    QList<QStringList> Rows;
    // The line each row starts on, counted from 1, at the same index as in Rows; both lists must
    // have one length.
    QList<int> Lines;
    // Concerns the last expected row alone; the rows before it must come back without the flag.
    bool LastUnterminated = false;
};

TEST(CsvRows, QuotesSeparatorsAndLineBreaks)
{
    const TRowsCase cases[] = {
        {"plain", "a,b,c", {{"a", "b", "c"}}, {1}},
        {"empty fields", ",,", {{"", "", ""}}, {1}},
        {"embedded comma", "\"a,b\",c", {{"a,b", "c"}}, {1}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}, {1}},
        {"embedded CR LF", "\"two\r\nlines\",x\r\nnext,y\r\n", {{"two\r\nlines", "x"}, {"next", "y"}}, {1, 3}},
        {"LF rows", "a\nb\n", {{"a"}, {"b"}}, {1, 2}},
        {"CR rows", "a\rb", {{"a"}, {"b"}}, {1, 2}},
        {"blank line kept as a row", "a\r\n\r\nb", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
        {"quote inside an unquoted field", "ab\"c,d", {{"ab\"c", "d"}}, {1}},
        {"text after a closing quote", "\"ab\"c,d", {{"abc", "d"}}, {1}},
        {"unterminated", "a,\"open\r\nrest", {{"a", "open\r\nrest"}}, {1}, true},
        {"nothing", "", {}, {}},
    };
    for (const TRowsCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QList<TCsvRow> rows = ReadCsvRows(c.Text);
        // Ends the test on a mismatch, because the loop below indexes the expected lists by the
        // actual row count.
        ASSERT_EQ(rows.size(), c.Rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Fields, c.Rows[i]);
            EXPECT_EQ(rows[i].Line, c.Lines[i]);
            EXPECT_EQ(rows[i].Unterminated, c.LastUnterminated && i + 1 == rows.size());
        }
    }
}

TEST(CsvRows, FieldsAreQuotedOnlyWhereTheyHaveToBe)
{
    // Spaces at either end force quotes just as commas, quotes and line breaks do; text outside
    // ASCII does not.
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" padded", "\" padded\""},
        {"padded ", "\"padded \""},
        {QStringLiteral("ラジオ日本"), QStringLiteral("ラジオ日本")},
    };
    for (const auto &[text, field] : cases) {
        EXPECT_EQ(CsvField(text), field) << text.toStdString();
        // The added ",x" makes the field end at a separator, and gives the empty text a real row
        // to be read from, since an empty input has no rows.
        EXPECT_EQ(ReadCsvRows(field + QStringLiteral(",x")).value(0).Fields.value(0), text) << text.toStdString();
    }
}

TEST(MemoryCsv, ReadsTheHeaderBomCrLfAndEveryCaption)
{
    // A hex escape takes in as many hex digits as follow it. The mark can run straight into "Name"
    // because N is not one; a first column starting with A to F would need a split literal.
    const QByteArray file = "\xEF\xBB\xBFName,Frequency,Mode,Bandwidth\r\n"
                            "Ham 40m,7100000,LSB,3KHz\r\n"
                            "\"Tokyo, Volmet\",8828000,usb,0.3\r\n"
                            "\r\n"
                            "Beacon,14100000,CW,300Hz\r\n"
                            "\"NHK \"\"1\"\"\",594000,DSB,6KHz\r\n"
                            "RTTY,10100800,FSK,1KHz\r\n"
                            "Fax,3622500,FAX,12KHz\r\n"
                            "Wide,9500000,DSB,AUX\r\n"
                            "ラジオ日本,3925000,DSB,6\r\n";
    const TMemoryFileRead read = ReadMemoryCsv(file);
    EXPECT_TRUE(read.Bad.isEmpty());
    const QList<TReadRecord> expected{
        {2, {"Ham 40m", 7100000, 0, 2}},    {3, {"Tokyo, Volmet", 8828000, 1, 0}}, {5, {"Beacon", 14100000, 2, 0}},
        {6, {"NHK \"1\"", 594000, 3, 3}},   {7, {"RTTY", 10100800, 4, 1}},        {8, {"Fax", 3622500, 5, 4}},
        {9, {"Wide", 9500000, 3, 4}},       {10, {QStringLiteral("ラジオ日本"), 3925000, 3, 3}},
    };
    ASSERT_EQ(read.Records.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read.Records[i].Line, expected[i].Line) << i;
        EXPECT_EQ(read.Records[i].Record, expected[i].Record) << i;
    }
}

// Without a byte-order mark, a file that is no valid UTF-8 is Shift-JIS, as a
// Japanese spreadsheet saves it; valid UTF-8 stays UTF-8.
TEST(MemoryCsv, AFileThatIsNoUtf8IsReadAsShiftJis)
{
    // In the first file the name starts with 0x83, which cannot begin a UTF-8 sequence, so the
    // whole text falls to Shift-JIS. The second spends three bytes on each character and is valid
    // UTF-8.
    const struct {
        QByteArray File;
        QString Name;
    } cases[] = {
        {"Name,Frequency,Mode,Bandwidth\r\n\x83\x89\x83\x57\x83\x49\x93\xfa\x96\x7b,3925000,DSB,6KHz\r\n",
         QStringLiteral("ラジオ日本")},
        {"Name,Frequency,Mode,Bandwidth\r\n\xe3\x83\xa9\xe3\x82\xb8\xe3\x82\xaa,3925000,DSB,6KHz\r\n",
         QStringLiteral("ラジオ")},
    };
    for (const auto &c : cases) {
        const TMemoryFileRead read = ReadMemoryCsv(c.File);
        ASSERT_EQ(read.Records.size(), 1) << c.File.toHex().toStdString();
        EXPECT_EQ(read.Records[0].Record, (TMemoryRecord{c.Name, 3925000, 3, 3}));
    }
}

TEST(MemoryCsv, HeaderColumnsMayStandInAnyOrder)
{
    // Columns are found by their caption, letter case aside, and the unknown Comment column is
    // passed over.
    const TMemoryFileRead read = ReadMemoryCsv("bandwidth,MODE,Frequency,Name,Comment\n6KHz,DSB,594000,NHK,first\n");
    ASSERT_EQ(read.Records.size(), 1);
    EXPECT_EQ(read.Records[0].Record, (TMemoryRecord{"NHK", 594000, 3, 3}));
}

TEST(MemoryCsv, WithoutAHeaderTheColumnsStandInOrder)
{
    const TMemoryFileRead read = ReadMemoryCsv("NHK,594000,DSB,6KHz\n");
    ASSERT_EQ(read.Records.size(), 1);
    EXPECT_EQ(read.Records[0].Line, 1);
    EXPECT_EQ(read.Records[0].Record, (TMemoryRecord{"NHK", 594000, 3, 3}));
}

TEST(MemoryCsv, AHeaderWithoutAColumnReadsNothingAndSaysWhich)
{
    const TMemoryFileRead read = ReadMemoryCsv("Name,Frequency,Bandwidth\nNHK,594000,6KHz\n");
    EXPECT_TRUE(read.Records.isEmpty());
    ASSERT_EQ(read.Bad.size(), 1);
    EXPECT_EQ(read.Bad[0].Line, 1);
    EXPECT_TRUE(read.Bad[0].Reason.contains(QStringLiteral("Mode")));
}

TEST(MemoryCsv, BadRowsAreToldWithTheirLineAndReason)
{
    const QByteArray file = "Name,Frequency,Mode,Bandwidth\n"
                            "kHz,594.0,DSB,6KHz\n"
                            "Words,six hundred,DSB,6KHz\n"
                            "AM,594000,AM,6KHz\n"
                            "Narrow,594000,DSB,2.4\n"
                            "Short,594000\n"
                            "Good,594000,DSB,6KHz\n"
                            "\"Open,594000,DSB,6KHz\n";
    const TMemoryFileRead read = ReadMemoryCsv(file);
    ASSERT_EQ(read.Records.size(), 1);
    EXPECT_EQ(read.Records[0].Line, 7);
    const std::pair<int, QString> expected[] = {
        {2, "594.0"}, {3, "six hundred"}, {4, "AM"}, {5, "2.4"}, {6, QStringLiteral("列")}, {8, QStringLiteral("引用符")},
    };
    ASSERT_EQ(read.Bad.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.Bad[i].Line, expected[i].first);
        EXPECT_TRUE(read.Bad[i].Reason.contains(expected[i].second)) << read.Bad[i].Reason.toStdString();
    }
}

TEST(MemoryCsv, WritesTheHeaderCaptionsAndQuotedNamesAsUtf8CrLf)
{
    const QByteArray written = WriteMemoryCsv({{"Ham 40m", 7100000, 0, 2},
                                               {"Tokyo, Volmet", 8828000, 1, 0},
                                               {QStringLiteral("ラジオ \"日本\""), 3925000, 3, 4}});
    // Compared as bytes, so this also holds that no byte-order mark is written and that the last
    // row ends in CR LF.
    EXPECT_EQ(written, QByteArray("Name,Frequency,Mode,Bandwidth\r\n"
                                  "Ham 40m,7100000,LSB,3KHz\r\n"
                                  "\"Tokyo, Volmet\",8828000,USB,300Hz\r\n") +
                           QStringLiteral("\"ラジオ \"\"日本\"\"\",3925000,DSB,12KHz\r\n").toUtf8());
}

TEST(MemoryCsv, WhatIsWrittenReadsBackTheSame)
{
    // Pairs 6 modes with 5 bandwidths. Each name carries a space, a comma, a quote and a line
    // break, and mode * 5 + bandwidth gives the 30 records frequencies from 10000 to 10029, so a
    // swapped row shows.
    QList<TMemoryRecord> records;
    for (int mode = 0; mode < 6; ++mode)
        for (int bandwidth = 0; bandwidth < 5; ++bandwidth)
            records.append({QStringLiteral("m%1b%2 ,\"\r\n").arg(mode).arg(bandwidth), 10000 + mode * 5 + bandwidth,
                            mode, bandwidth});
    // An empty name is kept as it is at this level; numbering such names is left to the import
    // plan.
    records.append({"", 30000000, 3, 3});
    const TMemoryFileRead read = ReadMemoryCsv(WriteMemoryCsv(records));
    EXPECT_TRUE(read.Bad.isEmpty());
    ASSERT_EQ(read.Records.size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        EXPECT_EQ(read.Records[i].Record, records[i]) << i;
}

} // namespace
