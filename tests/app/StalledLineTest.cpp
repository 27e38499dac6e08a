// SPDX-License-Identifier: GPL-3.0-or-later
// The panel over a stalled line: the real core, line and serial component on a fake device that takes no bytes (CTS held low under
// RTS/CTS) once its transmit queue is full. A send must fail at once and
// run no event loop; what arrives meanwhile is handled after it.
#include "ServersOnCore.h"
#include "tests/rigctl/RigctlTestSupport.h"
#include "tests/serial/FakeSerialDevice.h"
#include "tests/serial/SerialFrameFixture.h"

#include "app/CoreRigctlPanel.h"
#include "core/PanelCore.h"
#include "serial/SerialLine.h"
#include "serial/TransmitQueue.h"
#include <QTimer>
#include <climits>
#include <memory>

namespace {

using commtest::FakeClock;
using commtest::FakeSerialDevice;

class StalledLine : public SerialFrameTest {
protected:
    void SetUp() override
    {
        SerialFrameTest::SetUp();
        writeFile("Serial1.INI", settingsText("COM1", "BaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                                      "StopBit=1\r\nFlowControl=RTS/CTS\r\n"));
        line = makeLine();
        Comm()->SetClock(clock);
        Comm()->SetDeviceFactory([d = dev] { return d; });
        core.SetPort(line.get());
        core.AppendLine(TListId::ScanRanges, "40m=070000001207002000");
        core.ConnectClick(true);
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return core.ReadTimer()->isActive(); }))
            << messages.join('\n').toStdString();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return dev->WrittenBytes().contains('Q'); }));
        dev->Receive("C");
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return core.Status() == panelstatus::Connected; }));
        dev->Receive("000507020\r"); // 7 050 000 Hz LSB 3 kHz
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return core.Frequency() != 0; }));
    }
    void TearDown() override
    {
        core.SetPort(nullptr);
        line.reset();
        SerialFrameTest::TearDown();
    }

    TCommX *Comm() const { return line->Component(); }
    // The line stops taking bytes, and what the panel sent meanwhile fills
    // the transmit queue.
    void Stall()
    {
        dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall);
        while (Comm()->HasRoomFor(1))
            ASSERT_TRUE(Comm()->SendText("R"));
    }
    // Bytes written after `mark` once the queue has drained.
    QByteArray WrittenAfterDrain(qsizetype &mark)
    {
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return Comm()->PendingChunks() == 0; }));
        mark = dev->WrittenBytes().size();
        return dev->WrittenBytes();
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeSerialDevice> dev = std::make_shared<FakeSerialDevice>(clock);
    std::unique_ptr<TSerialLine> line;
    TPanelCore core;
};

// A set over a stalled line fails at once with a timeout, the next line is
// answered in order, and the panel outlives the client. The line is kept:
// once it moves again the same set goes through.
TEST_F(StalledLine, RigctlSetIsRefusedAndThePanelStays)
{
    TCoreRigctlPanel panel(core);
    ServersOnCore on(core, panel);
    const quint16 port = on.ListenRigctl();
    ASSERT_NE(port, 0);
    const int32_t before = core.Frequency();
    Stall();
    {
        const std::unique_ptr<QTcpSocket> client = ConnectClient(port);
        ASSERT_TRUE(client);
        // The refused set leaves the tuning as it was.
        EXPECT_EQ(Exchange(*client, "F 14074000\nf\n", 2), "RPRT -5\n" + QByteArray::number(before) + '\n');
        EXPECT_EQ(core.Frequency(), before);
        EXPECT_EQ(Exchange(*client, "F 14074000\n", 1), QByteArray("RPRT -5\n"));
    }
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return on.servers->ClientCount(TServers::TServer::Rigctl) == 0; }));
    EXPECT_TRUE(Comm()->IsOpen());
    EXPECT_TRUE(core.ReadTimer()->isActive());
    EXPECT_EQ(Comm()->PendingChunks(), comm::TransmitQueue::MaxChunks);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return core.Status() == panelstatus::NoAnswer; }));

    dev->Release();
    qsizetype mark = 0;
    WrittenAfterDrain(mark);
    const std::unique_ptr<QTcpSocket> client = ConnectClient(port);
    ASSERT_TRUE(client);
    EXPECT_EQ(Exchange(*client, "F 14074000\n", 1), QByteArray("RPRT 0\n"));
    const PanelTuning wanted{14'074'000, core.Tuning().Mode, core.Tuning().Bandwidth};
    EXPECT_TRUE(dev->WrittenBytes().mid(mark).contains(*MakeFrame(wanted) + "\rR"));
}

// SET mode over a stalled line: a tuning made meanwhile is not taken for
// sent; once the line moves, the next tick sends it, and once only.
TEST_F(StalledLine, SetModeTuningReachesTheReceiverOnceTheLineMoves)
{
    core.ReadTimer()->stop();
    core.SetSetMode(true);
    core.PollTick(); // the panel's frame as it stands
    Stall();
    core.SetFrequency(7'100'000);
    const QByteArray frame = *core.MakeFrame() + "\r";
    for (int tick = 0; tick < 25; ++tick) // 5 s of ticks
        core.PollTick();
    EXPECT_TRUE(Comm()->IsOpen());
    dev->Release();
    qsizetype mark = 0;
    WrittenAfterDrain(mark);
    EXPECT_FALSE(dev->WrittenBytes().mid(mark).contains(frame));
    core.PollTick();
    core.PollTick();
    core.PollTick();
    qsizetype end = 0;
    EXPECT_EQ(WrittenAfterDrain(end).mid(mark).count(frame), 1);
}

// SCAN released while a step's send meets the stalled line: the release
// holds, no step follows it, and the poll runs alone.
TEST_F(StalledLine, ScanReleaseDuringAStalledStepHolds)
{
    core.SetScanPeriod(1);
    core.ChooseScanRange(core.ScanRanges().findName("40m"));
    ASSERT_EQ(core.ScanClick(true), TPanelCore::TScanStart::Running);
    Stall();
    // Within a step SCANTimer is stopped; after one it runs again from a
    // full period. Either way a step has begun: the user releases SCAN then.
    bool released = false;
    int left = INT_MAX;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        QTimer *scan = core.ScanTimer();
        const int now = scan->isActive() ? scan->remainingTime() : -1;
        if (!released && (now < 0 || now > left)) {
            released = true;
            EXPECT_EQ(core.ScanClick(false), TPanelCore::TScanStart::Stopped);
            dev->Release();
        }
        left = now;
    });
    watch.start();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return released; }));
    watch.stop();
    EXPECT_FALSE(core.ScanPushed());
    EXPECT_FALSE(core.ScanTimer()->isActive());
    EXPECT_TRUE(core.ReadTimer()->isActive());

    // More than a scan period of polls, and nothing else.
    qsizetype mark = 0;
    WrittenAfterDrain(mark);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return dev->WrittenBytes().size() >= mark + 8; }));
    const QByteArray after = dev->WrittenBytes().mid(mark);
    EXPECT_EQ(after, QByteArray(after.size(), 'R'));
    EXPECT_FALSE(core.ScanTimer()->isActive());
}

} // namespace
