// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core on a fake port, with no window: the connection, the poll
// cycle, SET mode, wheel steps, the lost-device path and new line settings.
#include "FakeReceiverPort.h"

#include "core/PanelCore.h"
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <utility>

namespace {

class PanelCore : public ::testing::Test {
protected:
    PanelCore()
    {
        core.SetPort(&port);
        QObject::connect(&core, &TPanelCore::StatusChanged, [this](const QString &s) { statuses.append(s); });
        QObject::connect(&core, &TPanelCore::TransceiverFrame,
                         [this](const QByteArray &frame) { linkFrames.append(frame); });
    }

    // Connected with the handshake answered, the timer left to the test.
    void Connected()
    {
        ConnectAnswered(core, port);
    }

    FakeReceiverPort port;
    TPanelCore core;
    QStringList statuses;
    QByteArrayList linkFrames;
};

TEST_F(PanelCore, HandshakeRepeatsQUntilAnsweredThenPollsR)
{
    core.ConnectClick(true);
    EXPECT_TRUE(core.ReadTimer()->isActive());
    EXPECT_EQ(core.ReadTimer()->interval(), 200);
    core.PollTick();
    core.PollTick();
    port.Receive("C");
    core.PollTick();
    core.PollTick();
    EXPECT_EQ(port.sent, (QByteArrayList{"Q", "Q", "R", "R"}));
    EXPECT_EQ(statuses, (QStringList{panelstatus::Ready, panelstatus::Connected}));
    EXPECT_EQ(core.Poll().LastSent, QByteArray("R"));
}

TEST_F(PanelCore, StatusLinesDriveTheTuningWhilePolling)
{
    Connected();
    QSignalSpy changed(&core, &TPanelCore::TuningChanged);
    port.Receive("058407020\r");
    EXPECT_EQ(core.Frequency(), 7'050'000);
    EXPECT_EQ(core.Tuning().Mode, 0);
    EXPECT_EQ(core.Tuning().Bandwidth, 2);
    EXPECT_EQ(changed.count(), 1);
    port.Receive("0584\r"); // too short: ignored, not remembered
    EXPECT_EQ(core.Poll().LastReceived, QByteArray("058407020\r"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PanelCore, SetModeSendsOneFrameForEachChange)
{
    Connected();
    core.SetSetMode(true);
    core.SetBandwidth(2);
    core.SetFrequency(14'100'000);
    core.WheelDown(100'000); // two changes between ticks: one frame
    core.SetMode(1);
    core.PollTick();
    core.PollTick(); // unchanged: nothing
    core.SetSetMode(false);
    core.PollTick();
    core.SetSetMode(true);
    core.PollTick(); // the same frame as the last SET frame: nothing
    EXPECT_EQ(port.sent, (QByteArrayList{"051024121\r", "R"}));
    EXPECT_EQ(core.CurrentFrame(), QByteArray("051024121"));
}

// A SET frame is sent until the line has it: a refusal (a full queue) or a
// frame the line took and then dropped unwritten (a write that ran into
// its time-out) sends it again at the next tick, and then no more.
TEST_F(PanelCore, SetModeFrameIsSentUntilTheLineHasIt)
{
    Connected();
    core.SetSetMode(true);
    core.SetTuning({14'200'000, 1, 2});
    port.stalled = true;
    core.PollTick();
    core.PollTick();
    EXPECT_TRUE(port.sent.isEmpty());
    port.stalled = false;
    core.PollTick();
    EXPECT_EQ(port.sent, (QByteArrayList{"051024121\r"}));
    port.dropped = 1;
    core.PollTick();
    core.PollTick();
    EXPECT_EQ(port.sent, (QByteArrayList{"051024121\r", "051024121\r"}));
}

// Lines that are no status line are counted and dropped: the tuning, the
// remembered line and the link stay as they were.
TEST_F(PanelCore, LinesThatAreNoStatusLineAreCountedAndDropped)
{
    Connected();
    core.SetLinkPushed(true);
    port.Receive("058407020\r");
    linkFrames.clear();
    QSignalSpy changed(&core, &TPanelCore::TuningChanged);
    for (const QByteArray &line : {QByteArray("05840X020\r"), QByteArray("\r"), QByteArray("CC0584070\r"),
                                   QByteArray(" 58407020\r"), QByteArray("0584\r")})
        port.Receive(line);
    EXPECT_EQ(core.DroppedLines(), 5u);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(core.Frequency(), 7'050'000);
    EXPECT_EQ(core.Poll().LastReceived, QByteArray("058407020\r"));
    EXPECT_TRUE(linkFrames.isEmpty());
}

TEST_F(PanelCore, SetModeSendsNothingForAPanelWithoutAFrame)
{
    Connected();
    core.SetSetMode(true);
    core.SetMode(-1);
    core.SetFrequency(3'525'000);
    core.PollTick();
    core.SetMode(2);
    core.SetFrequency(100'000'000);
    core.PollTick();
    EXPECT_TRUE(port.sent.isEmpty());
}

struct WheelCase {
    bool invert;
    bool down;
    int32_t from, step, to;
};

TEST_F(PanelCore, WheelStepsKeepTheLimitOfTheirDirection)
{
    const WheelCase cases[] = {
        {false, true, 29'995'000, 10'000, 30'000'000},
        {false, false, 15'000'000, 10'000'000, 5'000'000},
        {false, false, 5'000'000, 10'000'000, 10'000},
        {false, true, 5'000, 10, 5'010},
        {true, true, 29'995'000, 10'000, 29'985'000},
        {true, false, 29'995'000, 10'000, 30'000'000},
        {true, true, 40'000'000, 10, 39'999'990}, // lowering is not capped first
    };
    for (const WheelCase &c : cases) {
        core.SetWheelInvert(c.invert);
        core.SetFrequency(c.from);
        c.down ? core.WheelDown(c.step) : core.WheelUp(c.step);
        EXPECT_EQ(core.Frequency(), c.to) << c.from << (c.down ? " down " : " up ") << c.step;
    }
}

TEST_F(PanelCore, FailedConnectsReleaseTheButton)
{
    QSignalSpy buttons(&core, &TPanelCore::ButtonsChanged);
    port.connectResult = TReceiverPort::TConnectResult::NotReady;
    core.ConnectClick(true);
    EXPECT_FALSE(core.ConnectPushed());
    EXPECT_FALSE(core.ReadTimer()->isActive());
    port.connectResult = TReceiverPort::TConnectResult::Failed;
    core.ConnectClick(true);
    EXPECT_FALSE(core.ConnectPushed());
    EXPECT_EQ(buttons.count(), 2);
    EXPECT_EQ(statuses, (QStringList{panelstatus::CannotOpen, panelstatus::Problem}));
}

// An open that found no descriptor left keeps the button down and says so in
// the title; the device is tried again as a lost one is, until it opens.
TEST_F(PanelCore, OutOfDescriptorsTheConnectIsTriedAgain)
{
    port.present = true;
    port.connectResult = TReceiverPort::TConnectResult::NoDescriptors;
    core.ConnectClick(true);
    EXPECT_TRUE(core.ConnectPushed());
    EXPECT_TRUE(core.ReconnectTimer()->isActive());
    EXPECT_EQ(core.Status(), panelstatus::NoDescriptors);
    const int first = port.connects;
    core.ReconnectTick();
    core.ReconnectTick();
    EXPECT_EQ(port.connects, first + 1); // still none: waiting again
    EXPECT_TRUE(core.ConnectPushed());
    EXPECT_TRUE(core.ReconnectTimer()->isActive());

    port.connectResult = TReceiverPort::TConnectResult::Ready;
    core.ReconnectTick();
    core.ReconnectTick();
    EXPECT_EQ(port.connects, first + 2);
    EXPECT_TRUE(core.ReadTimer()->isActive());
    EXPECT_FALSE(core.ReconnectTimer()->isActive());
    EXPECT_EQ(core.Status(), panelstatus::Ready);
}

// The outcome comes later; until then the title and the button stay, and a
// release meanwhile makes a late outcome count for nothing.
TEST_F(PanelCore, ConnectOutcomeArrivesLaterAndAReleaseWins)
{
    port.deferConnect = true;
    core.ConnectClick(true);
    EXPECT_TRUE(core.ConnectPushed());
    EXPECT_TRUE(statuses.isEmpty());
    port.FinishConnect();
    EXPECT_EQ(statuses, QStringList{panelstatus::Ready});
    EXPECT_TRUE(core.ReadTimer()->isActive());

    core.ConnectClick(false);
    core.ConnectClick(true);
    core.ConnectClick(false); // released before the line has settled
    port.FinishConnect();
    EXPECT_FALSE(core.ConnectPushed());
    EXPECT_FALSE(core.ReadTimer()->isActive());
    EXPECT_EQ(statuses, (QStringList{panelstatus::Ready, panelstatus::Disconnected, panelstatus::Disconnected}));
}

TEST_F(PanelCore, NoPortCannotOpen)
{
    core.SetPort(nullptr);
    core.ConnectClick(true);
    core.PollTick();
    EXPECT_FALSE(core.ConnectPushed());
    EXPECT_EQ(statuses, QStringList{panelstatus::CannotOpen});
}

// A lost device is seen at once, even in SET mode with nothing left to send.
TEST_F(PanelCore, LostDeviceStopsThePollAtOnce)
{
    Connected();
    core.SetSetMode(true);
    core.SetFrequency(7'050'000);
    core.PollTick();
    core.PollTick();
    core.ReadTimer()->start();
    port.Lose();
    EXPECT_FALSE(core.ReadTimer()->isActive());
    EXPECT_EQ(port.closesNow, 1);
    EXPECT_EQ(core.Status(), panelstatus::Problem);
    EXPECT_TRUE(core.ConnectPushed()); // the user disconnects, then connects again

    core.ConnectClick(false);
    EXPECT_EQ(port.disconnects, 1);
    core.ConnectClick(true);
    core.PollTick();
    EXPECT_EQ(port.sent.last(), QByteArray("Q"));
}

// A port that can tell whether its device is there: a lost line is awaited
// and connected again by itself, but only after two looks in a row find it.
TEST_F(PanelCore, LostDeviceIsAwaitedAndReconnectedWhenItIsBack)
{
    port.present = true;
    Connected();
    core.ReadTimer()->start();
    port.present = false;
    port.Lose();
    EXPECT_EQ(core.Status(), panelstatus::Waiting);
    EXPECT_TRUE(core.ReconnectTimer()->isActive());
    EXPECT_EQ(core.ReconnectTimer()->interval(), TPanelCore::kReconnectIntervalMs);
    EXPECT_FALSE(core.ReadTimer()->isActive());
    EXPECT_TRUE(core.ConnectPushed());

    const int connects = port.connects;
    for (std::optional<bool> present : {std::optional(false), std::optional(true), std::optional(false),
                                        std::optional(true), std::optional<bool>()}) {
        port.present = present; // never twice in a row
        core.ReconnectTick();
    }
    EXPECT_EQ(port.connects, connects);
    EXPECT_EQ(core.Status(), panelstatus::Waiting);

    port.present = true;
    core.ReconnectTick();
    core.ReconnectTick();
    EXPECT_EQ(port.connects, connects + 1);
    EXPECT_EQ(port.disconnects, 1); // the lost line's open state is cleared first
    EXPECT_EQ(core.Status(), panelstatus::Ready);
    EXPECT_FALSE(core.ReconnectTimer()->isActive());
    EXPECT_TRUE(core.ReadTimer()->isActive());
    EXPECT_TRUE(core.Poll().HandshakePending);
    port.sent.clear();
    core.PollTick();
    EXPECT_EQ(port.sent, QByteArrayList{"Q"});
}

TEST_F(PanelCore, WaitEndsWithTheButtonOrAFailedReopen)
{
    port.present = false;
    Connected();
    port.Lose();
    core.ConnectClick(false); // released: the wait stops
    EXPECT_FALSE(core.ReconnectTimer()->isActive());
    EXPECT_EQ(core.Status(), panelstatus::Disconnected);
    const int connects = port.connects;
    port.present = true;
    core.ReconnectTick();
    core.ReconnectTick();
    EXPECT_EQ(port.connects, connects);

    // Back, but it cannot be opened: the button goes up as after a failed push.
    core.ConnectClick(true);
    port.Lose();
    port.connectResult = TReceiverPort::TConnectResult::NotReady;
    QSignalSpy buttons(&core, &TPanelCore::ButtonsChanged);
    core.ReconnectTick();
    core.ReconnectTick();
    EXPECT_FALSE(core.ConnectPushed());
    EXPECT_EQ(buttons.count(), 1);
    EXPECT_EQ(core.Status(), panelstatus::CannotOpen);
    EXPECT_FALSE(core.ReconnectTimer()->isActive());

    // Closing the window while waiting stops the wait too.
    port.connectResult = TReceiverPort::TConnectResult::Ready;
    core.ConnectClick(true);
    port.Lose();
    core.Shutdown();
    EXPECT_FALSE(core.ReconnectTimer()->isActive());
}

TEST_F(PanelCore, FailedSendStopsPollingAndClosesTheLine)
{
    Connected();
    core.ReadTimer()->start();
    port.sendSucceeds = false;
    core.PollTick();
    EXPECT_FALSE(core.ReadTimer()->isActive());
    EXPECT_EQ(port.closesNow, 1);
    EXPECT_EQ(core.Status(), panelstatus::Problem);
    EXPECT_EQ(core.Poll().LastSent, QByteArray("Q")); // a failed send is not remembered
}

TEST_F(PanelCore, NewLineSettingsRestartTheConnection)
{
    Connected();
    port.Apply(true);
    EXPECT_EQ(core.Status(), panelstatus::Ready);
    EXPECT_TRUE(core.Poll().HandshakePending);
    EXPECT_TRUE(core.ReadTimer()->isActive());
    core.PollTick();
    EXPECT_EQ(port.sent, QByteArrayList{"Q"});

    port.Apply(false); // the new port could not be opened
    EXPECT_EQ(core.Status(), panelstatus::CannotOpen);
    EXPECT_FALSE(core.ConnectPushed());
    EXPECT_FALSE(core.ReadTimer()->isActive());

    statuses.clear();
    port.Apply(true); // not connected: nothing restarts
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(PanelCore, LinkFollowsNewStatusLinesAndCommandsOtherThanR)
{
    core.SetTuning({7'050'000, 2, 0}); // CW
    core.SetLinkPushed(true);
    core.ConnectClick(true);
    core.PollTick(); // "Q" is new: the link hears of it
    port.Receive("C");
    core.PollTick();
    core.PollTick(); // "R" never fires the link
    port.Receive("058407020\r");
    port.Receive("058407020\r"); // the same line again: once
    EXPECT_EQ(linkFrames, (QByteArrayList{"000507002", "058407020"}));
    // In SET mode each changed frame that goes out is handed on too.
    core.SetSetMode(true);
    core.SetTuning({7'051'000, 2, 0});
    core.PollTick();
    core.PollTick(); // unchanged: nothing sent, nothing handed on
    ASSERT_EQ(linkFrames.size(), 3);
    EXPECT_EQ(linkFrames.last(), QByteArray("001507002"));

    core.SetLinkPushed(false);
    port.Receive("051024121\r");
    EXPECT_EQ(linkFrames.size(), 3);
}

// The answer watch: the test plays the timer's timeout once the core has
// started it, as the 3 s would.
void RunOut(TPanelCore &core)
{
    ASSERT_TRUE(core.AnswerTimer()->isActive());
    core.AnswerTimer()->stop();
    core.AnswerTimeout();
}

TEST_F(PanelCore, UnansweredHandshakeSaysSoUntilTheReceiverAnswers)
{
    core.ConnectClick(true);
    core.ReadTimer()->stop();
    EXPECT_FALSE(core.AnswerTimer()->isActive()); // nothing asked yet
    core.PollTick();
    EXPECT_TRUE(core.AnswerTimer()->isSingleShot());
    EXPECT_EQ(core.AnswerTimer()->interval(), 3000);
    RunOut(core);
    EXPECT_EQ(core.Status(), panelstatus::NoAnswer);
    core.PollTick(); // the panel keeps asking, and the title stays
    core.PollTick();
    EXPECT_FALSE(core.AnswerTimer()->isActive());
    // A status line is the receiver talking: the title of the handshake comes back.
    port.Receive("058407020\r");
    EXPECT_EQ(core.Status(), panelstatus::Ready);
    core.PollTick();
    RunOut(core);
    port.Receive("C");
    EXPECT_FALSE(core.AnswerTimer()->isActive());
    EXPECT_EQ(port.sent, (QByteArrayList{"Q", "Q", "Q", "Q"}));
    EXPECT_EQ(statuses, (QStringList{panelstatus::Ready, panelstatus::NoAnswer, panelstatus::Ready,
                                     panelstatus::NoAnswer, panelstatus::Connected}));
}

TEST_F(PanelCore, PollsWithoutAStatusLineSaySoUntilOneComes)
{
    Connected();
    EXPECT_FALSE(core.AnswerTimer()->isActive()); // "C" answered the handshake
    core.PollTick();
    port.Receive("058407020\r");
    EXPECT_FALSE(core.AnswerTimer()->isActive());
    core.PollTick();
    RunOut(core);
    core.PollTick();
    port.Receive("0584\r"); // too short to be a status line: no answer either
    EXPECT_EQ(core.Status(), panelstatus::NoAnswer);
    port.Receive("051024121\r");
    EXPECT_EQ(core.Status(), panelstatus::Connected);
    EXPECT_EQ(core.Frequency(), 14'200'000);
    EXPECT_EQ(port.sent, (QByteArrayList{"R", "R", "R"}));
    EXPECT_EQ(statuses.mid(2), (QStringList{panelstatus::NoAnswer, panelstatus::Connected}));
}

// SET frames get no answer, so the panel that sends them awaits none; an
// answer to a request asked before SET was pushed still counts.
TEST_F(PanelCore, SetModeFramesStartNoWait)
{
    Connected();
    core.SetSetMode(true);
    core.SetTuning({7'050'000, 0, 2});
    core.PollTick();
    core.SetFrequency(7'060'000);
    core.PollTick();
    EXPECT_EQ(port.sent.size(), 2);
    EXPECT_FALSE(core.AnswerTimer()->isActive());

    core.SetSetMode(false);
    core.PollTick();
    core.SetSetMode(true);
    RunOut(core); // the "R" before SET went unanswered
    port.Receive("058407020\r");
    EXPECT_EQ(core.Status(), panelstatus::Connected);
}

TEST_F(PanelCore, EveryEndOfTheConnectionEndsTheWait)
{
    const std::pair<const char *, std::function<void()>> ends[] = {
        {"disconnect", [&] { core.ConnectClick(false); }},
        {"failed send", [&] { port.sendSucceeds = false; core.PollTick(); }},
        {"lost device", [&] { port.Lose(); }},
        {"new line settings", [&] { port.Apply(true); }},
        {"settings that cannot open", [&] { port.Apply(false); }},
        {"window closes", [&] { core.Shutdown(); }},
    };
    for (const auto &[what, end] : ends) {
        port.sendSucceeds = true;
        Connected();
        core.PollTick();
        ASSERT_TRUE(core.AnswerTimer()->isActive()) << what;
        end();
        EXPECT_FALSE(core.AnswerTimer()->isActive()) << what;
        EXPECT_NE(core.Status(), panelstatus::NoAnswer) << what;
    }
}

} // namespace
