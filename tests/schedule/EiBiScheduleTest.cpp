// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule reader's pure functions, as tables: the fields of a line, the
// days and dates, midnight, and the lines it skips.
#include "schedule/EiBiSchedule.h"
#include "schedule/ScheduleFolder.h"
#include "schedule/StationLabel.h"
#include "schedule/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace eibi;

namespace {

QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

TBroadcast Line(const char *text)
{
    const std::optional<TBroadcast> b = ReadBroadcast(text);
    EXPECT_TRUE(b.has_value()) << text;
    return b.value_or(TBroadcast{});
}

} // namespace

TEST(EiBiReader, KilohertzReadsDecimalsToHertz)
{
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

TEST(EiBiReader, DaysReadNamesRangesDigitsAndDates)
{
    constexpr uint8_t Mo = 1, Tu = 2, We = 4, Th = 8, Fr = 16, Sa = 32, Su = 64;
    const struct {
        const char *text;
        TDays days;
        uint8_t mask;
        TMonthDay date;
    } cases[] = {
        {"", TDays::Weekly, 0x7F, 0},
        {"Mo-Fr", TDays::Weekly, Mo | Tu | We | Th | Fr, 0},
        {"Sa,Su", TDays::Weekly, Sa | Su, 0},
        {"Tu-Sa", TDays::Weekly, Tu | We | Th | Fr | Sa, 0},
        {"Sa-Mo", TDays::Weekly, Sa | Su | Mo, 0}, // over the week's end
        {"Mo,We-Fr", TDays::Weekly, Mo | We | Th | Fr, 0},
        {"1245", TDays::Weekly, Mo | Tu | Th | Fr, 0},
        {"7", TDays::Weekly, Su, 0},
        {"5Apr", TDays::OnDate, 0, MonthDay(4, 5)},
        {"24Dec", TDays::OnDate, 0, MonthDay(12, 24)},
        {"irr", TDays::Irregular, 0x7F, 0},
        {"alt", TDays::Irregular, 0x7F, 0},
        {"2Sa", TDays::Irregular, 0x7F, 0},
        {"1289", TDays::Irregular, 0x7F, 0}, // 8 and 9 are no days
        {"31Feb", TDays::Irregular, 0x7F, 0},
    };
    for (const auto &c : cases) {
        const TDaysRule rule = ReadDays(c.text);
        EXPECT_EQ(rule.Days, c.days) << c.text;
        if (c.days == TDays::Weekly) {
            EXPECT_EQ(rule.DayMask, c.mask) << c.text;
        }
        EXPECT_EQ(rule.Date, c.date) << c.text;
    }
}

TEST(EiBiReader, DateFieldsReadDayMonthBeforeANote)
{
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
    const QByteArray text = "9500;1200-1300;Mo-Fr;B;R\xe1" "dio Par\xe1;P;SAm;remark;1;0111;1502[0226]";
    TSchedule schedule = ReadSchedule(text);
    ASSERT_EQ(schedule.Broadcasts.size(), 1u);
    const TBroadcast &b = schedule.Broadcasts[0];
    EXPECT_EQ(b.Hertz, 9'500'000);
    EXPECT_EQ(schedule.Field(b, TField::Days), "Mo-Fr");
    EXPECT_EQ(schedule.FieldText(b, TField::Station), QStringLiteral("Rádio Pará"));
    EXPECT_EQ(schedule.Field(b, TField::Language), "P");
    EXPECT_EQ(schedule.Field(b, TField::Target), "SAm");
    EXPECT_EQ(schedule.Field(b, TField::Country), "B");
    EXPECT_EQ(schedule.Field(b, TField::StopDate), "1502[0226]");
    EXPECT_EQ(b.StartDate, MonthDay(11, 1));
    EXPECT_EQ(b.StopDate, MonthDay(2, 15));
}

TEST(EiBiReader, ShortLinesHaveEmptyTrailingFields)
{
    TSchedule schedule = ReadSchedule("6000;0100-0200;;USA;Short Line");
    ASSERT_EQ(schedule.Broadcasts.size(), 1u);
    const TBroadcast &b = schedule.Broadcasts[0];
    EXPECT_EQ(schedule.Field(b, TField::Station), "Short Line");
    EXPECT_TRUE(schedule.Field(b, TField::Language).isEmpty());
    EXPECT_TRUE(schedule.Field(b, TField::StopDate).isEmpty());
}

TEST(EiBiReader, BadLinesAreSkippedAndCountedHeaderAndBlankLinesAreNot)
{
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
    const TBroadcast fromNovember = Line("1;1200-1300;;X;S;E;T;;1;0111;");
    const TBroadcast untilMarch = Line("1;1200-1300;;X;S;E;T;;1;;1503");
    const int winter = SeasonOrigin(QStringLiteral("sked-b26.csv"));
    EXPECT_EQ(winter, 7);
    EXPECT_EQ(SeasonOrigin(QStringLiteral("sked-a26.csv")), 1);
    EXPECT_EQ(SeasonOrigin(QStringLiteral("my-schedule.csv")), 1);
    EXPECT_TRUE(OnAir(fromNovember, Utc(2027, 2, 1, 12, 0), winter));
    EXPECT_FALSE(OnAir(fromNovember, Utc(2027, 2, 1, 12, 0), 1));
    EXPECT_TRUE(OnAir(untilMarch, Utc(2026, 11, 20, 12, 0), winter));
    EXPECT_FALSE(OnAir(untilMarch, Utc(2026, 11, 20, 12, 0), 1));
}

TEST(StationLabel, AccentsGoAndWhatShiftJisCannotHoldBecomesAQuestionMark)
{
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

TEST(ScheduleFolder, NewestSeasonWinsThenTheNewestFile)
{
    QTemporaryDir one, two;
    const auto make = [](const QTemporaryDir &dir, const char *name, int age) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age), QFileDevice::FileModificationTime);
    };
    EXPECT_TRUE(NewestSchedule({one.path(), two.path()}).isEmpty());
    make(one, "sked-b25.csv", 10);
    make(one, "sked-new.csv", 0);
    EXPECT_EQ(QFileInfo(NewestSchedule({one.path(), two.path()})).fileName(), QStringLiteral("sked-b25.csv"));
    make(two, "sked-a26.csv", 100);
    make(one, "other.csv", 0);
    EXPECT_EQ(NewestSchedule({one.path(), two.path()}), two.filePath(QStringLiteral("sked-a26.csv")));
}
