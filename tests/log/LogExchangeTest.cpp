// SPDX-License-Identifier: GPL-3.0-or-later
// The log's entries out as ADIF and CSV and back: the ADIF file read by an
// independent reader (a few lines of Python) field by field, both forms
// round trip, other programs' ADIF and hand-made CSV, and the report text.
#include "log/Adif.h"
#include "log/LogCsv.h"
#include "log/LogFields.h"
#include "tests/log/LogTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace logtest;

namespace {

// An ADI reader of its own: skips the header to <EOH>, then takes each
// <NAME:LENGTH[:TYPE]> and LENGTH bytes of data, records up to <EOR>.
const char *const kPythonAdiReader = R"PY(
import json, re, sys
data = open(sys.argv[1], 'rb').read()
field = re.compile(rb'<([A-Za-z0-9_]+)(?::(\d+)(?::[A-Za-z])?)?>')
pos = 0
header = {}
if not data.lstrip().startswith(b'<'):
    end = data.upper().find(b'<EOH>')
    head = data[:end]
    for m in field.finditer(head):
        if m.group(2):
            n = int(m.group(2))
            header[m.group(1).decode().upper()] = head[m.end():m.end() + n].decode('utf-8')
    pos = end + 5
records, record = [], {}
while True:
    m = field.search(data, pos)
    if not m:
        break
    name = m.group(1).decode().upper()
    pos = m.end()
    if name == 'EOR':
        records.append(record)
        record = {}
        continue
    n = int(m.group(2) or 0)
    record[name] = data[pos:pos + n].decode('utf-8')
    pos += n
print(json.dumps({'header': header, 'records': records}))
)PY";

// Writes the bytes to a temporary file, runs the script above on it and parses the JSON it prints.
// An empty object means failure. A run that succeeds prints both keys, header and records, so even
// a log without records gives an object that is not empty.
QJsonObject ReadWithPython(const QByteArray &adi, QString *error)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("log.adi"));
    if (!file.open(QIODevice::WriteOnly) || file.write(adi) != adi.size())
        return {};
    // Closed before Python starts, so that no bytes are still waiting in QFile's buffer when the
    // script reads the file.
    file.close();
    QProcess python;
    // With -c the script itself takes the place of argv[0], so the file name arrives as
    // sys.argv[1].
    python.start("python3", {"-c", kPythonAdiReader, file.fileName()});
    // Also false when python3 could not be started at all. Then stderr is empty and errorString
    // gives the reason, so both go into the message.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The entries behind both the field check and the round trip: one with all texts filled, one
// without a station, one without mode, bandwidth or report. The field check picks its records by
// this order.
QList<TLogEntry> Entries()
{
    // The last second of a year with a three-digit report. Mode 0 comes out as LSB and bandwidth 2
    // as 3KHz.
    TLogEntry lsb = Entry(Utc(2026, 12, 31, 23, 59, 59), 3985000, "", "343", "");
    lsb.Mode = 0;
    lsb.Bandwidth = 2;
    // Below 1 MHz, so the text needs its leading zero: 153000 Hz is 0.153000. The -1 in mode and
    // bandwidth means not set.
    TLogEntry bare = Entry(Utc(2027, 1, 1, 0, 0, 0), 153000, "Radio Romania");
    bare.Mode = -1;
    bare.Bandwidth = -1;
    return {RichEntry(), lsb, bare};
}

} // namespace

TEST(LogExchange, AdifIsReadFieldByFieldByAnIndependentReader)
{
    const QByteArray adi = adif::Write(Entries(), Utc(2027, 1, 4, 0, 5, 6));
    QString error;
    const QJsonObject read = ReadWithPython(adi, &error);
    ASSERT_FALSE(read.isEmpty()) << error.toStdString();

    const QJsonObject header = read["header"].toObject();
    EXPECT_EQ(header["ADIF_VER"].toString(), "3.1.4");
    EXPECT_EQ(header["PROGRAMID"].toString(), "QTX57");
    EXPECT_EQ(header["CREATED_TIMESTAMP"].toString(), "20270104 000506");

    const QJsonArray records = read["records"].toArray();
    ASSERT_EQ(records.size(), 3);
    // Whole maps are compared, so a field too many or too few fails just as a wrong value does.
    const auto expect = [](const QJsonObject &record, const QVariantMap &fields) {
        EXPECT_EQ(record.toVariantMap(), fields);
    };
    // The script cuts each value by its byte length, so the Japanese remarks fit only if the
    // writer counts UTF-8 bytes, not characters. Mode 3 goes out twice: as AM in MODE and under
    // the program's own name DSB in the APP field.
    expect(records[0].toObject(),
           {{"QSO_DATE", "20270103"},
            {"TIME_ON", "231542"},
            {"FREQ", "9.750000"},
            {"MODE", "AM"},
            {"SWL", "Y"},
            {"NAME", "NHK World <Radio Japan>"},
            {"COUNTRY", "J"},
            {"COMMENT", QStringLiteral("フェージングあり, \"QSB\"\n後半は良好")},
            {"RST_SENT", "45444"},
            {"APP_QTX57_SINPO", "45444"},
            {"APP_QTX57_MODE", "DSB"},
            {"APP_QTX57_BANDWIDTH", "6KHz"},
            {"APP_QTX57_LANGUAGE", "J"},
            {"APP_QTX57_TARGET", "EAs"}});
    // LSB is split into MODE SSB and SUBMODE LSB. The empty station and remarks give no field at
    // all, not one of length zero.
    expect(records[1].toObject(),
           {{"QSO_DATE", "20261231"},
            {"TIME_ON", "235959"},
            {"FREQ", "3.985000"},
            {"MODE", "SSB"},
            {"SUBMODE", "LSB"},
            {"SWL", "Y"},
            {"RST_SENT", "343"},
            {"APP_QTX57_SINPO", "343"},
            {"APP_QTX57_MODE", "LSB"},
            {"APP_QTX57_BANDWIDTH", "3KHz"}});
    // Mode and bandwidth of -1 leave out MODE and both APP fields that go with them.
    expect(records[2].toObject(),
           {{"QSO_DATE", "20270101"}, {"TIME_ON", "000000"}, {"FREQ", "0.153000"}, {"SWL", "Y"},
            {"NAME", "Radio Romania"}});
}

TEST(LogExchange, AdifAndCsvBringEveryEntryBackWhole)
{
    const QList<TLogEntry> entries = Entries();
    const QByteArray adi = adif::Write(entries, Utc(2027, 1, 4, 0, 0));
    const QByteArray csv = logcsv::Write(entries);
    const adif::TRead fromAdif = adif::Read(adi);
    const logcsv::TRead fromCsv = logcsv::Read(csv);
    // The two readers return different types, so the parts to check are put into tuples that one
    // loop can take.
    for (const auto &[name, read, skipped] :
         {std::tuple{"adif", fromAdif.Entries, fromAdif.Skipped}, std::tuple{"csv", fromCsv.Entries, fromCsv.Skipped}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(skipped, 0);
        // An assert, since the loop below indexes read by the positions of entries. Order counts
        // too: entry i has to come back at i.
        ASSERT_EQ(read.size(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            EXPECT_TRUE(read[i].SameReception(entries[i])) << i;
    }
    EXPECT_TRUE(csv.startsWith("QSO_DATE,TIME_ON,FREQ,MODE,SUBMODE,SWL,NAME,COUNTRY,COMMENT,RST_SENT,"
                               "APP_QTX57_SINPO,APP_QTX57_MODE,APP_QTX57_BANDWIDTH,APP_QTX57_LANGUAGE,"
                               "APP_QTX57_TARGET\r\n"));
    // A value with a comma, quote or line break is put in quotes and its own quotes are doubled;
    // angle brackets need none. The break inside the remarks stays a bare LF while the row ends in
    // CRLF. The two commas after AM are the empty SUBMODE.
    EXPECT_TRUE(csv.contains(QStringLiteral("20270103,231542,9.750000,AM,,Y,NHK World <Radio Japan>,J,"
                                            "\"フェージングあり, \"\"QSB\"\"\n後半は良好\",45444,45444,DSB,6KHz,J,EAs\r\n")
                                 .toUtf8()));
}

TEST(LogExchange, ReadsTheAdifOfOtherPrograms)
{
    // Tags in either letter case, with and without a type letter, and with or without blanks
    // between fields. The third record has no FREQ. The fourth date, 2025-6-9, does have the eight
    // bytes its tag announces, so it is the content that is refused.
    const QByteArray adi = "<adif_ver:5>3.1.0<programid:6>Other <eoh>\n"
                           "<qso_date:8:D>20250607 <time_on:4>1830 <freq:6>15.160 <mode:3>SSB "
                           "<rst_sent:2>59 <name:3:S>BBC <comment:4>good <eor>\n"
                           "<QSO_DATE:8>20250608<TIME_ON:6>010203<FREQ:5>0.999<MODE:4>RTTY<RST_SENT:5>55555<EOR>\n"
                           "<QSO_DATE:8>20250609<TIME_ON:6>010203<MODE:2>CW<EOR>\n"
                           "<QSO_DATE:8>2025-6-9<TIME_ON:6>010203<FREQ:3>7.1<EOR>\n";
    const adif::TRead read = adif::Read(adi);
    ASSERT_EQ(read.Entries.size(), 2);
    const TLogEntry &first = read.Entries[0];
    EXPECT_EQ(first.HeardUtc, Utc(2025, 6, 7, 18, 30));
    EXPECT_EQ(first.Hertz, 15160000);
    EXPECT_EQ(first.Mode, 1); // SSB without a sideband: USB
    EXPECT_EQ(first.Bandwidth, -1);
    EXPECT_EQ(first.Station, "BBC");
    EXPECT_EQ(first.Report, ""); // an RST is no SINPO: it goes to the remarks
    EXPECT_EQ(first.Remarks, "good 59");
    const TLogEntry &second = read.Entries[1];
    EXPECT_EQ(second.Hertz, 999000);
    EXPECT_EQ(second.Mode, 4);
    // Five digits, each from 1 to 5, make a SINPO, so this RST_SENT stays a report where the 59
    // above did not.
    EXPECT_EQ(second.Report, "55555");
    EXPECT_EQ(read.Skipped, 2);
    // Numbers count the records of the file from 1, those read well included. A bad record is
    // skipped and reading goes on.
    EXPECT_EQ(read.Problems, QStringList({QStringLiteral("記録 3: 周波数が読めません"),
                                          QStringLiteral("記録 4: 日付か時刻が読めません")}));
}

TEST(LogExchange, ReadsCsvInAnyColumnOrder)
{
    // The byte order mark has a literal of its own: joined to the next one, the f of freq would be
    // taken as another hex digit of \xBF. Column names come in any letter case, and Extra is a
    // column the log does not know.
    const QByteArray csv = "\xEF\xBB\xBF"
                           "freq,Name,Qso_Date,Time_On,Extra,COMMENT\n"
                           "9.5,Radio A,20270101,0102,x,\"two\nlines\"\n"
                           "\n"
                           "nine,Radio B,20270101,0102,x,\n"
                           "11.6,Radio C,20270102,030405,x,last\n";
    const logcsv::TRead read = logcsv::Read(csv);
    ASSERT_EQ(read.Entries.size(), 2);
    EXPECT_EQ(read.Entries[0].Station, "Radio A");
    EXPECT_EQ(read.Entries[0].Remarks, "two\nlines");
    EXPECT_EQ(read.Entries[0].HeardUtc, Utc(2027, 1, 1, 1, 2));
    EXPECT_EQ(read.Entries[1].Hertz, 11600000);
    EXPECT_EQ(read.Skipped, 1);
    // Lines of the file are counted, not rows: the header is 1, the first row takes 2 and 3
    // through its quoted break, the blank line is 4. The blank line is not counted as skipped.
    EXPECT_EQ(read.Problems, QStringList{QStringLiteral("5 行目: 周波数が読めません")});
    EXPECT_TRUE(logcsv::Read("Name,Frequency\nx,1\n").NoHeader);
}

TEST(LogExchange, MegahertzToTheHertz)
{
    // Digits past the hertz are cut, not rounded: 9.7500009 is 9750000.9 Hz and gives 9750000.
    // 2147.483647 is the largest int32_t, and one hertz more gives no value. A sign, a comma or an
    // exponent is refused, while blanks around the number are allowed.
    const struct {
        const char *Text;
        std::optional<int32_t> Hertz;
    } cases[] = {{"9.75", 9750000},    {"0.153", 153000},     {"30.000000", 30000000}, {" 7.2 ", 7200000},
                 {"9.7500009", 9750000}, {"14", 14000000},    {"2147.483647", 2147483647},
                 {"2147.483648", std::nullopt}, {"", std::nullopt}, {"-1.0", std::nullopt}, {"9,75", std::nullopt},
                 {"1e3", std::nullopt}, {"99999.0", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(logfields::HertzOfMegahertz(c.Text), c.Hertz) << c.Text;
    // A single hertz comes back only if the text carries all six decimals.
    for (const int32_t hertz : {0, 153000, 9750000, 29999990, 1})
        EXPECT_EQ(logfields::HertzOfMegahertz(logfields::MegahertzText(hertz)), hertz);
}

TEST(LogExchange, ReportsAreSinpoOrSio)
{
    // Valid is empty, three digits or five digits, each from 1 to 5; empty has no kind. So 45464
    // fails on its 6, 05444 on its 0, and full-width digits are refused although Unicode calls
    // them digits.
    const struct {
        const char *Text;
        bool Valid;
        const char *Kind;
    } cases[] = {{"", true, ""},          {"45444", true, "SINPO"}, {"343", true, "SIO"},   {"11111", true, "SINPO"},
                 {"55555", true, "SINPO"}, {"45464", false, ""},     {"4544", false, ""},   {"05444", false, ""},
                 {"59", false, ""},        {"4544a", false, ""},     {"454444", false, ""}, {"３４３", false, ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(logentry::ReportValid(QString::fromUtf8(c.Text)), c.Valid) << c.Text;
        EXPECT_EQ(logentry::ReportKind(QString::fromUtf8(c.Text)), c.Kind) << c.Text;
    }
}

TEST(LogExchange, TheReportTextHasDateTimeFrequencyReportAndRemarks)
{
    // The time is cut to the minute, 23:15:42 to 23:15, and the frequency is in kHz with two
    // decimals.
    EXPECT_EQ(logentry::ReportText(RichEntry()),
              QStringLiteral("受信日: 2027-01-03\n時刻 (UTC): 23:15\n周波数: 9750.00 kHz\nモード: DSB\n"
                             "局: NHK World <Radio Japan>\n言語: J\nSINPO: 45444\n"
                             "備考: フェージングあり, \"QSB\"\n後半は良好\n"));
    TLogEntry bare = Entry(Utc(2027, 1, 1, 0, 0), 153000, "");
    // Fields that are not set lose their whole line, label included, which leaves date, time and
    // frequency.
    bare.Mode = -1;
    EXPECT_EQ(logentry::ReportText(bare), QStringLiteral("受信日: 2027-01-01\n時刻 (UTC): 00:00\n周波数: 153.00 kHz\n"));
}
