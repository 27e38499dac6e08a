// SPDX-License-Identifier: GPL-3.0-or-later
// Memory channels and scans on the panel core with a fake port: MW, DEL,
// recall, the questions, the step lists and the scan timers' rules.
#include "FakeReceiverPort.h"

#include "core/PanelCore.h"
#include "core/Records.h"
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CoreMemories : public ::testing::Test {
protected:
    CoreMemories()
    {
        core.SetPort(&port);
        core.SetQuestion([this](const QString &text) {
            questions.append(text);
            return answer;
        });
        core.ConnectClick(true);
        core.PollTick();
        port.Receive("C");
        port.sent.clear();
    }

    QByteArrayList Memories() const { return core.Memories().lines(); }

    FakeReceiverPort port;
    TPanelCore core;
    QStringList questions;
    bool answer = true;
};

struct NumberCase {
    QByteArrayList labels;
    QByteArray next;
};

TEST_F(CoreMemories, BlankLabelTakesTheNextNumber)
{
    const NumberCase cases[] = {
        {{}, "001"},
        {{"001", "007", "abc"}, "008"},
        {{"999"}, "1000"},
        {{"-5", " "}, "001"},
        {{"$10"}, "017"}, // a number as every number is read
    };
    for (const NumberCase &c : cases) {
        core.ResetList(TListId::Memories, LineList());
        for (const QByteArray &label : c.labels)
            core.AppendLine(TListId::Memories, label + "=0705000020");
        core.SetTuning({14'200'000, 1, 2});
        EXPECT_EQ(core.MemoryWrite(" \t"), TPanelCore::TMemoryWrite::Added);
        EXPECT_EQ(core.Memories().line(core.Memories().count() - 1), c.next + "=1420000021")
            << c.labels.join(',').constData();
    }
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(CoreMemories, TypedLabelIsStoredAsTypedOrOverwrittenAfterTheQuestion)
{
    QSignalSpy added(&core.Model(TListId::Memories), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&core.Model(TListId::Memories), &QAbstractItemModel::dataChanged);
    core.SetTuning({7'050'000, 0, 2});
    EXPECT_EQ(core.MemoryWrite("  Tokyo "), TPanelCore::TMemoryWrite::Added);
    EXPECT_EQ(Memories(), QByteArrayList{"  Tokyo =0705000020"});
    EXPECT_EQ(added.takeFirst().at(1).toInt(), 0);

    core.AppendLine(TListId::Memories, "Radio=0100000020");
    core.SetTuning({9'650'000, 3, 4});
    answer = false;
    EXPECT_EQ(core.MemoryWrite("RADIO"), TPanelCore::TMemoryWrite::Kept);
    EXPECT_EQ(Memories().last(), QByteArray("Radio=0100000020"));
    EXPECT_EQ(changed.count(), 0);
    answer = true;
    EXPECT_EQ(core.MemoryWrite("RADIO"), TPanelCore::TMemoryWrite::Overwritten);
    EXPECT_EQ(Memories().last(), QByteArray("Radio=0965000043")); // the label as it was written
    // The memory by its stored label, the tuning it holds and the one replacing it.
    EXPECT_EQ(questions, QStringList(2, QStringLiteral("メモリー「Radio」には 1000.00 kHz LSB 3KHz が記憶されています。\n9650.00 kHz DSB 12KHz で上書きしますか？")));
    EXPECT_EQ(added.count(), 1); // the line appended by hand
    ASSERT_EQ(changed.count(), 1); // the overwrite is told, so an open editor shows it
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
}

TEST_F(CoreMemories, OverwriteStoresTheTuningAsItIsAfterTheAnswer)
{
    core.AppendLine(TListId::Memories, "A=0100000020");
    core.SetQuestion([this](const QString &) {
        port.Receive("051024121\r"); // a status line while the box is open
        return true;
    });
    core.MemoryWrite("a");
    EXPECT_EQ(Memories(), QByteArrayList{"A=1420000021"});
}

struct RefusedWriteCase {
    const char *what;
    QByteArray label;
    QByteArray statusLine; // what the receiver last reported
    int mode, bandwidth;   // then set on the panel, -1 for none selected
    TPanelCore::TMemoryWrite result;
};

TEST_F(CoreMemories, WritesThatStoreNothingSayWhy)
{
    const RefusedWriteCase cases[] = {
        {"label with =", "a=b", "051024121\r", 1, 2, TPanelCore::TMemoryWrite::BadLabel},
        {"label with LF", "two\nlines", "051024121\r", 1, 2, TPanelCore::TMemoryWrite::BadLabel},
        {"label with CR", "cr\r", "051024121\r", 1, 2, TPanelCore::TMemoryWrite::BadLabel},
        {"no mode selected", "x", "051024121\r", -1, 2, TPanelCore::TMemoryWrite::NoSetting},
        {"no bandwidth selected, blank label", "", "051024121\r", 1, -1, TPanelCore::TMemoryWrite::NoSetting},
        {"USB at 0 Hz decodes below 0", "x", "000000021\r", 1, 2, TPanelCore::TMemoryWrite::NoSetting},
    };
    for (const RefusedWriteCase &c : cases) {
        ASSERT_TRUE(core.ApplyFrame(c.statusLine)) << c.what;
        core.SetMode(c.mode);
        core.SetBandwidth(c.bandwidth);
        EXPECT_EQ(core.MemoryWrite(c.label), c.result) << c.what;
    }
    EXPECT_EQ(core.Frequency(), -1'500);
    EXPECT_TRUE(Memories().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(CoreMemories, RecallWhilePollingSendsOneTextAndRestartsThePoll)
{
    core.AppendLine(TListId::Memories, "A=0705000020");
    core.AppendLine(TListId::Memories, "B=1420000011");
    core.ReadTimer()->stop();
    core.MemListSelect(1);
    EXPECT_EQ(port.sent, QByteArrayList{"051024111\rR"});
    EXPECT_TRUE(core.ReadTimer()->isActive());
    EXPECT_EQ(core.Frequency(), 0); // the panel follows the receiver's answer, not the recall
}

TEST_F(CoreMemories, RecallInSetModeTakesTheChannelForTheNextTick)
{
    core.AppendLine(TListId::Memories, "A=0705000020");
    core.SetSetMode(true);
    core.MemListSelect(0);
    EXPECT_TRUE(port.sent.isEmpty());
    EXPECT_EQ(core.Tuning().Frequency, 7'050'000);
    EXPECT_EQ(core.Tuning().Bandwidth, 2);
    core.PollTick();
    EXPECT_EQ(port.sent, QByteArrayList{"058407020\r"});
}

TEST_F(CoreMemories, LinesThatAreNoChannelNeverCrashARecall)
{
    core.AppendLine(TListId::Memories, "noequals");
    core.AppendLine(TListId::Memories, "short=123");
    core.AppendLine(TListId::Memories, "letters=07A5000022");
    core.AppendLine(TListId::Memories, "blank= \t ");
    answer = false;
    for (int i = 0; i < 4; ++i)
        core.MemListSelect(i);
    EXPECT_EQ(port.sent.size(), 2);
    EXPECT_EQ(port.sent.at(0), QByteArray("000000000\rR"));
    EXPECT_EQ(port.sent.at(1), QByteArray("000000022\rR")); // the frequency reads as 0
    EXPECT_EQ(questions, QStringList(2, TPanelCore::kEmptyChannelQuestion));
    EXPECT_EQ(core.Memories().count(), 4); // No keeps them
}

// Many memories stored at once (the schedule's "メモリーに追加"): each is
// stored as MemoryStore would, the new ones reach the list in one insertion.
TEST_F(CoreMemories, ManyMemoriesStoredAtOnceAreOneInsertion)
{
    core.AppendLine(TListId::Memories, "A=0705000020");
    QSignalSpy inserted(&core.Model(TListId::Memories), &QAbstractItemModel::rowsInserted);
    QList<bool> answers{true, false};
    core.SetQuestion([&](const QString &) { return answers.takeFirst(); });
    using W = TPanelCore::TMemoryWrite;
    const QList<W> results = core.MemoryStoreAll({
        {"X", "0950000033"},
        {"a", "0141000021"}, // A: overwritten after Yes
        {"x", "0960000033"}, // X again, earlier in the same call: kept after No
        {"b=c", "0950000033"},
        {"Y", "0970000033"},
        {"Z", "bad"},
    });
    EXPECT_EQ(results, (QList<W>{W::Added, W::Overwritten, W::Kept, W::BadLabel, W::Added, W::NoSetting}));
    EXPECT_EQ(Memories(), (QByteArrayList{"A=0141000021", "X=0950000033", "Y=0970000033"}));
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_TRUE(answers.isEmpty());
}

// After deletes from the middle, every remaining label still recalls its own channel.
TEST_F(CoreMemories, DeletesKeepLabelsAndChannelsTogether)
{
    QList<int> removed;
    QObject::connect(&core.Model(TListId::Memories), &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex &, int index) { removed.append(index); });
    for (int i = 0; i < 10; ++i)
        core.AppendLine(TListId::Memories, QByteArray::number(i) + "=0" + QByteArray::number(7000 + i) + "00020");
    core.ReplaceLine(TListId::Memories, 4, "4=");
    core.MemListSelect(4);                // empty: offered and deleted
    core.MemoryDelete(6, "ignored");      // a selected item
    core.MemoryDelete(-1, "2");           // a typed label, found as MW finds it
    core.MemoryDelete(-1, "nothing");     // no such label: nothing
    EXPECT_EQ(removed, (QList<int>{4, 6, 2}));
    for (int i = 0; i < core.Memories().count(); ++i) {
        port.sent.clear();
        core.MemListSelect(i);
        const int label = core.Memories().name(i).toInt();
        EXPECT_EQ(port.sent, QByteArrayList{*SettingToFrame(WriteChannelSetting(7'000'000 + label * 1000, 2, 0).value())
                                            + "\rR"})
            << i;
    }
    EXPECT_EQ(core.Memories().count(), 7);
}

// The last deletion comes back to its row, once; a deletion before it does not.
// A label stored again since the deletion keeps its new memory.
TEST_F(CoreMemories, TheLastDeletionCanBeUndoneOnce)
{
    for (const QByteArray &line : {QByteArray("A=0705000020"), QByteArray("B=1420000011"), QByteArray("C=0965000043")})
        core.AppendLine(TListId::Memories, line);
    EXPECT_EQ(core.UndoMemoryDelete(), TPanelCore::TMemoryUndo::Nothing);
    EXPECT_EQ(core.MemoryDelete(0, {}), QByteArray("A=0705000020"));
    EXPECT_EQ(core.MemoryDelete(-1, "b"), QByteArray("B=1420000011"));
    EXPECT_EQ(core.MemoryDelete(-1, "nothing"), QByteArray()); // nothing deleted: the last deletion stays
    EXPECT_EQ(core.UndoableMemory(), QByteArray("B=1420000011"));
    EXPECT_EQ(core.UndoMemoryDelete(), TPanelCore::TMemoryUndo::Restored);
    EXPECT_EQ(core.Memories().lines(), (QByteArrayList{"B=1420000011", "C=0965000043"}));
    EXPECT_EQ(core.UndoMemoryDelete(), TPanelCore::TMemoryUndo::Nothing);
    EXPECT_EQ(core.Memories().count(), 2);

    // A row past the end of a list that got shorter: the memory goes last.
    core.MemoryDelete(1, {});
    core.MemoryDelete(0, {});
    EXPECT_EQ(core.UndoMemoryDelete(), TPanelCore::TMemoryUndo::Restored);
    EXPECT_EQ(core.Memories().lines(), QByteArrayList{"B=1420000011"});

    core.MemoryDelete(0, {});
    core.AppendLine(TListId::Memories, "b=0100000020");
    EXPECT_EQ(core.UndoMemoryDelete(), TPanelCore::TMemoryUndo::LabelExists);
    EXPECT_EQ(core.Memories().lines(), QByteArrayList{"b=0100000020"});
}

TEST_F(CoreMemories, TuningRequestsFollowTheRecallRules)
{
    EXPECT_EQ(core.RequestTuning({7'050'000, 0, 2}), TPanelCore::TRequestResult::Sent);
    EXPECT_EQ(port.sent, QByteArrayList{"058407020\rR"});
    EXPECT_EQ(core.RequestTuning({7'050'000, -1, 2}), TPanelCore::TRequestResult::Unframable);
    core.SetSetMode(true);
    EXPECT_EQ(core.RequestTuning({14'074'000, 1, 2}), TPanelCore::TRequestResult::Taken);
    EXPECT_EQ(core.Frequency(), 14'074'000);
    EXPECT_EQ(port.sent.size(), 1);
    core.ConnectClick(false);
    EXPECT_EQ(core.RequestTuning({7'000'000, 1, 2}), TPanelCore::TRequestResult::NotConnected);
    EXPECT_EQ(core.Frequency(), 14'074'000);
}

// A line that takes no bytes (its queue full) is stalled, not gone: the
// request fails and says so, the line stays open and the poll goes on.
TEST_F(CoreMemories, StalledLineRefusesTheRequestAndStaysOpen)
{
    port.stalled = true;
    EXPECT_EQ(core.RequestTuning({7'050'000, 0, 2}), TPanelCore::TRequestResult::Stalled);
    core.PollTick();
    EXPECT_TRUE(port.sent.isEmpty());
    EXPECT_EQ(port.closesNow, 0);
    EXPECT_TRUE(core.ReadTimer()->isActive());
    EXPECT_TRUE(core.AnswerTimer()->isActive()); // runs out into NoAnswer while stalled
    EXPECT_EQ(core.Status(), panelstatus::Connected);
    port.stalled = false;
    core.PollTick();
    EXPECT_EQ(port.sent, QByteArrayList{"R"});
    EXPECT_EQ(core.RequestTuning({7'050'000, 0, 2}), TPanelCore::TRequestResult::Sent);
}

// ---- scans ----

using Settings = QByteArrayList;

Settings Expand(const TScanSteps &steps)
{
    Settings all;
    for (int i = 0; i < steps.Count(); ++i)
        all.append(steps.At(i));
    return all;
}

TEST(ScanSteps, BandStepsAreTheRangeSteps)
{
    const Settings eleven = Expand(TScanSteps::Band("070000001207010000"));
    EXPECT_EQ(eleven, (Settings{"0700000012", "0700100012", "0700200012", "0700300012", "0700400012", "0700500012",
                                "0700600012", "0700700012", "0700800012", "0700900012", "0701000012"}));
    EXPECT_EQ(Expand(TScanSteps::Band("070100001207000000")), Settings());
}

TEST(ScanSteps, TheWidestRangeHasEveryStep)
{
    const TScanSteps widest = TScanSteps::Band("000000000099999999");
    EXPECT_EQ(widest.Count(), 333'334);
    EXPECT_EQ(widest.At(333'333), QByteArray("9999990000"));
}

class CoreScans : public CoreMemories {
protected:
    CoreScans()
    {
        core.AppendLine(TListId::ScanRanges, "40m=070000001207002000");
        core.AppendLine(TListId::MemoryScanEntries, "Tokyo=08673000220011");
        core.AppendLine(TListId::MemoryScanEntries, "Off=09000000220010");
        core.AppendLine(TListId::MemoryScanEntries, "Other=05000000220021");
        core.AppendLine(TListId::MemoryScanEntries, "Naha=13282000220011");
        core.AppendLine(TListId::Groups, "001:Tokyo area");
        core.AppendLine(TListId::Groups, "005:Empty");
        QObject::connect(&core, &TPanelCore::ButtonsChanged, [this] { ++buttonChanges; });
    }
    // Chooses the range of that name, none for an empty name.
    void ChooseRange(const QByteArray &name) { core.ChooseScanRange(core.ScanRanges().findName(name)); }
    void ChooseGroup(const std::optional<QByteArray> &line)
    {
        core.ChooseGroup(line ? core.Groups().findRow(*line) : -1);
    }
    int buttonChanges = 0;
};

TEST_F(CoreScans, BandScanStepsAtThePeriodAndWraps)
{
    ChooseRange("40M");
    core.ScanClick(true);
    EXPECT_FALSE(core.ReadTimer()->isActive());
    EXPECT_TRUE(core.ScanTimer()->isActive());
    EXPECT_EQ(core.ScanTimer()->interval(), 2000);
    for (int i = 0; i < 4; ++i)
        core.ScanTick();
    EXPECT_EQ(port.sent, (QByteArrayList{"000007012\rR", "001007012\rR", "002007012\rR", "000007012\rR"}));
    EXPECT_EQ(core.CurrentFrame(), QByteArray("000007012"));

    core.SetScanPeriod(5); // read again at the next step
    core.ScanTick();
    EXPECT_EQ(core.ScanTimer()->interval(), 5000);

    core.ScanClick(false);
    EXPECT_FALSE(core.ScanTimer()->isActive());
    EXPECT_TRUE(core.ReadTimer()->isActive());
}

TEST_F(CoreScans, MemoryScanStepsTheCheckedEntriesOfItsGroup)
{
    ChooseRange("40m");
    ChooseGroup("001:Tokyo area");
    core.ScanClick(true);
    core.MScanClick(true);
    EXPECT_FALSE(core.ScanPushed()); // the band scan gave way
    EXPECT_TRUE(core.MScanPushed());
    EXPECT_EQ(Expand(core.ScanSteps()), (Settings{"0867300022", "1328200022"}));
    EXPECT_TRUE(core.ScanTimer()->isActive());
    EXPECT_FALSE(core.ReadTimer()->isActive());
    core.ScanTick();
    EXPECT_EQ(port.sent, QByteArrayList{"003768022\rR"});
}

struct ScanStartCase {
    const char *what;
    bool pushBand; // SCAN pushed while MSCAN runs, else MSCAN while SCAN runs
    QByteArray range;
    std::optional<QByteArray> group;
    TPanelCore::TScanStart result;
    bool bandAfter, memoryAfter, scanTimer;
};

TEST_F(CoreScans, ScansThatCannotRunSayWhyAndReleaseTheirButtons)
{
    using S = TPanelCore::TScanStart;
    const ScanStartCase cases[] = {
        {"SCAN on a range", true, "40m", {}, S::Running, true, false, true},
        {"SCAN with no range", true, "", {}, S::NoRange, false, false, false},
        {"SCAN with stop below start", true, "Down", {}, S::NoSteps, false, false, false},
        {"MSCAN on a group", false, "40m", QByteArray("001:Tokyo area"), S::Running, false, true, true},
        {"MSCAN with no group", false, "40m", {}, S::NoGroup, false, false, false},
        {"MSCAN on a group with nothing checked", false, "40m", QByteArray("005:Empty"), S::NothingChecked,
         false, true, false},
    };
    core.AppendLine(TListId::ScanRanges, "Down=070100001207000000");
    for (const ScanStartCase &c : cases) {
        core.ScanClick(false);
        core.MScanClick(false);
        TPanelCore::TScanStart result;
        if (c.pushBand) {
            ChooseGroup("001:Tokyo area");
            core.MScanClick(true);
            ChooseRange(c.range);
            result = core.ScanClick(true);
        } else {
            ChooseRange(c.range);
            core.ScanClick(true);
            ChooseGroup(c.group);
            result = core.MScanClick(true);
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(core.ScanPushed(), c.bandAfter) << c.what;
        EXPECT_EQ(core.MScanPushed(), c.memoryAfter) << c.what;
        EXPECT_EQ(core.ScanTimer()->isActive(), c.scanTimer) << c.what;
        EXPECT_NE(core.ReadTimer()->isActive(), c.scanTimer) << c.what;
    }
    EXPECT_EQ(core.MScanClick(false), S::Stopped);
    EXPECT_GT(buttonChanges, 0);
}

TEST_F(CoreScans, APeriodOfZeroOrLessStepsNeverAndPollsNever)
{
    for (int period : {0, -3}) {
        core.SetScanPeriod(period);
        ChooseRange("40m");
        core.ScanClick(true);
        EXPECT_TRUE(core.ScanPushed());
        EXPECT_FALSE(core.ScanTimer()->isActive()) << period;
        EXPECT_FALSE(core.ReadTimer()->isActive()) << period;
        core.ScanClick(false);
    }
    EXPECT_TRUE(port.sent.isEmpty());
}

TEST_F(CoreScans, RecallDuringAScanStartsThePollBesideIt)
{
    core.AppendLine(TListId::Memories, "A=0705000020");
    ChooseRange("40m");
    core.ScanClick(true);
    core.MemListSelect(0);
    EXPECT_TRUE(core.ReadTimer()->isActive());
    EXPECT_TRUE(core.ScanTimer()->isActive());
}

// A tuning asked from outside the panel (the network server, a typed
// frequency) ends a running scan first, as the program releases a button;
// the next step would move the receiver away. A recall keeps its own rule.
TEST_F(CoreScans, TuningRequestEndsARunningScanFirst)
{
    struct Row {
        const char *what;
        bool mscan, setMode;
        TPanelCore::TRequestResult result;
        QByteArrayList sent;
    };
    const Row rows[] = {
        {"band scan", false, false, TPanelCore::TRequestResult::Sent, {"055704121\rR"}},
        {"memory scan", true, false, TPanelCore::TRequestResult::Sent, {"055704121\rR"}},
        {"band scan, SET mode", false, true, TPanelCore::TRequestResult::Taken, {}},
    };
    core.AppendLine(TListId::Groups, "001 Broadcast");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        core.SetSetMode(row.setMode);
        if (row.mscan) {
            ChooseGroup(QByteArray("001 Broadcast"));
            ASSERT_EQ(core.MScanClick(true), TPanelCore::TScanStart::Running);
        } else {
            ChooseRange("40m");
            ASSERT_EQ(core.ScanClick(true), TPanelCore::TScanStart::Running);
        }
        port.sent.clear();
        buttonChanges = 0;
        EXPECT_EQ(core.RequestTuning({14'074'000, 1, 2}), row.result);
        EXPECT_FALSE(core.ScanPushed());
        EXPECT_FALSE(core.MScanPushed());
        EXPECT_EQ(buttonChanges, 1);
        EXPECT_FALSE(core.ScanTimer()->isActive());
        EXPECT_TRUE(core.ReadTimer()->isActive());
        EXPECT_EQ(port.sent, row.sent);
    }
    // MSCAN held over a group with nothing checked runs no scan: it stays.
    core.SetSetMode(false);
    core.AppendLine(TListId::Groups, "009 Empty");
    ChooseGroup(QByteArray("009 Empty"));
    ASSERT_EQ(core.MScanClick(true), TPanelCore::TScanStart::NothingChecked);
    buttonChanges = 0;
    EXPECT_EQ(core.RequestTuning({7'000'000, 1, 2}), TPanelCore::TRequestResult::Sent);
    EXPECT_TRUE(core.MScanPushed());
    EXPECT_EQ(buttonChanges, 0);
}

// A new connection during a scan (new line settings, a lost device back)
// starts its handshake when the scan ends, never polls beside it.
TEST_F(CoreScans, ReconnectDuringAScanLeavesThePollStopped)
{
    const char *const rows[] = {"settings applied", "device back"};
    port.present = true;
    for (const char *row : rows) {
        SCOPED_TRACE(row);
        ChooseRange("40m");
        ASSERT_EQ(core.ScanClick(true), TPanelCore::TScanStart::Running);
        if (QByteArray(row) == "settings applied") {
            port.Apply(true);
        } else {
            port.Lose();
            ASSERT_TRUE(core.WaitingForDevice());
            for (int i = 0; i < TPanelCore::kReconnectSightings; ++i)
                core.ReconnectTick();
            ASSERT_FALSE(core.WaitingForDevice());
        }
        EXPECT_TRUE(port.lineOpen);
        EXPECT_EQ(core.Status(), panelstatus::Ready);
        EXPECT_FALSE(core.ReadTimer()->isActive());
        EXPECT_TRUE(core.ScanTimer()->isActive());
        port.sent.clear();
        core.ScanClick(false);
        ASSERT_TRUE(core.ReadTimer()->isActive());
        core.PollTick();
        EXPECT_EQ(port.sent, QByteArrayList{"Q"});
        port.Receive("C");
    }
}

// A step whose send failed is not taken: the scan goes on, and the next
// period tries the same step. A line that has gone is closed; a stalled one
// is kept, and the scan goes on from that step once the line moves again.
TEST_F(CoreScans, FailedStepSendsAreTriedAgainAndTheScanGoesOn)
{
    ChooseRange("40m");
    core.ScanClick(true);
    core.ScanTick(); // step 0 goes out
    port.sent.clear();
    port.sendSucceeds = false;
    core.ScanTick();
    core.ScanTick();
    EXPECT_EQ(port.closesNow, 2);
    EXPECT_EQ(core.Status(), panelstatus::Problem);
    EXPECT_TRUE(core.ScanTimer()->isActive());
    EXPECT_EQ(core.ScanIndex(), 1);
    EXPECT_EQ(core.CurrentFrame(), QByteArray("000007012"));

    port.sendSucceeds = true;
    port.lineOpen = true;
    port.stalled = true;
    core.ScanTick();
    EXPECT_EQ(port.closesNow, 2); // a stalled line stays open
    EXPECT_EQ(core.ScanIndex(), 1);
    EXPECT_FALSE(core.ReadTimer()->isActive());
    port.stalled = false;
    core.ScanTick();
    EXPECT_EQ(port.sent, QByteArrayList{"001007012\rR"});
    EXPECT_EQ(core.ScanIndex(), 2);
    EXPECT_EQ(core.CurrentFrame(), QByteArray("001007012"));
}

TEST_F(CoreScans, RangeWithoutAValueScansTheDefaultStep)
{
    core.AppendLine(TListId::ScanRanges, "bare=");
    ChooseRange("bare");
    core.ScanClick(true);
    ASSERT_EQ(core.ScanSteps().Count(), 1);
    core.ScanTick();
    EXPECT_EQ(port.sent, QByteArrayList{"000000000\rR"});
}

// A scan stops the poll: the dwell between steps awaits nothing, but each
// step asks for the receiver's state and awaits its answer.
TEST_F(CoreScans, EachScanStepAwaitsItsAnswerButTheDwellDoesNot)
{
    ChooseRange("40m");
    core.ScanClick(true);
    EXPECT_FALSE(core.AnswerTimer()->isActive());
    core.ScanTick();
    ASSERT_TRUE(core.AnswerTimer()->isActive());
    port.Receive("000007012\r");
    EXPECT_FALSE(core.AnswerTimer()->isActive());
    core.ScanTick();
    ASSERT_TRUE(core.AnswerTimer()->isActive());
    core.AnswerTimer()->stop();
    core.AnswerTimeout();
    EXPECT_EQ(core.Status(), panelstatus::NoAnswer);
    port.Receive("001007012\r");
    EXPECT_EQ(core.Status(), panelstatus::Connected);
}

// A recall asks for the state in the same send, and awaits the answer too.
TEST_F(CoreMemories, RecallAwaitsTheReceiversAnswer)
{
    core.AppendLine(TListId::Memories, "A=0705000020");
    EXPECT_FALSE(core.AnswerTimer()->isActive());
    core.MemListSelect(0);
    EXPECT_EQ(port.sent, QByteArrayList{"058407020\rR"});
    EXPECT_TRUE(core.AnswerTimer()->isActive());
}

} // namespace
