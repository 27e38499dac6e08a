// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule model over real EiBi lines (data/real): search across the
// whole file, "now" / "within the hour" / "any time", sorting, the legend of
// a row, memory labels that name the frequency where a name repeats, and the
// mode a row tunes in.
#include "../app/FakeReceiverPort.h"

#include "core/PanelCore.h"
#include "core/Protocol.h"
#include "schedule/ScheduleModel.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// The fixture tests set the model's text filter, time filter, clock and sort order, then check
// what it shows or does. The clock reads the fixture's now, so a test moves time by changing now
// and calling Refresh. Row numbers count the rows as filtered and sorted at that moment, and
// Legend, Tune and AddToMemories take those numbers, so the filter has to be set first. Tuning is
// checked by the bytes that reach the fake port, storing by the memory lines in the core.
QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

class ScheduleSearch : public ::testing::Test {
protected:
    ScheduleSearch()
    {
        core.SetPort(&port);
        model.SetClock([this] { return now; });
        // A constructor cannot hold a fatal ASSERT, so a failed load is only recorded and the test
        // body still runs.
        EXPECT_TRUE(model.Load(QStringLiteral(QTX_SCHEDULE_DATA "/real/sked-b25.csv"))) << model.LoadError().toStdString();
    }

    // "kHz days time" of each row, in the rows' order.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows.append(QStringLiteral("%1 %2 %3")
                            .arg(model.Text(row, TScheduleModel::Khz), model.Text(row, TScheduleModel::Days),
                                 model.Text(row, TScheduleModel::Time)));
        return rows;
    }

    // Gives the first match. Without one the test is marked failed, but the caller carries on with
    // -1.
    int RowOf(const QString &khz, const QString &time) const
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.Text(row, TScheduleModel::Khz) == khz && model.Text(row, TScheduleModel::Time) == time)
                return row;
        ADD_FAILURE() << khz.toStdString() << " " << time.toStdString();
        return -1;
    }

    // Members are destroyed in reverse order, so the model goes before the core it refers to, and
    // the port outlives both.
    FakeReceiverPort port;
    TPanelCore core;
    QDateTime now = Utc(2026, 1, 5, 18, 30); // a Monday
    TScheduleModel model{core};
};

} // namespace

TEST_F(ScheduleSearch, SearchesTheWholeFileNowWithinTheHourOrAnyTime)
{
    model.SetTextFilter(QStringLiteral("radio exterior espana"));
    // SetWhen has not been called yet, so only what is on the air counts: at 18:30 the 1900-2100
    // row has not begun.
    EXPECT_EQ(Rows(), QStringList{});
    model.SetWhen(TScheduleModel::TWhen::NextHour); // Mo-Fr 1900-2100 begins at 19:00
    EXPECT_EQ(Rows(), (QStringList{"9690 Mo-Fr 1900-2100"}));
    model.SetWhen(TScheduleModel::TWhen::AnyTime);
    EXPECT_EQ(Rows(), (QStringList{"9690 Tu-Sa 0000-0300", "9690 SaSu 1500-2300", "9690 Mo-Fr 1900-2100",
                                   "9690 157 2300-2330"}));
    // Words narrow each other: "9410" gives 3 rows, "9410 persian" one. They need not be adjacent
    // or match in case, as "CLUBE PARA" finds Radio Clube do Para. A range may have its ends
    // reversed.
    const struct {
        const char *text;
        int rows;
    } cases[] = {
        {"9410", 3},        {"9400-9700", 11},   {"china radio int", 4}, {"china radio", 5},
        {"CHN", 7},         {"china", 7},        {"spanish", 5},         {"S", 6}, // Spanish, Sweden
        {"SEA", 1},         {"south-east asia", 1}, {"morse", 2},        {"-CW", 2},
        {"e", 13},          {"english", 9}, // "E": English, and Spain
            {"ra", 0}, // no code, no whole word: not every "Radio"
        {"clube", 1},       {"CLUBE PARA", 1},   {"9410 persian", 1},    {"9410-9400", 3},
    };
    for (const auto &c : cases) {
        model.SetTextFilter(QString::fromUtf8(c.text));
        EXPECT_EQ(model.rowCount(), c.rows) << c.text << ": " << Rows().join(u'|').toStdString();
    }
}

TEST_F(ScheduleSearch, WithinTheHourTakesWhatStartsOverMidnightAndTheDaysOfTheStart)
{
    model.SetTextFilter(QStringLiteral("9690"));
    model.SetWhen(TScheduleModel::TWhen::NextHour);
    now = Utc(2026, 1, 5, 23, 15); // Monday: "157" runs 2300-2330, Tu-Sa begins 00:00 Tuesday
    // Changing now does not tell the model anything; Refresh makes it filter again by the new
    // time.
    model.Refresh();
    // The hour ends at 00:15 on Tuesday, so the Tu-Sa row is matched by the day it starts on. A
    // row already on the air, like 157, is included too.
    EXPECT_EQ(Rows(), (QStringList{"9690 Tu-Sa 0000-0300", "9690 157 2300-2330"}));
    now = Utc(2026, 1, 3, 23, 15); // Saturday: the next day is Sunday, no Tu-Sa
    model.Refresh();
    // The digits 157 stand for Monday, Friday and Sunday, so that row is off on Saturday, and SaSu
    // 1500-2300 ended a quarter of an hour earlier.
    EXPECT_EQ(Rows(), QStringList{});
}

TEST_F(ScheduleSearch, ColumnsSortAndTiesKeepTheFilesOrder)
{
    model.SetWhen(TScheduleModel::TWhen::AnyTime);
    model.SetTextFilter(QStringLiteral("9600-9700"));
    model.sort(TScheduleModel::Khz, Qt::DescendingOrder);
    // Descending order must not reverse ties: the first 9690 row of the file still leads. With
    // ties reversed, the 157 row would be here.
    EXPECT_EQ(Rows().first(), QStringLiteral("9690 Tu-Sa 0000-0300"));
    EXPECT_EQ(Rows().last(), QStringLiteral("9600 irr 1800-2000")); // the 9600s in the file's order
    model.sort(TScheduleModel::Time, Qt::AscendingOrder);
    EXPECT_EQ(Rows().first(), QStringLiteral("9690 Tu-Sa 0000-0300"));
    EXPECT_EQ(Rows().last(), QStringLiteral("9690 157 2300-2330"));
    model.sort(TScheduleModel::Days, Qt::AscendingOrder);
    // Days compare as text without regard to case, which puts "irr" before "Mo-Fr"; by character
    // code it would come last. The two rows with empty days lead, in the file's order.
    EXPECT_EQ(Rows(), (QStringList{"9600  1200-1300", "9600  2000-2100", "9690 157 2300-2330", "9600 irr 1800-2000",
                                   "9690 Mo-Fr 1900-2100", "9690 SaSu 1500-2300", "9690 Tu-Sa 0000-0300"}));
    model.SetTextFilter(QStringLiteral("9690")); // a refresh keeps the order
    EXPECT_EQ(Rows().first(), QStringLiteral("9690 157 2300-2330"));
}

TEST_F(ScheduleSearch, LegendNamesTheCodesOfTheRow)
{
    model.SetWhen(TScheduleModel::TWhen::AnyTime);
    model.SetTextFilter(QStringLiteral("639"));
    const QString legend = model.Legend(RowOf(QStringLiteral("639"), QStringLiteral("1400-1430")));
    // The labels are language, country, target area, days and transmitter site, joined by a middle
    // dot. The days are spelled out one by one, and the site is described as a relay from Cyprus.
    EXPECT_EQ(legend, QStringLiteral("言語 A = Arabic · 国 G = United Kingdom · 対象地域 ME = Middle East · "
                                     "曜日 毎週 月・火・水・木・金 · 送信所 /CYP (Cyprus からの中継)"));
    model.SetTextFilter(QStringLiteral("3900"));
    // Day codes that are not plain weekdays become phrases: here the last Sunday of each month,
    // below the first Saturday of each month and 24 December only.
    EXPECT_TRUE(model.Legend(0).contains(QStringLiteral("曜日 毎月最終日曜"))) << model.Legend(0).toStdString();
    model.SetTextFilter(QStringLiteral("1602"));
    EXPECT_TRUE(model.Legend(0).contains(QStringLiteral("曜日 毎月第1土曜")));
    model.SetTextFilter(QStringLiteral("17.2"));
    EXPECT_TRUE(model.Legend(0).contains(QStringLiteral("言語 -CW = Morse (CW)")));
    EXPECT_TRUE(model.Legend(0).contains(QStringLiteral("曜日 12月24日のみ")));
    EXPECT_TRUE(model.Legend(0).contains(QStringLiteral("モード CW")));
}

TEST_F(ScheduleSearch, MemoryLabelsCarryTheFrequencyWhereTheNameRepeats)
{
    model.SetWhen(TScheduleModel::TWhen::AnyTime);
    model.SetTextFilter(QStringLiteral("china radio int"));
    ASSERT_EQ(model.rowCount(), 4); // 9410 twice, 9600 twice
    // Rows 0 and 2 are one 9410 and one 9600 entry of the same station, so the name alone could
    // not tell the two memories apart.
    const TScheduleModel::TAdded added = model.AddToMemories({0, 2});
    EXPECT_EQ(added.Added, 2);
    // The value is the frequency in Hz as eight digits, then mode and filter: 9410 kHz gives
    // 09410000, then 3 and 3.
    EXPECT_EQ(core.Memories().lines(),
              (QByteArrayList{"China Radio Int. 9410=0941000033", "China Radio Int. 9600=0960000033"}));
    model.SetTextFilter(QStringLiteral("clube"));
    model.AddToMemories({0});
    EXPECT_EQ(core.Memories().lines().last(), QByteArray("Radio Clube do Para=0069000033")); // a name of its own
}

TEST_F(ScheduleSearch, ARowTunesInTheModeItsMarksGive)
{
    ConnectAnswered(core, port);
    model.SetWhen(TScheduleModel::TWhen::AnyTime);
    const struct {
        const char *search;
        // Frequency in Hz, then mode and filter numbers, so 17.2 kHz is 17'200.
        PanelTuning tuning;
    } cases[] = {
        {"17.2", {17'200, 2, 1}},        // -CW: CW, 1 kHz
        {"147.3", {147'300, 4, 1}},      // RTTY in the name: FSK, 1 kHz
        {"3458 guangzhou", {3'458'000, 1, 2}}, // days "USB": USB, 3 kHz
        {"3458 beijing", {3'458'000, 0, 2}},
        {"2941", {2'941'000, 1, 2}},     // -HF: HFDL in USB
        {"9410 bbc", {9'410'000, 3, 3}}, // a broadcast: DSB, 6 kHz
    };
    for (const auto &c : cases) {
        model.SetTextFilter(QString::fromLatin1(c.search));
        // Tune(0) takes whichever row is first, so each search has to leave exactly one.
        ASSERT_EQ(model.rowCount(), 1) << c.search;
        // Drops the previous case's frames, so that the first one below belongs to this row.
        port.sent.clear();
        EXPECT_EQ(model.Tune(0), TScheduleModel::TTune::Sent) << c.search;
        ASSERT_FALSE(port.sent.isEmpty()) << c.search;
        EXPECT_EQ(port.sent.first(), MakeFrame(c.tuning).value() + "\rR") << c.search;
    }
}

TEST(ScheduleDrm, ADrmRowIsNeitherTunedNorStored)
{
    FakeReceiverPort port;
    TPanelCore core;
    core.SetPort(&port);
    TScheduleModel model{core};
    // 10:30 lies within both rows' 1000-1100, so they show without a call to SetWhen.
    model.SetClock([] { return QDateTime(QDate(2026, 1, 5), QTime(10, 30), Qt::UTC); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sked-b25.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("15785;1000-1100;;IND;AIR DRM;E;Eu;b;1;;\r\n6100;1000-1100;;IND;AIR;E;Eu;b;1;;\r\n");
    // Closing flushes the buffered lines to disk before Load reads the file.
    file.close();
    ASSERT_TRUE(model.Load(path));
    ASSERT_EQ(model.rowCount(), 2);
    ConnectAnswered(core, port);
    port.sent.clear();
    EXPECT_EQ(model.Tune(0), TScheduleModel::TTune::NotReceivable);
    EXPECT_TRUE(port.sent.isEmpty());
    // A mixed selection is not refused as a whole: the DRM row is counted as not receivable and
    // the other is still stored.
    const TScheduleModel::TAdded added = model.AddToMemories({0, 1});
    EXPECT_EQ(added.NotReceivable, 1);
    EXPECT_EQ(added.Added, 1);
    EXPECT_EQ(core.Memories().lines(), (QByteArrayList{"AIR=0610000033"}));
    EXPECT_EQ(model.MakeGroup({0}), std::nullopt);
    EXPECT_TRUE(model.Legend(0).contains(QStringLiteral("DRM")));
}
