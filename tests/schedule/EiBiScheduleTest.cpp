// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule reader's pure functions, as tables: the fields of a line, the
// days and dates, midnight, and the lines it skips.
#include "schedule/EiBiCodes.h"
#include "schedule/EiBiSchedule.h"
#include "schedule/ScheduleFolder.h"
#include "schedule/Season.h"
#include "schedule/StationLabel.h"
#include "schedule/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace eibi;

namespace {

// Checks the schedule code from single fields up to whole lists. Small tables first pin the
// readers for frequency, time, days and dates, then the line reader that combines them, and then
// OnAir, which decides from a broadcast and a UTC instant whether it is being sent. Separate tests
// cover the station label, the season calendar and the choice of a schedule file from folders. The
// last tests run lines of real lists through the same path, passing the season origin found from
// the file name on to OnAir.
QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

TBroadcast Line(const char *text)
{
    // A line that does not read fails the test without stopping it, and an empty broadcast stands
    // in, so the other rows of a table are still checked.
    const std::optional<TBroadcast> b = ReadBroadcast(text);
    EXPECT_TRUE(b.has_value()) << text;
    return b.value_or(TBroadcast{});
}

} // namespace

TEST(EiBiReader, KilohertzReadsDecimalsToHertz)
{
    // The result is whole hertz: 0.0011 kHz is 1.1 Hz and gives 1. A decimal point needs digits on
    // both sides, and zero counts as no frequency. Seven digits are refused although 1,234,567,000
    // would still fit in an int32_t.
    const struct {
        const char *text;
        std::optional<int32_t> hertz;
    } cases[] = {
        {"5985", 5'985'000}, {"16.4", 16'400},  {"7350.25", 7'350'250}, {" 9410 ", 9'410'000},
        {"0.0011", 1},       {"", {}},          {"0", {}},              {"12a", {}},
        {"1.", {}},          {".5", {}},        {"-5", {}},             {"1234567", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadKilohertz(c.text), c.hertz) << c.text;
}

TEST(EiBiReader, TimesReadMinutesWith2400AsMidnight)
{
    // Times become minutes from midnight, so 1230 is 12 * 60 + 30 = 750. 2400 is allowed as an end
    // but not as a start. A broadcast over midnight keeps an end smaller than its start, as in
    // 1380 to 60, and it is left to OnAir to make sense of that.
    const struct {
        const char *text;
        std::optional<std::pair<int, int>> minutes;
    } cases[] = {
        {"0000-2400", std::pair(0, 1440)}, {"2300-0100", std::pair(1380, 60)}, {"1230-1245", std::pair(750, 765)},
        {"2400-0100", {}},                 {"1260-1300", {}},                  {"1200-2401", {}},
        {"1200-2500", {}},                 {"1200 1300", {}},                  {"12:00-13:00", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadTimes(c.text), c.minutes) << c.text;
}

TEST(EiBiReader, DaysReadEveryFormOfTheLists)
{
    // Day n of the week, with Monday as 1, is bit n - 1, so "1245" gives 1 + 2 + 8 + 16 = 27. A
    // range may run over the week's end: Sa-Mo is 32 + 64 + 1 = 97.
    constexpr uint8_t Mo = 1, Tu = 2, We = 4, Th = 8, Fr = 16, Sa = 32, Su = 64, All = 0x7F;
    // Fields a row leaves out must read as zero or as a plain broadcast. A fixed date has an empty
    // day mask, and in the monthly forms week 0 stands for the last such day of the month.
    // Irregular and unknown forms keep the full mask. A form is refused as a whole: "1289" does
    // not become Monday and Tuesday.
    const struct {
        const char *text;
        TDays days;
        uint8_t mask;
        TMonthDay date = 0;
        uint8_t week = 0;
        TMark mark = TMark::Broadcast;
    } cases[] = {
        {"", TDays::Weekly, All},
        {"Mo-Fr", TDays::Weekly, Mo | Tu | We | Th | Fr},
        {"SaSu", TDays::Weekly, Sa | Su}, // run together, as the lists write it
        {"MoTu", TDays::Weekly, Mo | Tu},
        {"MoWeFr", TDays::Weekly, Mo | We | Fr},
        {"Sa,Su", TDays::Weekly, Sa | Su},
        {"Tu-Sa", TDays::Weekly, Tu | We | Th | Fr | Sa},
        {"Sa-Mo", TDays::Weekly, Sa | Su | Mo}, // over the week's end
        {"Th-Tu", TDays::Weekly, Th | Fr | Sa | Su | Mo | Tu},
        {"Mo,We-Fr", TDays::Weekly, Mo | We | Th | Fr},
        {"1245", TDays::Weekly, Mo | Tu | Th | Fr},
        {"156", TDays::Weekly, Mo | Fr | Sa},
        {"7", TDays::Weekly, Su},
        {"1-5", TDays::Weekly, Mo | Tu | We | Th | Fr},
        {"5Apr", TDays::OnDate, 0, MonthDay(4, 5)},
        {"24Dec", TDays::OnDate, 0, MonthDay(12, 24)},
        {"1.Sa", TDays::InMonth, Sa, 0, 1},
        {"2.Su", TDays::InMonth, Su, 0, 2},
        {"Last7", TDays::InMonth, Su, 0, 0},
        {"Last.Su", TDays::InMonth, Su, 0, 0},
        {"USB", TDays::Weekly, All, 0, 0, TMark::Usb},
        {"LSB", TDays::Weekly, All, 0, 0, TMark::Lsb},
        {"irr", TDays::Irregular, All},
        {"alt", TDays::Irregular, All},
        {"Test", TDays::Irregular, All},
        {"Tests", TDays::Irregular, All},
        {"spur", TDays::Irregular, All},
        {"tent", TDays::Irregular, All},
        {"Ram", TDays::Irregular, All},
        {"2Sa", TDays::Unknown, All},
        {"1289", TDays::Unknown, All}, // 8 and 9 are no days
        {"31Feb", TDays::Unknown, All},
        {"Mo-", TDays::Unknown, All},
        {"-Fr", TDays::Unknown, All},
        {"6.Sa", TDays::Unknown, All},
        {"Xmas", TDays::Unknown, All},
    };
    for (const auto &c : cases) {
        const TDaysRule rule = ReadDays(c.text);
        EXPECT_EQ(rule.Days, c.days) << c.text;
        EXPECT_EQ(rule.DayMask, c.mask) << c.text;
        EXPECT_EQ(rule.Date, c.date) << c.text;
        EXPECT_EQ(rule.Week, c.week) << c.text;
        EXPECT_EQ(rule.Mark, c.mark) << c.text;
    }
}

TEST(EiBiReader, MarksFollowTheLanguageStationAndDays)
{
    // The mark can come from the language code, a word in the station or remarks, or the days
    // field. A sideband in the days field wins over the one a station word implies: the same kind
    // of station is USB by default but LSB when the days field says so. Words match in any case
    // and only when whole, with brackets and slashes as borders.
    const struct {
        const char *line;
        TMark mark;
    } cases[] = {
        {"17.2;0800-0900;24Dec;S;SAQ Grimeton;-CW;Glo;gr;6;0812;2412", TMark::Cw},
        {"2680;0000-2400;;ISR;4XZ Israeli Navy Haifa;-CW;;;1;;[0321]", TMark::Cw},
        {"147.3;0000-2400;;D;DWD 2 Pinneberg RTTY;E;Eu;pi;1;;[0326]", TMark::Rtty},
        {"10100.8;0000-2400;;D;DDK9 Pinneberg;-TY;Eu;pi;1;;", TMark::Rtty},
        {"2941;0000-2400;;KOR;Seoul Muan HFDL (ID10);-HF;FE;m;1;;", TMark::Usb},
        {"3458;0800-2345;USB;CHN;Guangzhou Volmet x00,30;E;FE;;1;;[0122]", TMark::Usb},
        {"3458;0000-2400;LSB;CHN;Beijing Volmet x15,x45;E;FE;;1;;[0122]", TMark::Lsb},
        {"3458;0000-2400;;IRL;Shannon Aeradio I;E;NAO;s;1;;", TMark::Broadcast},
        {"3044;0000-2400;;F;FUE French Navy USB/FSK;F;NAO;br;1;;", TMark::Usb},
        {"4610;2200-0500;;G;GYA Northwood Meteo Fax;;WEu;nw;1;;", TMark::Fax},
        {"15785;1000-1100;;IND;AIR DRM;E;Eu;b;1;;", TMark::Drm},
        {"6070;1000-1100;;D;Radio One;D;Eu;DRM;1;;", TMark::Drm},
        {"9690;1500-2300;SaSu;E;Radio Exterior Espa\xf1" "a;S;NAm;n;4;;", TMark::Broadcast},
        {"5000;0000-2400;;USA;WWV Fort Collins;-TS;NAm;;1;;", TMark::Broadcast},
        {"6000;0000-2400;;X;Hydromedusa;E;Eu;;1;;", TMark::Broadcast}, // "DRM" inside a word
        {"8040;0000-2400;;X;Faxon Weather fax;E;Eu;;1;;", TMark::Fax},   // a whole word after a part of one
        {"8041;0000-2400;;X;FAX2 Sender;E;Eu;;1;;", TMark::Broadcast},   // digits belong to the word
        {"8042;0000-2400;;X;Port (volmet);E;Eu;;1;;", TMark::Usb},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Line(c.line).Mark, c.mark) << c.line;
}

TEST(EiBiCodes, CodesReadInAnyCaseTargetAreasInTheirOwnThenAsCountries)
{
    // Each row names the lookup to call, because one code can mean different things: E is English
    // as a language and Spain as a country. Languages and countries ignore case. Target areas do
    // not, so "SEA" is found and "sea" is not; a code that is no area is then tried as a country.
    // An unknown code gives an empty name.
    const struct {
        QString (*lookup)(QByteArrayView);
        const char *code;
        const char *name;
    } cases[] = {
        {LanguageName, "E", "English"},      {LanguageName, "e", "English"},   {LanguageName, " -cw ", "Morse (CW)"},
        {LanguageName, "SWA", "Swahili"},    {LanguageName, "XX", ""},         {LanguageName, "", ""},
        {CountryName, "CHN", "China"},       {CountryName, "chn", "China"},    {CountryName, "E", "Spain"},
        {CountryName, "CHNCHNCHN", ""},      {TargetName, "SAm", "South America"},
        {TargetName, "SEA", "South-East Asia"}, {TargetName, "CHN", "China"}, // a country as the target
        {TargetName, "sea", ""},             {TargetName, "Tib", "Tibet"},     {TargetName, "E", "Spain"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.lookup(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST(EiBiReader, AFormNotKnownIsCountedAndKept)
{
    // A days field that cannot be read does not cost the broadcast: all four lines are kept and
    // none counts as skipped.
    const TSchedule schedule = ReadSchedule("6000;1200-1300;Xmas;X;One\n"
                                            "6000;1200-1300;Xmas;X;Two\n"
                                            "6000;1200-1300;Fest;X;Three\n"
                                            "6000;1200-1300;SaSu;X;Four\n");
    ASSERT_EQ(schedule.Broadcasts.size(), 4u);
    EXPECT_EQ(schedule.Skipped, 0);
    // The count goes by line, while the list of forms holds each one once in the order first met,
    // so "Xmas" on two lines gives 3 and two entries.
    EXPECT_EQ(schedule.UnknownDays, 3);
    EXPECT_EQ(schedule.UnknownForms, (QStringList{"Xmas", "Fest"}));
    EXPECT_TRUE(OnAir(schedule.Broadcasts[0], Utc(2026, 1, 5, 12, 30))); // the time alone decides
    EXPECT_FALSE(OnAir(schedule.Broadcasts[0], Utc(2026, 1, 5, 13, 30)));
}

TEST(EiBiReader, DateFieldsReadDayMonthBeforeANote)
{
    // The digits are day then month, so 1104 is 11 April, and a note in square brackets is
    // ignored. An empty field or a note alone gives 0, meaning no date set; no value at all means
    // the field is wrong. Mixing up the two would make a bad date look like an open end.
    const struct {
        const char *text;
        std::optional<TMonthDay> date;
    } cases[] = {
        {"", TMonthDay(0)},        {"2903", MonthDay(3, 29)}, {"1104[0426]", MonthDay(4, 11)},
        {"[0923]", TMonthDay(0)},  {" 0111 ", MonthDay(11, 1)}, {"3202", {}},
        {"0013", {}},              {"29", {}},               {"abcd", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadDateField(c.text), c.date) << c.text;
}

TEST(EiBiReader, LineKeepsEachFieldsPlace)
{
    // The literals are split after the hex escapes because the next letter, d, is itself a hex
    // digit and would be taken into the escape.
    const QByteArray text = "9500;1200-1300;Mo-Fr;B;R\xe1" "dio Par\xe1;P;SAm;remark;1;0111;1502[0226]";
    TSchedule schedule = ReadSchedule(text);
    ASSERT_EQ(schedule.Broadcasts.size(), 1u);
    const TBroadcast &b = schedule.Broadcasts[0];
    EXPECT_EQ(b.Hertz, 9'500'000);
    EXPECT_EQ(schedule.Field(b, TField::Days), "Mo-Fr");
    // Field gives the bytes as they stand in the list, while FieldText decodes them, here from
    // Windows-1252.
    EXPECT_EQ(schedule.FieldText(b, TField::Station), QStringLiteral("Rádio Pará"));
    EXPECT_EQ(schedule.Field(b, TField::Language), "P");
    EXPECT_EQ(schedule.Field(b, TField::Target), "SAm");
    EXPECT_EQ(schedule.Field(b, TField::Country), "B");
    // The raw field still has its note; the parsed stop date below does not.
    EXPECT_EQ(schedule.Field(b, TField::StopDate), "1502[0226]");
    EXPECT_EQ(b.StartDate, MonthDay(11, 1));
    EXPECT_EQ(b.StopDate, MonthDay(2, 15));
}

TEST(EiBiReader, ShortLinesHaveEmptyTrailingFields)
{
    // Five fields, up to the station, are enough for a line. Asking for a later field must give an
    // empty one and not read past the line's end.
    TSchedule schedule = ReadSchedule("6000;0100-0200;;USA;Short Line");
    ASSERT_EQ(schedule.Broadcasts.size(), 1u);
    const TBroadcast &b = schedule.Broadcasts[0];
    EXPECT_EQ(schedule.Field(b, TField::Station), "Short Line");
    EXPECT_TRUE(schedule.Field(b, TField::Language).isEmpty());
    EXPECT_TRUE(schedule.Field(b, TField::StopDate).isEmpty());
}

TEST(EiBiReader, BadLinesAreSkippedAndCountedHeaderAndBlankLinesAreNot)
{
    // The header and the two blank lines, one of them only spaces, are no errors. Four lines are:
    // one with four fields, and one each with a bad frequency, time and date. The last line has no
    // line break and must still be read.
    const QByteArray text = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;\r\n"
                            "5985;0000-0100;;USA;Good;E;CAm;;1;;\r\n"
                            "\r\n"
                            "   \n"
                            "5985;0000-0100;;USA\r\n"              // too few fields
                            "x;0000-0100;;USA;Bad kHz;E;CAm;;1;;\n"
                            "5985;0000-2500;;USA;Bad time;E;CAm;;1;;\n"
                            "5985;0000-0100;;USA;Bad date;E;CAm;;1;3202;\n"
                            "6000;0100-0200;;USA;Good too;E;CAm;;1;;";
    const TSchedule schedule = ReadSchedule(text);
    EXPECT_EQ(schedule.Broadcasts.size(), 2u);
    EXPECT_EQ(schedule.Skipped, 4);
}

TEST(EiBiReader, AFileThatIsUtf8ThroughoutIsReadAsUtf8)
{
    // The encoding is decided for the whole file. The byte E1 followed by a plain letter is not
    // valid UTF-8, so the first text falls back to Windows-1252. In the third, the byte order mark
    // in front of the header must not turn the header into a skipped line.
    const struct {
        QByteArray text;
        bool utf8;
    } cases[] = {
        {"9500;1200-1300;;B;R\xe1" "dio Par\xe1", false},
        {"9500;1200-1300;;B;R\xc3\xa1" "dio Par\xc3\xa1", true},
        {"\xef\xbb\xbfkHz:75;Time(UTC):93;\r\n9500;1200-1300;;B;R\xc3\xa1" "dio Par\xc3\xa1", true},
    };
    for (const auto &c : cases) {
        const TSchedule schedule = ReadSchedule(c.text);
        EXPECT_EQ(schedule.Utf8, c.utf8) << c.text.toStdString();
        ASSERT_EQ(schedule.Broadcasts.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(schedule.Skipped, 0);
        EXPECT_EQ(schedule.FieldText(schedule.Broadcasts[0], TField::Station), QStringLiteral("Rádio Pará"));
    }
}

TEST(EiBiReader, Windows1252DecodesItsOwnSignsAndLatin1)
{
    EXPECT_EQ(windows1252::toUnicode("\x80 \x8a\x9f \xe9\xff"), QStringLiteral("€ ŠŸ éÿ"));
    // Windows-1252 assigns no character to byte 81, so it becomes the replacement character.
    EXPECT_EQ(windows1252::toUnicode("\x81"), QString(QChar(0xFFFD)));
}

TEST(EiBiOnAir, MidnightDaysAndDatesApplyToTheStartingDay)
{
    // 2026-12-28 is a Monday.
    const struct {
        const char *line;
        QDateTime at;
        bool on;
    } cases[] = {
        {"1;1200-1300;;X;S", Utc(2026, 12, 28, 12, 0), true},
        {"1;1200-1300;;X;S", Utc(2026, 12, 28, 13, 0), false}, // the end minute is off
        {"1;1200-1300;;X;S", Utc(2026, 12, 28, 11, 59), false},
        {"1;0000-2400;;X;S", Utc(2026, 12, 28, 23, 59), true},
        {"1;0000-2400;;X;S", Utc(2026, 12, 28, 0, 0), true},
        {"1;2300-0100;Mo;X;S", Utc(2026, 12, 28, 23, 30), true},
        {"1;2300-0100;Mo;X;S", Utc(2026, 12, 29, 0, 30), true},  // Tuesday, begun on Monday
        {"1;2300-0100;Mo;X;S", Utc(2026, 12, 28, 0, 30), false}, // Monday, begun on Sunday
        {"1;2300-0100;Mo;X;S", Utc(2026, 12, 29, 1, 0), false},
        {"1;2300-0100;Mo;X;S", Utc(2026, 12, 28, 22, 59), false},
        {"1;0600-0600;Mo;X;S", Utc(2026, 12, 29, 5, 59), true}, // a whole day from 0600
        {"1;0600-0600;Mo;X;S", Utc(2026, 12, 29, 6, 0), false},
        {"1;1200-1300;Sa,Su;X;S", Utc(2027, 1, 2, 12, 0), true},
        {"1;1200-1300;Sa,Su;X;S", Utc(2027, 1, 4, 12, 0), false},
        {"1;1200-1300;1245;X;S", Utc(2026, 12, 31, 12, 0), true},  // Thursday
        {"1;1200-1300;1245;X;S", Utc(2026, 12, 30, 12, 0), false}, // Wednesday
        {"1;2330-0030;24Dec;X;S", Utc(2026, 12, 25, 0, 15), true},
        {"1;2330-0030;24Dec;X;S", Utc(2026, 12, 24, 0, 15), false},
        {"1;1200-1300;irr;X;S", Utc(2026, 12, 30, 12, 0), true},
        {"1;1200-1300;;X;S;E;T;;1;0111;1502", Utc(2026, 12, 28, 12, 0), true},
        {"1;1200-1300;;X;S;E;T;;1;0111;1502", Utc(2027, 2, 16, 12, 0), false},
        {"1;1200-1300;;X;S;E;T;;1;0111;", Utc(2026, 10, 31, 12, 0), false},
        {"1;1200-1300;;X;S;E;T;;1;0111;", Utc(2026, 11, 1, 12, 0), true},
        {"1;1200-1300;;X;S;E;T;;1;;2812", Utc(2026, 12, 28, 12, 0), true},
        {"1;1200-1300;;X;S;E;T;;1;;2812", Utc(2026, 12, 29, 12, 0), false},
        {"1;2330-0030;;X;S;E;T;;1;;2812", Utc(2026, 12, 29, 0, 15), true}, // begun on the stop date
    };
    for (const auto &c : cases)
        EXPECT_EQ(OnAir(Line(c.line), c.at), c.on) << c.line << " at " << c.at.toString(Qt::ISODate).toStdString();
}

TEST(EiBiOnAir, WinterSeasonDatesRunOverTheNewYear)
{
    // Each line sets just one of its two dates, so nothing in the line itself shows that the span
    // runs over the New Year. The season origin has to tell it.
    const TBroadcast fromNovember = Line("1;1200-1300;;X;S;E;T;;1;0111;");
    const TBroadcast untilMarch = Line("1;1200-1300;;X;S;E;T;;1;;1503");
    // Origin 7 lets the year run from July. February is then 7 months in and November 4, so 1
    // February lies after a start on 1 November. With origin 1 the same day comes before that
    // start, and the broadcast would be off all through the new year.
    const int winter = SeasonOrigin(QStringLiteral("sked-b26.csv"));
    EXPECT_EQ(winter, 7);
    EXPECT_EQ(SeasonOrigin(QStringLiteral("sked-a26.csv")), 1);
    // A name that gives no season falls back to the calendar year.
    EXPECT_EQ(SeasonOrigin(QStringLiteral("my-schedule.csv")), 1);
    EXPECT_TRUE(OnAir(fromNovember, Utc(2027, 2, 1, 12, 0), winter));
    EXPECT_FALSE(OnAir(fromNovember, Utc(2027, 2, 1, 12, 0), 1));
    EXPECT_TRUE(OnAir(untilMarch, Utc(2026, 11, 20, 12, 0), winter));
    EXPECT_FALSE(OnAir(untilMarch, Utc(2026, 11, 20, 12, 0), 1));
}

TEST(StationLabel, AccentsGoAndWhatShiftJisCannotHoldBecomesAQuestionMark)
{
    // An accent is dropped when a plain letter is left without it. Ø has no such form and the euro
    // sign has no place in Shift-JIS, so both become question marks. An equals sign turns into a
    // hyphen and a line break into a space, which keeps the label on one line. Text of spaces
    // alone gives an empty label.
    const struct {
        QString text;
        QByteArray label;
    } cases[] = {
        {QStringLiteral("Rádio Pará"), "Radio Para"},
        {QStringLiteral("R.Nikkei 1"), "R.Nikkei 1"},
        {QStringLiteral("ラジオ日本"), QByteArray("\x83\x89\x83\x57\x83\x49\x93\xfa\x96\x7b")},
        {QStringLiteral("A=B\nC"), "A-B C"},
        {QStringLiteral("Ørsted €"), "?rsted ?"},
        {QStringLiteral("  "), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShiftJisLabel(c.text), c.label) << c.text.toStdString();
}

TEST(Season, StartsAtOneUtcOnTheLastSundayOfMarchAndOctober)
{
    // The flag is true for winter, and the year is the one the season starts in. Each row's end is
    // the next row's start, so the seasons leave no gap.
    const struct {
        TSeason season;
        QDateTime start, end;
        const char *text;
    } cases[] = {
        {{true, 2025}, Utc(2025, 10, 26, 1, 0), Utc(2026, 3, 29, 1, 0), "B25 (2025-10-26 – 2026-03-29)"},
        {{false, 2026}, Utc(2026, 3, 29, 1, 0), Utc(2026, 10, 25, 1, 0), "A26 (2026-03-29 – 2026-10-25)"},
        {{true, 2026}, Utc(2026, 10, 25, 1, 0), Utc(2027, 3, 28, 1, 0), "B26 (2026-10-25 – 2027-03-28)"},
        {{false, 2027}, Utc(2027, 3, 28, 1, 0), Utc(2027, 10, 31, 1, 0), "A27 (2027-03-28 – 2027-10-31)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SeasonStart(c.season), c.start) << c.text;
        EXPECT_EQ(SeasonEnd(c.season), c.end) << c.text;
        EXPECT_EQ(SeasonText(c.season), QString::fromUtf8(c.text));
        EXPECT_EQ(SeasonAt(c.start), c.season) << c.text;
        EXPECT_EQ(SeasonAt(c.end.addSecs(-60)), c.season) << c.text;
        // The end instant already belongs to the next season, while a minute earlier does not.
        EXPECT_NE(SeasonAt(c.end), c.season) << c.text;
    }
    // January 2026 is still in the winter season of 2025; taking the calendar year of the instant
    // would give the wrong one.
    EXPECT_EQ(SeasonAt(Utc(2026, 1, 3, 20, 46)), (TSeason{true, 2025}));
    EXPECT_EQ(SeasonAt(Utc(2025, 12, 31, 23, 59)), (TSeason{true, 2025}));
}

TEST(Season, FileNamesGiveTheirSeason)
{
    // The letter a or b and exactly two digits make the season, in any case and after any of these
    // prefixes. Four digits do not count as a year.
    const struct {
        const char *name;
        std::optional<TSeason> season;
    } cases[] = {
        {"sked-b25.csv", TSeason{true, 2025}}, {"sked-a26.csv", TSeason{false, 2026}},
        {"SKED-A26.CSV", TSeason{false, 2026}}, {"bc-b25.txt", TSeason{true, 2025}},
        {"sked-new.csv", std::nullopt},        {"sked-a2026.csv", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SeasonOfName(QString::fromLatin1(c.name)), c.season) << c.name;
}

TEST(ScheduleFolder, TheFileOfTodaysSeasonWinsThenTheLatestBegun)
{
    QTemporaryDir one, two;
    // Makes an empty file changed the given number of seconds ago. The time is set while the file
    // is open, as QFile needs that.
    const auto make = [](const QTemporaryDir &dir, const char *name, int age) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age), QFileDevice::FileModificationTime);
    };
    // Compares the bare file name, as the temporary folders have different paths on each run. The
    // second value says whether the file belongs to the season at that instant.
    const auto chosen = [&](const QDateTime &at) {
        const TScheduleChoice choice = ChooseSchedule({one.path(), two.path()}, at);
        return std::pair(QFileInfo(choice.Path).fileName(), choice.InSeason);
    };
    const QDateTime january = Utc(2026, 1, 3, 20, 46);
    // With no file in either folder the path is empty, which is how a caller learns that there is
    // nothing to load.
    EXPECT_TRUE(ChooseSchedule({one.path(), two.path()}, january).Path.isEmpty());
    make(one, "sked-new.csv", 0);
    make(one, "sked-old.csv", 50);
    // Neither name holds a season, so the more recently changed file is taken, and it does not
    // count as in season.
    EXPECT_EQ(chosen(january), std::pair(QStringLiteral("sked-new.csv"), false));
    make(one, "sked-a26.csv", 0);  // next season's, published early
    EXPECT_EQ(chosen(january), std::pair(QStringLiteral("sked-a26.csv"), false));
    make(two, "sked-b25.csv", 100);
    make(one, "other.csv", 0);
    // The season outranks both the age of the file and the order of the folders: this one is the
    // oldest and lies in the second folder.
    EXPECT_EQ(chosen(january), std::pair(QStringLiteral("sked-b25.csv"), true));
    // The choice changes at 01:00 UTC on 29 March, in step with the season's own start.
    EXPECT_EQ(chosen(Utc(2026, 3, 29, 0, 59)), std::pair(QStringLiteral("sked-b25.csv"), true));
    EXPECT_EQ(chosen(Utc(2026, 3, 29, 1, 0)), std::pair(QStringLiteral("sked-a26.csv"), true));
    EXPECT_EQ(chosen(Utc(2026, 11, 1, 12, 0)), std::pair(QStringLiteral("sked-a26.csv"), false)); // the latest begun
    // This file is newer on disk than the summer one, but its season began earlier, so it must not
    // win.
    make(one, "sked-b24.csv", 0);
    EXPECT_EQ(chosen(Utc(2026, 11, 1, 12, 0)), std::pair(QStringLiteral("sked-a26.csv"), false));
}

namespace {

// Lines of EiBi's own lists (see data/real/README).
TSchedule RealSchedule(const char *name)
{
    // QTX_SCHEDULE_DATA has to be a string literal defined by the build, as it is joined to the
    // next one at compile time.
    QFile file(QStringLiteral(QTX_SCHEDULE_DATA "/real/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    // The origin comes from the file name, so renaming a data file can change which dates count as
    // on the air.
    return ReadSchedule(file.readAll(), SeasonOrigin(QLatin1String(name)));
}

// The broadcast of the list at the kHz with the days field, and the time.
const TBroadcast *Find(const TSchedule &schedule, const char *khz, const char *days, const char *time)
{
    // Gives the first match by the raw text of the three fields. The pointer leads into the
    // schedule's own list, so the schedule must outlive it.
    for (const TBroadcast &b : schedule.Broadcasts)
        if (schedule.Field(b, TField::Khz) == khz && schedule.Field(b, TField::Days) == days
            && schedule.Field(b, TField::Time) == time)
            return &b;
    // Fails the test here and returns null; callers skip that row and go on with the rest.
    ADD_FAILURE() << khz << " " << days << " " << time;
    return nullptr;
}

} // namespace

TEST(EiBiRealLines, EveryLineReadsAndEveryDayFormIsKnown)
{
    for (const char *name : {"sked-b25.csv", "sked-a26.csv"}) {
        const TSchedule schedule = RealSchedule(name);
        // Without this check, a file that is missing or empty would pass the two counts below.
        EXPECT_GT(schedule.Broadcasts.size(), 10u) << name;
        EXPECT_EQ(schedule.Skipped, 0) << name;
        EXPECT_EQ(schedule.UnknownDays, 0) << name << ": " << schedule.UnknownForms.join(u' ').toStdString();
    }
}

// At fixed instants: a Saturday (2026-01-03), a Monday (2026-01-05), New
// Year's Eve, the night the winter season ends (28 to 29 March 2026).
TEST(EiBiRealLines, OnTheAirAtFixedInstants)
{
    const TSchedule winter = RealSchedule("sked-b25.csv");
    // Both are midnight UTC, and the helper below adds the time of day to them.
    const QDateTime saturday = Utc(2026, 1, 3, 0, 0), monday = Utc(2026, 1, 5, 0, 0);
    const auto at = [](const QDateTime &day, int hour, int minute) { return day.addSecs(hour * 3600 + minute * 60); };
    // Frequency, days and time together pick one line, since several lines share 9690 kHz. Most
    // lines are tried once on the air and once off it, so neither answer can pass by default.
    // Last7 is on the air on 25 January because a week later is already February. The line at
    // 11660 kHz stops on 29 March, so it is still on at 23:30 that evening and off the next.
    const struct {
        const char *khz, *days, *time;
        QDateTime when;
        bool on;
    } cases[] = {
        {"9690", "SaSu", "1500-2300", at(saturday, 16, 0), true},
        {"9690", "SaSu", "1500-2300", at(monday, 16, 0), false},
        {"9690", "Mo-Fr", "1900-2100", at(monday, 20, 0), true},
        {"9690", "Mo-Fr", "1900-2100", at(saturday, 20, 0), false},
        {"9690", "Tu-Sa", "0000-0300", at(saturday, 1, 0), true},
        {"9690", "Tu-Sa", "0000-0300", at(monday, 1, 0), false},
        {"9690", "157", "2300-2330", at(saturday, 23, 10), false},
        {"9690", "157", "2300-2330", at(monday, 23, 10), true},
        {"639", "SaSu", "1400-1430", at(saturday, 14, 10), true},
        {"639", "SaSu", "1400-1430", at(monday, 14, 10), false},
        {"639", "Mo-Fr", "1400-1430", at(monday, 14, 10), true},
        {"684", "Th-Tu", "0600-0900", at(saturday, 7, 0), true},
        {"684", "Th-Tu", "0600-0900", Utc(2026, 1, 7, 7, 0), false}, // a Wednesday
        {"800", "Su-Fr", "0945-1000", at(saturday, 9, 50), false},
        {"800", "Su-Fr", "0945-1000", at(monday, 9, 50), true},
        {"800", "Sa", "0945-1000", at(saturday, 9, 50), true},
        {"5935", "156", "1300-1330", at(saturday, 13, 10), true},
        {"5935", "156", "1300-1330", at(monday, 13, 10), true},
        {"5935", "156", "1300-1330", Utc(2026, 1, 6, 13, 10), false}, // a Tuesday
        {"1602", "1.Sa", "0000-1800", at(saturday, 10, 0), true},       // the first Saturday
        {"1602", "1.Sa", "0000-1800", Utc(2026, 1, 10, 10, 0), false},
        {"6095", "2.Su", "1200-1300", Utc(2026, 1, 11, 12, 30), true},
        {"6095", "2.Su", "1200-1300", Utc(2026, 1, 4, 12, 30), false},
        {"3900", "Last7", "0700-0730", Utc(2026, 1, 25, 7, 10), true}, // the last Sunday
        {"3900", "Last7", "0700-0730", Utc(2026, 1, 18, 7, 10), false},
        {"3458", "USB", "0800-2345", at(monday, 12, 0), true},
        {"5765", "spur", "0000-2400", at(monday, 12, 0), true},
        {"5950", "alt", "0000-2400", Utc(2026, 2, 1, 12, 0), true}, // from 24 January
        {"5950", "alt", "0000-2400", at(saturday, 12, 0), false},
        {"9490", "Sa-Mo", "0200-0300", at(saturday, 2, 30), false}, // between its stop and start
        {"9490", "Sa-Mo", "0200-0300", Utc(2026, 3, 15, 2, 30), true},
        // New Year's Eve.
        {"6115", "31Dec", "0900-1200", Utc(2025, 12, 31, 10, 0), true},
        {"6115", "31Dec", "0900-1200", Utc(2026, 1, 1, 10, 0), false},
        {"12060", "1Jan", "1200-1300", Utc(2026, 1, 1, 12, 30), true},
        {"12060", "1Jan", "1200-1300", Utc(2025, 12, 31, 12, 30), false},
        {"3955", "25Dec", "1700-1800", Utc(2025, 12, 25, 17, 30), true},
        {"17.2", "24Dec", "0800-0900", Utc(2025, 12, 24, 8, 30), true},
        {"9690", "Tu-Sa", "0000-0300", Utc(2026, 1, 1, 0, 30), true}, // a Thursday
        // The night the season ends: a broadcast over midnight until 29 March.
        {"11660", "", "2300-0100", Utc(2026, 3, 28, 23, 30), true},
        {"11660", "", "2300-0100", Utc(2026, 3, 29, 0, 30), true},
        {"11660", "", "2300-0100", Utc(2026, 3, 29, 23, 30), true},
        {"11660", "", "2300-0100", Utc(2026, 3, 30, 23, 30), false},
        {"11660", "", "2300-0100", Utc(2026, 2, 28, 23, 30), false}, // before its start, 1 March
        {"5085", "Test", "2200-2300", Utc(2026, 3, 23, 22, 30), true},
        {"5085", "Test", "2200-2300", Utc(2026, 3, 24, 22, 30), false},
    };
    for (const auto &c : cases)
        if (const TBroadcast *b = Find(winter, c.khz, c.days, c.time)) {
            // The origin the list was read with has to be passed on. Winter dates that run over
            // the New Year would otherwise be judged by the calendar year.
            EXPECT_EQ(OnAir(*b, c.when, winter.SeasonOrigin), c.on)
                << c.khz << " " << c.days << " at " << c.when.toString(Qt::ISODate).toStdString();
        }

    // The summer list has origin 1, so its dates follow the plain calendar year.
    const TSchedule summer = RealSchedule("sked-a26.csv");
    // 3 April 2026 is the month's first Friday, and 22:00 falls before an end written as 2400.
    const struct {
        const char *khz, *days, *time;
        QDateTime when;
        bool on;
    } summerCases[] = {
        {"9690", "SaSu", "1500-2300", Utc(2026, 4, 4, 16, 0), true},  // a Saturday
        {"9690", "SaSu", "1500-2300", Utc(2026, 4, 6, 16, 0), false}, // a Monday
        {"1602", "1.Fr", "2100-2400", Utc(2026, 4, 3, 22, 0), true},
        {"7370", "5Apr", "0730-1000", Utc(2026, 4, 5, 8, 0), true},
        {"7370", "5Apr", "0730-1000", Utc(2026, 4, 6, 8, 0), false},
    };
    for (const auto &c : summerCases)
        if (const TBroadcast *b = Find(summer, c.khz, c.days, c.time)) {
            EXPECT_EQ(OnAir(*b, c.when, summer.SeasonOrigin), c.on)
                << c.khz << " " << c.days << " at " << c.when.toString(Qt::ISODate).toStdString();
        }
}
