// SPDX-License-Identifier: GPL-3.0-or-later
// The on-air model over the real panel core (on a fake port) and a small
// hand-written schedule file: what is on the air, the filters, following the
// dial, tuning, memories and a memory-scan group.
#include "../app/FakeReceiverPort.h"

#include "core/PanelCore.h"
#include "core/Protocol.h"
#include "core/Records.h"
#include "schedule/ScheduleModel.h"
#include "tests/support/InChild.h"
#include "tests/support/SpecialFiles.h"
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kFixture = QStringLiteral(QTX_SCHEDULE_DATA "/sked-b26.csv");

// Gives moments in UTC with the seconds at zero, so results do not depend on the machine's time
// zone.
QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Each test has the file loaded and the clock at Monday 12:30 UTC, but no connection: tests that
// send call Connected() themselves. The model is checked without a window.
class ScheduleModel : public ::testing::Test {
protected:
    ScheduleModel()
    {
        core.SetPort(&port);
        // The clock reads the member on every call, so a test moves the time by assigning to it.
        // Load() is the form that returns when the file has been read, so no waiting is needed.
        model.SetClock([this] { return now; });
        EXPECT_TRUE(model.Load(kFixture)) << model.LoadError().toStdString();
    }

    // Kept out of the constructor because one test needs the core without a connection.
    void Connected()
    {
        ConnectAnswered(core, port);
    }

    QStringList Stations() const
    {
        // The names come in row order, so comparing this list checks the filters and the sort
        // order at once.
        QStringList stations;
        for (int row = 0; row < model.rowCount(); ++row)
            stations.append(model.Text(row, TScheduleModel::Station));
        return stations;
    }

    int RowOf(const QString &station) const { return int(Stations().indexOf(station)); }

    // The rows do not change with the variable alone; Refresh() makes the model read the clock
    // again and choose the rows anew.
    void At(const QDateTime &moment)
    {
        now = moment;
        model.Refresh();
    }

    // Declared so that the model is destroyed before the clock's variable, the core and the port
    // that it depends on.
    FakeReceiverPort port;
    TPanelCore core;
    QDateTime now = Utc(2026, 12, 28, 12, 30); // a Monday
    TScheduleModel model{core};
};

} // namespace

TEST_F(ScheduleModel, LoadsTheFileAndCountsTheLineItSkips)
{
    EXPECT_EQ(model.Schedule().Broadcasts.size(), 8u);
    EXPECT_EQ(model.Schedule().Skipped, 1);
    EXPECT_EQ(model.Schedule().SeasonOrigin, 7);
    EXPECT_EQ(model.columnCount(), 8);
    EXPECT_EQ(model.headerData(TScheduleModel::Station, Qt::Horizontal).toString(), QStringLiteral("放送局"));
}

TEST_F(ScheduleModel, ShowsWhatIsOnTheAirAtTheClocksTime)
{
    // Monday 1230 UTC: the daily, the digits (1245: Monday), the dated season broadcast.
    EXPECT_EQ(Stations(), (QStringList{"JXN Marine Norway", "Digit Days Radio", "Every Day Radio",
                                       "Rádio Pará € Norte", "Above The Receiver"}));
    const int row = RowOf(QStringLiteral("Rádio Pará € Norte"));
    EXPECT_EQ(model.data(model.index(row, TScheduleModel::Khz)).toString(), QStringLiteral("9500"));
    EXPECT_EQ(model.data(model.index(row, TScheduleModel::Time)).toString(), QStringLiteral("1200-1300"));
    EXPECT_EQ(model.data(model.index(row, TScheduleModel::Language)).toString(), QStringLiteral("P"));
    EXPECT_EQ(model.data(model.index(row, TScheduleModel::Target)).toString(), QStringLiteral("SAm"));
    EXPECT_EQ(model.data(model.index(row, TScheduleModel::Country)).toString(), QStringLiteral("B"));

    // The weekday that counts is the one on which the broadcast began. At 00:30 on Tuesday the
    // 2300-0100 broadcast of Monday is still running; testing the current day would drop it.
    At(Utc(2026, 12, 29, 0, 30)); // Tuesday, after Monday's 2300-0100 began
    EXPECT_EQ(Stations(), (QStringList{"JXN Marine Norway", "Monday Night Radio"}));
    At(Utc(2026, 12, 24, 12, 0)); // a Thursday and the date 24Dec
    EXPECT_TRUE(Stations().contains(QStringLiteral("Christmas Service")));
    EXPECT_TRUE(Stations().contains(QStringLiteral("Digit Days Radio")));
    At(Utc(2027, 1, 2, 12, 0)); // Saturday
    EXPECT_TRUE(Stations().contains(QStringLiteral("Weekend Radio")));
    EXPECT_FALSE(Stations().contains(QStringLiteral("Digit Days Radio")));
    // 12:00 lies within the broadcast's 1200-1300, so only the stop date, 15 February, can have
    // removed it.
    At(Utc(2027, 3, 1, 12, 0)); // past the stop date 1502
    EXPECT_FALSE(Stations().contains(QStringLiteral("Rádio Pará € Norte")));
}

TEST_F(ScheduleModel, MinuteTimerRefreshesAtTheNextMinute)
{
    EXPECT_TRUE(model.MinuteTimer()->isActive());
    // a whole minute from 12:30:00, within a coarse timer's 5 %
    EXPECT_GT(model.MinuteTimer()->remainingTime(), 57'000);
    EXPECT_LE(model.MinuteTimer()->remainingTime(), 63'100);
    // The time is now 13:00:45.5, and the timer's handler is called directly instead of waiting a
    // minute. It must do both: refresh the rows, where the 1200-1300 broadcast has ended, and
    // start the timer again. 60 - 45.5 leaves 14.5 s to the next full minute, so a fixed interval
    // of 60 s would fail the bounds below.
    now = Utc(2026, 12, 28, 13, 0).addMSecs(45'500);
    model.MinuteTimerTimer();
    EXPECT_EQ(Stations(), (QStringList{"JXN Marine Norway"}));
    EXPECT_TRUE(model.MinuteTimer()->isActive());
    // 14.5 s to 13:01 and a little more, within 5 %
    EXPECT_GT(model.MinuteTimer()->remainingTime(), 13'500);
    EXPECT_LE(model.MinuteTimer()->remainingTime(), 15'300);
}

TEST_F(ScheduleModel, TextFilterMatchesStationLanguageTargetOrCountryIgnoringCaseAndAccents)
{
    // Words are matched one by one and all must fit: "para norte" finds the name with a sign
    // between the two, and "french 7350" needs the language and the frequency. A lone J matches
    // only as a code, so "JXN Marine Norway" is not found by it. Numbers are compared with the
    // frequency, alone or as a range.
    const struct {
        const char *text;
        QStringList stations;
    } cases[] = {
        {"rÁdio", {"Digit Days Radio", "Every Day Radio", "Rádio Pará € Norte"}},
        {"para norte", {"Rádio Pará € Norte"}},
        {"weu", {"Digit Days Radio", "Every Day Radio"}},
        {"nor", {"JXN Marine Norway", "Rádio Pará € Norte"}},
        {"J", {"Above The Receiver"}}, // the codes J: Japanese, Japan
        {"japan", {"Above The Receiver"}},
        {"portuguese", {"Rádio Pará € Norte"}},
        {"brazil", {"Rádio Pará € Norte"}},
        {"7350-7360", {"Digit Days Radio", "Every Day Radio"}},
        {"7355", {"Every Day Radio"}},
        {"16.4", {"JXN Marine Norway"}},
        {"french 7350", {"Digit Days Radio"}},
        {"nothing like it", {}},
    };
    for (const auto &c : cases) {
        // The table holds UTF-8 bytes, so the text is decoded before it is set. Each filter
        // replaces the one before, so the cases do not affect each other.
        model.SetTextFilter(QString::fromUtf8(c.text));
        EXPECT_EQ(Stations(), c.stations) << c.text;
    }
}

TEST_F(ScheduleModel, BandFilterTakesAScanRangeByName)
{
    core.AppendLine(TListId::ScanRanges, "41m=072000003207450000");
    core.AppendLine(TListId::ScanRanges, "31m=094000003209900000");
    EXPECT_EQ(model.BandNames(), (QList<QByteArray>{"41m", "31m"}));
    // The band is chosen by the name of a range in the core. 41m covers 7200 to 7450 kHz and so
    // takes 7350 and 7355; 31m begins at 9400 and takes 9500.
    model.SetBand("41m");
    EXPECT_EQ(Stations(), (QStringList{"Digit Days Radio", "Every Day Radio"}));
    model.SetBand("31m");
    EXPECT_EQ(Stations(), (QStringList{"Rádio Pará € Norte"}));
    // An empty name lifts the filter, and all 5 rows on the air return.
    model.SetBand({});
    EXPECT_EQ(model.rowCount(), 5);
}

TEST_F(ScheduleModel, BandFilterFollowsAnEditedRange)
{
    core.AppendLine(TListId::ScanRanges, "41m=072000003207450000");
    model.SetBand("41m");
    int bands = 0;
    QObject::connect(&model, &TScheduleModel::BandsChanged, [&bands] { ++bands; });
    // The lower limit moves from 7200 to 7352 kHz, so 7350 falls out and 7355 stays. The rows must
    // follow the edit without the band being chosen again, and each edit is signalled once.
    core.ReplaceLine(TListId::ScanRanges, 0, "41m=073520003207450000");
    EXPECT_EQ(bands, 1);
    EXPECT_EQ(Stations(), (QStringList{"Every Day Radio"}));
    // A chosen band whose range is removed shows no rows. It does not fall back to no filter,
    // which would suddenly show everything.
    core.RemoveLine(TListId::ScanRanges, 0);
    EXPECT_EQ(bands, 2);
    EXPECT_EQ(model.rowCount(), 0); // the chosen band has gone
}

TEST_F(ScheduleModel, AtTheDialFollowsTheCoresTuning)
{
    core.SetTuning({7'350'000, 3, 3}); // 6 kHz: 3 + 2.5 kHz either side
    // From 7350 kHz, 5.5 kHz either side reaches to 7355.5, just far enough for the station on
    // 7355.
    model.SetAtDial(true);
    EXPECT_EQ(Stations(), (QStringList{"Digit Days Radio", "Every Day Radio"}));
    // The narrow filter leaves 2.65 kHz either side, so 7355 is now out of reach. A change of
    // bandwidth alone must therefore choose the rows again.
    core.SetBandwidth(0); // 300 Hz: 0.15 + 2.5 kHz
    EXPECT_EQ(Stations(), (QStringList{"Digit Days Radio"}));
    // A status line from the receiver moves the dial: the rows follow.
    Connected();
    // The frame is given to the port as if the receiver had sent it. The window around 9502 kHz is
    // 9496.5 to 9507.5, which takes in 9500.
    port.Receive(MakeFrame({9'502'000, 3, 3}).value() + '\r');
    EXPECT_EQ(core.Frequency(), 9'502'000);
    EXPECT_EQ(Stations(), (QStringList{"Rádio Pará € Norte"}));
    EXPECT_EQ(model.FilterName(), QStringLiteral("9502.0kHz"));
    model.SetAtDial(false);
    EXPECT_EQ(model.rowCount(), 5);
}

TEST_F(ScheduleModel, AtTheDialFollowsARigctlSetAndAScanStep)
{
    model.SetAtDial(true);
    Connected();
    // In this mode the core takes the requested tuning itself, so the rows follow at once and no
    // answer from the receiver is needed.
    core.SetSetMode(true);
    core.RequestTuning({9'500'000, 3, 3}); // what the rigctld-compatible server asks
    EXPECT_EQ(Stations(), (QStringList{"Rádio Pará € Norte"}));

    core.SetSetMode(false);
    core.AppendLine(TListId::Groups, "001:Test");
    // Eight digits of frequency in Hz, one each for mode and bandwidth, three for the group and a
    // last one for the check mark: 16 400 Hz, 3, 3, group 001, checked.
    core.AppendLine(TListId::MemoryScanEntries, "A=0001640033001" "1");
    core.ChooseGroup(0);
    ASSERT_EQ(core.MScanClick(true), TPanelCore::TScanStart::Running);
    // What was sent before is dropped, so the comparison below sees the scan step alone.
    port.sent.clear();
    core.ScanTick();
    EXPECT_EQ(port.sent, (QByteArrayList{MakeFrame({16'400, 3, 3}).value() + "\rR"}));
    // Outside the set mode the rows follow when the receiver's answer arrives, so the test has to
    // supply it after the step was sent.
    port.Receive(MakeFrame({16'400, 3, 3}).value() + '\r'); // the receiver's answer to the step
    EXPECT_EQ(Stations(), (QStringList{"JXN Marine Norway"}));
}

TEST_F(ScheduleModel, TuneAsksTheCoreForDsbAt6kHz)
{
    Connected();
    const int row = RowOf(QStringLiteral("Every Day Radio"));
    EXPECT_EQ(model.Tune(row), TScheduleModel::TTune::Sent);
    ASSERT_FALSE(port.sent.isEmpty());
    EXPECT_EQ(port.sent.first(), MakeFrame({7'355'000, 3, 3}).value() + "\rR"); // the frame and a status request

    core.SetSetMode(true);
    // The result tells the two ways apart: Sent means a frame went out to the receiver, Taken that
    // the core has accepted the tuning itself, as its Tuning() shows right away.
    EXPECT_EQ(model.Tune(RowOf(QStringLiteral("JXN Marine Norway"))), TScheduleModel::TTune::Taken);
    EXPECT_EQ(core.Tuning(), (PanelTuning{16'400, 3, 3}));
}

TEST_F(ScheduleModel, TuneOutsideTheReceiversRangeSendsNothing)
{
    Connected();
    // The tuning is kept for comparison, because a refused row must neither send a frame nor move
    // the core's dial.
    const PanelTuning before = core.Tuning();
    EXPECT_EQ(model.Tune(RowOf(QStringLiteral("Above The Receiver"))), TScheduleModel::TTune::OutOfRange);
    EXPECT_TRUE(port.sent.isEmpty());
    EXPECT_EQ(core.Tuning(), before);
}

TEST_F(ScheduleModel, TuneWithoutAConnectionSaysSo)
{
    EXPECT_EQ(model.Tune(0), TScheduleModel::TTune::NotConnected);
    EXPECT_TRUE(port.sent.isEmpty());
}

TEST_F(ScheduleModel, AddToMemoriesStoresShiftJisLabelsAndAsksBeforeOverwriting)
{
    // This label is what the station name becomes in Shift-JIS: á loses its accent and the euro
    // sign turns into a question mark. The clash must be found with the converted name, as the
    // original differs from it.
    core.AppendLine(TListId::Memories, "Radio Para ? Norte=0000100000");
    QStringList asked;
    bool answer = false;
    // The lambda refers to the variable, so the later change to true answers the next question
    // differently without setting a new one.
    core.SetQuestion([&](const QString &text) {
        asked.append(text);
        return answer;
    });
    const QList<int> rows{RowOf(QStringLiteral("Every Day Radio")), RowOf(QStringLiteral("Rádio Pará € Norte")),
                          RowOf(QStringLiteral("Above The Receiver"))};
    // One row for each outcome: a new label is added, the taken one is kept because the answer is
    // no, and the last is out of range. Only the taken label leads to a question.
    TScheduleModel::TAdded added = model.AddToMemories(rows);
    EXPECT_EQ(added.Added, 1);
    EXPECT_EQ(added.Kept, 1);
    EXPECT_EQ(added.OutOfRange, 1);
    ASSERT_EQ(asked.size(), 1);
    // The stored 0000100000 reads as 1000 Hz, mode 0 and bandwidth 0, which the question shows as
    // 1.00 kHz LSB 300Hz.
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("メモリー「Radio Para ? Norte」には 1.00 kHz LSB 300Hz が記憶されています。\n")))
        << asked[0].toStdString();
    EXPECT_EQ(core.Memories().lines(),
              (QByteArrayList{"Radio Para ? Norte=0000100000", "Every Day Radio=0735500033"}));

    answer = true;
    added = model.AddToMemories({RowOf(QStringLiteral("Rádio Pará € Norte"))});
    EXPECT_EQ(added.Overwritten, 1);
    // The entry is overwritten in its place, so the order of the memories does not change.
    EXPECT_EQ(core.Memories().line(0), QByteArray("Radio Para ? Norte=0950000033"));
}

TEST_F(ScheduleModel, MakeGroupAddsAGroupNamedAfterTheFilterWithACheckedEntryARow)
{
    core.AppendLine(TListId::Groups, "001:Aviation");
    // The gap after 001 shows that the new number is one above the highest, 005, and not the first
    // free one, 002.
    core.AppendLine(TListId::Groups, "004:Marine");
    core.AppendLine(TListId::ScanRanges, "41m=072000003207450000");
    model.SetBand("41m");
    model.SetTextFilter(QStringLiteral("radio"));
    // A start value that cannot be a count proves that MakeGroup writes the number even when it is
    // zero.
    int outOfRange = -1;
    EXPECT_EQ(model.MakeGroup({0, 1}, &outOfRange), 5);
    EXPECT_EQ(outOfRange, 0);
    EXPECT_EQ(core.Groups().line(2), QByteArray("005:41m radio"));
    EXPECT_EQ(core.MemoryScanEntries().lines(),
              (QByteArrayList{"Digit Days Radio=0735000033005" "1", "Every Day Radio=0735500033005" "1"}));
    // The entries are read back the way the scan does: those of group 5 give their ten digits of
    // tuning, without the group and the check mark.
    EXPECT_EQ(MemoryScanSteps(core.MemoryScanEntries(), 5), (QList<QByteArray>{"0735000033", "0735500033"}));
}

TEST_F(ScheduleModel, MakeGroupWithoutATunableRowAddsNothing)
{
    model.SetTextFilter(QStringLiteral("Above"));
    int outOfRange = 0;
    // No number comes back, and the lists checked below stay empty: the group must not be created
    // before at least one row is known to be tunable.
    EXPECT_EQ(model.MakeGroup({0}, &outOfRange), std::nullopt);
    EXPECT_EQ(outOfRange, 1);
    EXPECT_TRUE(core.Groups().lines().isEmpty());
    EXPECT_TRUE(core.MemoryScanEntries().lines().isEmpty());
}

// A group numbered 999 leaves no number above it: the new group takes the
// lowest free one, and only rows the receiver cannot tune count as such.
TEST_F(ScheduleModel, MakeGroupAfterGroup999TakesTheLowestFreeNumber)
{
    core.AppendLine(TListId::Groups, "001:Aviation");
    core.AppendLine(TListId::Groups, "999:Misc");
    model.SetTextFilter(QStringLiteral("every"));
    int outOfRange = -1;
    EXPECT_EQ(model.MakeGroup({0}, &outOfRange), 2);
    EXPECT_EQ(outOfRange, 0);
    EXPECT_EQ(core.Groups().line(2), QByteArray("002:every"));
    EXPECT_EQ(core.MemoryScanEntries().lines(), (QByteArrayList{"Every Day Radio=0735500033002" "1"}));
}

TEST_F(ScheduleModel, AFileThatCannotBeReadKeepsTheSchedule)
{
    QTemporaryDir empty;
    // The folder is empty, so the read fails. The error names the file, while path and broadcasts
    // remain those of the last good load.
    EXPECT_FALSE(model.Load(empty.filePath(QStringLiteral("sked-a26.csv"))));
    EXPECT_TRUE(model.LoadError().contains(QStringLiteral("sked-a26.csv")));
    EXPECT_EQ(model.FilePath(), kFixture);
    EXPECT_EQ(model.Schedule().Broadcasts.size(), 8u);
    EXPECT_FALSE(model.LoadNewest({empty.path()}));
    // A failed load must not block the next one.
    EXPECT_TRUE(model.LoadNewest({QStringLiteral(QTX_SCHEDULE_DATA)}));
}

// What cannot be a schedule is refused unread, with the path and the reason,
// in a child whose address space could not hold the sparse file: the open
// does not wait for a FIFO's writer, the panel does not end, the schedule
// shown stays.
TEST_F(ScheduleModel, ADeviceAFifoOrAHugeFileIsRefusedUnread)
{
    QTemporaryDir dir;
    for (const qtxtest::SpecialFile &kind : qtxtest::kSpecialFiles) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath(QLatin1String(kind.name) + QStringLiteral("-sked-a26.csv"));
        ASSERT_TRUE(kind.make(path));
        int exitCode = 0;
        // The first function limits the child to 2 GiB of address space before the second runs the
        // load. The child's changes do not reach this process, so the outcome comes back as bytes
        // and is checked here.
        const QByteArray got = qtxtest::RunInChild(
            [] { return qtxtest::LimitAddressSpace(rlim_t(2) << 30); },
            [&] {
                const bool loaded = model.Load(path);
                return QByteArray(loaded ? "loaded " : "refused ") + QByteArray::number(model.Schedule().Broadcasts.size())
                    + ' ' + model.LoadError().toUtf8();
            },
            &exitCode);
        EXPECT_EQ(exitCode, 0);
        // The 8 is the number of broadcasts still held after the refusal, so one comparison covers
        // the refusal, the schedule that was kept and the path in the error.
        EXPECT_TRUE(got.startsWith("refused 8 " + QFile::encodeName(path) + ": ")) << got.constData();
    }
}
