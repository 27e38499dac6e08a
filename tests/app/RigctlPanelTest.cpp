// SPDX-License-Identifier: GPL-3.0-or-later
// The rigctld-compatible server on the running panel: Hamlib's own client
// tunes the receiver emulator through it, and its settings live in the
// panel's settings file.
#include "AppTestSupport.h"
#include "FakeReceiverPort.h"
#include "PanelWithRigctl.h"
#include "PtyReceiver.h"
#include "ServersOnCore.h"
#include "tests/rigctl/RigctlTestSupport.h"
#include "tests/tools/SimRunner.h"

#include "app/CoreRigctlPanel.h"
#include "app/QTX57Main.h"
#include "servers/Servers.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

class RigctlPanel : public PanelWithRigctl {
protected:
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        form->ReadTimer->stop();
        form->ReadTimerTimer();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return !form->Core().Poll().HandshakePending; }));
        form->ReadTimerTimer(); // the receiver's tuning: 7 050 000 Hz LSB 3 kHz
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
        form->ReadTimer->start();
    }
    QByteArray Rigctl(const QStringList &commands)
    {
        const TProgramResult r = RunProgram(
            "rigctl", QStringList{"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(port)} + commands);
        EXPECT_TRUE(r.Finished);
        return r.Out;
    }
    // client sends "F" every periodMs from now on (its answers are read and
    // dropped); sets counts what it sent.
    static void SetEvery(QTcpSocket &client, QTimer &setter, int &sets, int periodMs)
    {
        QObject::connect(&client, &QTcpSocket::readyRead, &client, [&client] { client.readAll(); });
        QObject::connect(&setter, &QTimer::timeout, &client, [&client, &sets] {
            client.write("F " + QByteArray::number(7'000'000 + 10 * (++sets % 100)) + "\n");
        });
        setter.start(periodMs);
    }
};

TEST_F(RigctlPanel, HamlibsClientTunesTheReceiverThroughThePanel)
{
    Open();
    ASSERT_TRUE(form->Servers() && form->Servers()->IsListening(TServers::TServer::Rigctl));
    EXPECT_TRUE(form->N11->isChecked());
    EXPECT_EQ(Rigctl({"f"}), QByteArray("7050000\n"));
    EXPECT_EQ(Rigctl({"m"}), QByteArray("LSB\n3000\n"));

    Rigctl({"F", "14074000"});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 14'074'000; }));
    EXPECT_EQ(receiver.emulator.frame(), QByteArray("052704120")); // 14 072 500 Hz, LSB shift
    EXPECT_EQ(Rigctl({"f"}), QByteArray("14074000\n"));

    Rigctl({"M", "PKTUSB", "-1"});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Tuning().Mode == 1; }));
    EXPECT_EQ(Rigctl({"m"}), QByteArray("PKTUSB\n3000\n"));
    EXPECT_TRUE(receiver.received.contains("\rR")); // each set as a recall: frame, CR, "R"

    form->close();
    EXPECT_TRUE(folder.read("QTX57_controller.ini").contains("[RIGCTLD]\r\nEnabled=1\r\n"));
}

// A client that sets more often than the poll period: the handshake's "Q"
// still goes out on time, and the panel gets connected.
TEST_F(RigctlPanel, AClientSettingEvery50msStarvesNeitherHandshakeNorPoll)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(form->Core().Poll().HandshakePending);
    const std::unique_ptr<QTcpSocket> client = ConnectClient(port);
    ASSERT_TRUE(client);
    int sets = 0;
    QTimer setter;
    SetEvery(*client, setter, sets, 50);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Status() == panelstatus::Connected; }))
        << sets << " sets, the receiver got: " << receiver.received.constData();
    EXPECT_TRUE(receiver.received.contains('Q'));
    // Polling: every request of the receiver's state comes within its period.
    const qsizetype mark = receiver.received.size();
    const int setsBefore = sets;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return sets >= setsBefore + 10; }));
    EXPECT_GE(receiver.received.mid(mark).count('R'), 2);
    setter.stop();
}

// The same after a replug: the emulator program behind a link (as a
// /dev/serial/by-id name) goes away and comes back while a client sets every
// 150 ms; the new handshake's "Q" still goes out and the panel gets connected.
TEST_F(RigctlPanel, AClientSettingEvery150msStarvesNotTheHandshakeAfterAReplug)
{
    const QString link = folder.path("receiver");
    const QString firstLog = folder.path("first.log"), secondLog = folder.path("second.log");
    const auto log = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--link", link, "--log", firstLog}, &error)) << error.toStdString();
    linePath = link;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Status() == panelstatus::Connected; }, kGuardMs));

    const std::unique_ptr<QTcpSocket> client = ConnectClient(port);
    ASSERT_TRUE(client);
    int sets = 0;
    QTimer setter;
    SetEvery(*client, setter, sets, 150);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return log(firstLog).contains("\\rR"); }, kGuardMs)); // sets arrive

    ASSERT_EQ(sim.stop(), 0); // the pty hangs up, the link goes
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Status() == panelstatus::Waiting; }, kGuardMs));
    SimRunner again;
    ASSERT_TRUE(again.start({"--link", link, "--log", secondLog}, &error)) << error.toStdString();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Status() == panelstatus::Connected; }, kGuardMs))
        << sets << " sets, status " << form->Core().Status().toStdString() << ", the receiver got:\n"
        << log(secondLog).constData();
    const QByteArray second = log(secondLog);
    const auto received = second.split('\n');
    EXPECT_TRUE(std::any_of(received.begin(), received.end(),
                            [](const QByteArray &line) { return line.contains(" RX ") && line.contains('Q'); }))
        << second.constData();
    // The client's sets reach the new line too.
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return log(secondLog).contains("\\rR"); }, kGuardMs)) << second.constData();
    setter.stop();
}

// Two handshake answers and a status line in one read (a stalled line
// catching up) connect the panel and tune it; a status line with noise
// where digits belong changes nothing, for the panel and for clients.
TEST_F(RigctlPanel, AnswersInOneReadAndNoisyStatusLines)
{
    receiver.silent = true; // the test answers
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('Q') >= 2; }));
    receiver.Deliver("CC058407020\r");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Status() == panelstatus::Connected; }));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
    EXPECT_EQ(form->Core().Tuning().Mode, 0);
    EXPECT_EQ(form->Core().Tuning().Bandwidth, 2);
    EXPECT_EQ(Rigctl({"f"}), QByteArray("7050000\n"));

    for (const QByteArray &noisy : {QByteArray("05840X020\r"), QByteArray("0584070?0\r"),
                                    QByteArray("C058407020\r0584\r")}) {
        const quint64 dropped = form->Core().DroppedLines();
        receiver.Deliver(noisy + "051024121\r");
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 14'200'000; }));
        EXPECT_GT(form->Core().DroppedLines(), dropped) << noisy.constData();
        receiver.Deliver(noisy);
        receiver.Deliver("058407020\r");
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
        EXPECT_EQ(Rigctl({"f"}), QByteArray("7050000\n")) << noisy.constData();
    }
}

// A set during a band scan ends the scan first, its button released as the
// program releases it, and answers success; the receiver then keeps the
// client's frequency: more than a scan period passes with polls alone.
TEST_F(RigctlPanel, ASetDuringABandScanEndsTheScanAndTheTuningStays)
{
    folder.write("ScanList.def", "40m=070000001207002000\r\n");
    Open();
    form->SpinEdit1->setValue(1);
    form->ScanList->setCurrentIndex(0);
    QTest::mouseClick(form->Scan_Button, Qt::LeftButton);
    ASSERT_TRUE(form->Scan_Button->Push());
    qsizetype mark = receiver.received.size();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.mid(mark).contains("\rR"); }, kGuardMs));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Tuning().Mode == 2; }, kGuardMs)); // CW, 1 kHz

    const std::unique_ptr<QTcpSocket> client = ConnectClient(port);
    ASSERT_TRUE(client);
    EXPECT_EQ(Exchange(*client, "F 14074000\n", 1), QByteArray("RPRT 0\n"));
    EXPECT_FALSE(form->Scan_Button->Push());
    EXPECT_FALSE(form->SCANTimer->isActive());
    const QByteArray wanted = *MakeFrame({14'074'000, 2, 1});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 14'074'000; }, kGuardMs));
    EXPECT_EQ(receiver.emulator.frame(), wanted);

    mark = receiver.received.size();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.size() >= mark + 8; }, kGuardMs));
    const QByteArray after = receiver.received.mid(mark);
    EXPECT_EQ(after, QByteArray(after.size(), 'R'));
    EXPECT_EQ(receiver.emulator.frame(), wanted);
    EXPECT_EQ(Exchange(*client, "f\n", 1), QByteArray("14074000\n"));
}

TEST_F(RigctlPanel, APortInUseLeavesTheItemOffAndTheChoiceKept)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    port = taken.serverPort();
    StartOn(port, 0); // the flrig-compatible server stays off
    ASSERT_TRUE(WaitForConnectOutcome(*form));
    EXPECT_FALSE(form->Servers()->IsListening(TServers::TServer::Rigctl));
    EXPECT_FALSE(form->N11->isChecked());
    form->close();
    EXPECT_TRUE(folder.read("QTX57_controller.ini").contains("Enabled=1\r\n"));
}

// The server on the core, the core on a port that answers only when the test
// says: what a client reads back right after a set, before and after the
// receiver's status lines, in polling and in SET mode.
class RigctlReadBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.SetPort(&port);
        core.ConnectClick(true);
        core.ReadTimer()->stop();
        core.PollTick();
        port.Receive("C");
        port.Receive(kStart); // 7 050 000 Hz LSB 3 kHz
        ASSERT_EQ(core.Frequency(), 7'050'000);
        const quint16 at = on.ListenRigctl();
        ASSERT_NE(at, 0);
        client = ConnectClient(at);
        ASSERT_TRUE(client);
    }
    QByteArray Ask(const QByteArray &line, int lines = 1) { return Exchange(*client, line + "\n", lines); }
    // The frame of the last recall sent, as the receiver's status line.
    QByteArray RecalledStatus() const
    {
        for (qsizetype i = port.sent.size() - 1; i >= 0; --i) {
            if (port.sent[i].endsWith("\rR"))
                return port.sent[i].first(port.sent[i].size() - 1);
        }
        return {};
    }

    static constexpr char kStart[] = "058407020\r";
    FakeReceiverPort port;
    TPanelCore core;
    TCoreRigctlPanel panel{core};
    ServersOnCore on{core, panel};
    std::unique_ptr<QTcpSocket> client;
};

struct TReadBackCase {
    const char *Mode; // set first
    int32_t Set;
    int32_t Read;     // what the receiver reports for it
};

// 10 Hz steps of the frame; LSB and USB shift the frame by 1500 Hz, which
// the report takes off again.
constexpr TReadBackCase kReadBackCases[] = {
    {"LSB", 14'074'055, 14'074'050}, {"USB", 7'074'155, 7'074'150}, {"PKTUSB", 14'074'009, 14'074'000},
    {"CW", 7'030'001, 7'030'000},    {"AM", 9'999'999, 9'999'990},  {"RTTY", 10'000, 10'000},
    {"PKTLSB", 30'000'000, 30'000'000},
};

TEST_F(RigctlReadBack, PollingAFrequencyReadsBackAsTheReceiverWillReportIt)
{
    QByteArray before = kStart;
    for (const TReadBackCase &c : kReadBackCases) {
        ASSERT_EQ(Ask(QByteArray("M ") + c.Mode + " -1"), "RPRT 0\n");
        ASSERT_EQ(Ask("F " + QByteArray::number(c.Set)), "RPRT 0\n");
        const QByteArray read = QByteArray::number(c.Read) + "\n";
        EXPECT_EQ(Ask("f"), read) << c.Mode << " " << c.Set << ": before any status line";
        port.Receive(before); // a poll's answer from before the set
        EXPECT_EQ(Ask("f"), read) << c.Mode << " " << c.Set << ": after an older status line";
        before = RecalledStatus();
        port.Receive(before);
        EXPECT_EQ(core.Frequency(), c.Read) << c.Mode;
        EXPECT_EQ(Ask("f"), read) << c.Mode << " " << c.Set << ": after the receiver's report";
        EXPECT_EQ(Ask("m", 2).split('\n').front(), c.Mode);
    }
}

TEST_F(RigctlReadBack, InSetModeAFrequencyReadsBackAsTheReceiverIsSentIt)
{
    core.SetSetMode(true);
    for (const TReadBackCase &c : kReadBackCases) {
        ASSERT_EQ(Ask(QByteArray("M ") + c.Mode + " -1"), "RPRT 0\n");
        ASSERT_EQ(Ask("F " + QByteArray::number(c.Set)), "RPRT 0\n");
        EXPECT_EQ(Ask("f"), QByteArray::number(c.Read) + "\n") << c.Mode << " " << c.Set;
        EXPECT_EQ(core.Frequency(), c.Read);
        core.PollTick(); // the frame SET mode sends reads back as the same
        PanelTuning reported;
        ASSERT_TRUE(ApplyFrame(port.sent.back(), reported));
        EXPECT_EQ(reported.Frequency, c.Read) << c.Mode;
        EXPECT_EQ(Ask("m", 2).split('\n').front(), c.Mode);
    }
}

// A receiver that does not take a set (a frame lost on the line) keeps
// reporting what it was on: the set is answered only for a while, then what
// the receiver reports.
TEST_F(RigctlReadBack, ASetTheReceiverDoesNotTakeGivesWayToItsReports)
{
    TCoreRigctlPanel slow(core, std::chrono::milliseconds(50));
    ASSERT_EQ(slow.RequestTuning({14'074'055, 1, 2}), TRigSetResult::Sent);
    const PanelTuning sent{14'074'050, 1, 2};
    EXPECT_EQ(slow.Tuning(), sent);
    port.Receive(kStart);
    EXPECT_EQ(slow.Tuning(), sent);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    port.Receive(kStart);
    EXPECT_EQ(slow.Tuning(), core.Tuning());
    EXPECT_EQ(core.Frequency(), 7'050'000);
}

// WSJT-X's probe of the rig's resolution: set f - f % 100 + 55, read back;
// it must see the same 10 Hz truncation on every start.
TEST_F(RigctlReadBack, WsjtxResolutionProbeSeesTenHertzEveryTime)
{
    for (bool setMode : {false, true}) {
        core.SetSetMode(setMode);
        for (int start = 0; start < 12; ++start) {
            const int64_t f = Ask("f").trimmed().toLongLong();
            const int64_t probe = f - f % 100 + 55 + 100 * start;
            ASSERT_EQ(Ask("F " + QByteArray::number(probe)), "RPRT 0\n");
            EXPECT_EQ(Ask("f"), QByteArray::number(probe - 5) + "\n") << (setMode ? "SET mode" : "polling");
            if (!setMode)
                port.Receive(RecalledStatus());
        }
    }
}

// A mode reads back by the name set while the receiver stays in its mode,
// and follows the receiver once it is in another one.
TEST_F(RigctlReadBack, AModeNameHoldsWhileTheReceiverKeepsItsMode)
{
    EXPECT_EQ(Ask("M PKTUSB -1"), "RPRT 0\n");
    EXPECT_EQ(Ask("m", 2), "PKTUSB\n3000\n"); // before the receiver has answered
    port.Receive(kStart);                       // an older poll's answer: still LSB
    EXPECT_EQ(Ask("m", 2), "PKTUSB\n3000\n");
    port.Receive(RecalledStatus());
    EXPECT_EQ(core.Tuning().Mode, 1);
    EXPECT_EQ(Ask("m", 2), "PKTUSB\n3000\n");
    port.Receive(kStart); // turned to LSB on the receiver
    EXPECT_EQ(Ask("m", 2), "LSB\n3000\n");
    EXPECT_EQ(Ask("M DSB 0"), "RPRT 0\n");
    port.Receive(RecalledStatus());
    EXPECT_EQ(Ask("m", 2), "DSB\n6000\n");
    EXPECT_EQ(Ask("M USB 0"), "RPRT 0\n");
    port.Receive(RecalledStatus());
    core.SetTuning({7'050'000, 3, 3}); // DSB chosen on the panel: AM, as clients know it
    EXPECT_EQ(Ask("m", 2), "AM\n6000\n");
    core.SetMode(4); // FSK
    EXPECT_EQ(Ask("m", 2), "RTTY\n6000\n");
    EXPECT_EQ(Ask("M XYZ 3000"), "RPRT -1\n");
    EXPECT_EQ(Ask("m", 2), "RTTY\n6000\n");
    EXPECT_EQ(core.Tuning(), (PanelTuning{7'050'000, 4, 3}));
}

// After "M PKTUSB", the mode turned to LSB and back to USB anywhere else
// (the receiver's knob, the panel in SET mode) reads back plain USB, even
// with no client reading in between: the name held until the mode changed.
TEST_F(RigctlReadBack, AModeNameEndsWhenTheModeChangesElsewhere)
{
    ASSERT_EQ(Ask("M PKTUSB 3000"), "RPRT 0\n");
    const QByteArray usb = RecalledStatus();
    port.Receive(usb);
    EXPECT_EQ(Ask("m", 2), "PKTUSB\n3000\n");
    port.Receive(kStart); // LSB on the receiver's own knob
    port.Receive(usb);    // and back to USB
    EXPECT_EQ(Ask("m", 2), "USB\n3000\n");

    core.SetSetMode(true);
    ASSERT_EQ(Ask("M PKTUSB 3000"), "RPRT 0\n");
    EXPECT_EQ(Ask("m", 2), "PKTUSB\n3000\n");
    core.SetMode(0); // LSB on the panel
    core.SetMode(1); // then USB
    EXPECT_EQ(Ask("m", 2), "USB\n3000\n");
}

TEST(CoreRigctlPanel, SetsFollowTheTuningRequestsResults)
{
    TPanelCore core;
    TCoreRigctlPanel panel(core);
    core.SetTuning({7'050'000, 2, 1});
    EXPECT_EQ(panel.Tuning(), (PanelTuning{7'050'000, 2, 1}));
    EXPECT_EQ(panel.RequestTuning({14'074'000, 1, 2}), TRigSetResult::NotConnected); // no port
    EXPECT_EQ(core.Frequency(), 7'050'000);
}

} // namespace
