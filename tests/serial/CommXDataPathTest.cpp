// SPDX-License-Identifier: GPL-3.0-or-later
// Sends, chunking, the queue limit, purges, received events and their order,
// the half-duplex RTS sequence and device loss, over the fake device.
#include "AllocationFailure.h"
#include "CommXFixture.h"
#include "tests/support/WaitUntil.h"

#include <QRegularExpression>
#include <QTimer>
#include <thread>

using namespace comm;
using namespace commtest;

namespace {

// Records every event the component raises, in order.
class CommXEvents : public CommXFake {
protected:
    CommXEvents()
    {
        comm.SetOnError([this](TCustomCommX *, int32_t e) { events << QStringLiteral("error %1").arg(e); });
        comm.SetOnBreak([this](TCustomCommX *) { events << QStringLiteral("break"); });
        comm.SetOnReceive([this](TCustomCommX *c, int32_t n) {
            events << QStringLiteral("receive %1").arg(n);
            QByteArray buf(n, '\0');
            const int32_t got = c->ReadBytes(buf.data(), n);
            if (got > 0)
                received += buf.left(got);
        });
        comm.SetOnDeviceLost([this](TCustomCommX *) { events << QStringLiteral("lost"); });
        comm.Open();
    }

    QStringList events;
    QByteArray received;
};

QByteArray Pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + i / 251);
    return b;
}

TEST_F(CommXEvents, SendIsCutIntoChunksWrittenInOrder)
{
    const QByteArray data = Pattern(5000);
    ASSERT_TRUE(comm.SendText(data));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return dev->WrittenBytes().size() == 5000; }));
    const auto writes = dev->Writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].bytes.size(), 2048);
    EXPECT_EQ(writes[1].bytes.size(), 2048);
    EXPECT_EQ(writes[2].bytes.size(), 904);
    EXPECT_EQ(dev->WrittenBytes(), data);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return comm.PendingBytes() == 0 && comm.PendingChunks() == 0; }));
}

// With the transmit thread idle, a send is written before SendText returns;
// what the port does not take at once goes to the transmit thread.
TEST_F(CommXEvents, PartialDirectWriteQueuesTheRest)
{
    dev->SetRoom(5);
    ASSERT_TRUE(comm.SendText("0123456789ABC"));
    ASSERT_EQ(dev->Writes().size(), 1u);
    EXPECT_EQ(dev->Writes()[0].bytes, "01234");
    EXPECT_EQ(comm.PendingChunks(), 1);
    EXPECT_EQ(comm.PendingBytes(), 8);
    dev->Release();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return comm.PendingChunks() == 0; }));
    EXPECT_EQ(dev->WrittenBytes(), "0123456789ABC");
    EXPECT_EQ(comm.PendingBytes(), 0);
    // Idle again: the next send is written at once.
    ASSERT_TRUE(comm.SendText("R"));
    EXPECT_EQ(dev->WrittenBytes(), "0123456789ABCR");
}

// A send made while the transmit thread still holds bytes queues behind
// them, though the port would take it at once.
TEST_F(CommXEvents, LaterSendNeverOvertakesQueuedBytes)
{
    struct Row {
        const char *name;
        int room; // what the first send may write directly
    };
    const Row rows[] = {{"nothing taken", 0}, {"partly taken", 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray before = dev->WrittenBytes();
        dev->SetRoom(row.room);
        ASSERT_TRUE(comm.SendText("ABCD"));
        // The rest waits in the transmit thread; the port takes bytes again
        // before that thread sees it.
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return dev->WriterWaiting(); }));
        dev->KeepWriterWaiting(true);
        dev->Release();
        ASSERT_TRUE(comm.SendText("EF"));
        ASSERT_TRUE(comm.SendText(Pattern(3000)));
        EXPECT_EQ(dev->WrittenBytes(), before + QByteArray("ABCD").left(row.room));
        EXPECT_EQ(comm.PendingChunks(), 4);
        dev->KeepWriterWaiting(false);
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return comm.PendingChunks() == 0; }));
        EXPECT_EQ(dev->WrittenBytes(), before + "ABCDEF" + Pattern(3000));
        EXPECT_EQ(comm.PendingBytes(), 0);
    }
}

TEST_F(CommXEvents, EmptyTextIsQueuedAsNothing)
{
    EXPECT_TRUE(comm.SendText(QByteArray()));
    EXPECT_TRUE(comm.SendBytes(nullptr, 0));
    EXPECT_FALSE(comm.SendBytes("x", -1));
    EXPECT_EQ(comm.PendingChunks(), 0);
    EXPECT_TRUE(dev->Writes().empty());
}

// A chunk whose memory cannot be had fails the send: it is neither queued
// nor counted, and the chunks before it still go out.
TEST_F(CommXEvents, ChunkWithoutMemoryFailsTheSend)
{
    comm.SetBufLenTrans(1777);
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall); // every chunk goes to the queue
    const QByteArray data = Pattern(5000);                // 1777, 1777, 1446
    FailNextAllocationOfSize(1446);
    EXPECT_FALSE(comm.SendText(data));
    EXPECT_EQ(comm.PendingBytes(), 2 * 1777);
    dev->Release();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return comm.PendingChunks() == 0; }));
    EXPECT_EQ(dev->WrittenBytes(), data.left(2 * 1777));
    EXPECT_EQ(comm.PendingBytes(), 0);
    // Memory again: the same send goes through whole.
    EXPECT_TRUE(comm.SendText(data));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return dev->WrittenBytes().size() == 2 * 1777 + 5000; }));
    EXPECT_EQ(dev->WrittenBytes(), data.left(2 * 1777) + data);
}

TEST_F(CommXEvents, NoChunkSizeRefusesTheSend)
{
    comm.SetSirent(true);
    comm.SetBufLenTrans(0); // refused by the device, kept by the property
    EXPECT_FALSE(comm.SendText("R"));
    EXPECT_EQ(comm.PendingChunks(), 0);
}

// At most 32 chunks are outstanding. A send that does not fit whole fails at
// once, with nothing of it queued, and runs no event loop meanwhile: a timer
// that is due fires only after it returns.
TEST_F(CommXEvents, SendThatDoesNotFitFailsWholeWithoutWaiting)
{
    comm.SetBufLenTrans(16);
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall);
    ASSERT_TRUE(comm.SendText(Pattern(16 * 30)));
    EXPECT_EQ(comm.PendingChunks(), 30);
    int ticks = 0;
    QTimer::singleShot(0, &comm, [&] {
        ++ticks;
        dev->Release(); // were the event loop run inside a send, it would then fit
    });
    EXPECT_FALSE(comm.SendText(Pattern(16 * 3))); // three chunks: none is queued
    EXPECT_EQ(comm.PendingChunks(), 30);
    EXPECT_TRUE(comm.HasRoomFor(16 * 2));
    EXPECT_TRUE(comm.SendText(Pattern(16 * 2)));
    EXPECT_EQ(comm.PendingChunks(), 32);
    EXPECT_FALSE(comm.HasRoomFor(1));
    EXPECT_FALSE(comm.SendText("R"));
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(dev->Writes().empty());

    ASSERT_TRUE(qtxtest::WaitUntil([&] { return ticks == 1 && comm.PendingChunks() == 0; }));
    EXPECT_EQ(dev->WrittenBytes(), Pattern(16 * 30) + Pattern(16 * 2));
    // A text larger than the whole window never fits.
    EXPECT_FALSE(comm.HasRoomFor(16 * 32 + 1));
    EXPECT_FALSE(comm.SendText(Pattern(16 * 32 + 1)));
    EXPECT_TRUE(comm.SendText("R"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return comm.PendingChunks() == 0; }));
    EXPECT_EQ(dev->WrittenBytes(), Pattern(16 * 30) + Pattern(16 * 2) + "R");
}

TEST_F(CommXEvents, ClosedOrLostPortHasNoRoom)
{
    EXPECT_TRUE(comm.HasRoomFor(1));
    comm.Close();
    EXPECT_FALSE(comm.HasRoomFor(1));
    EXPECT_FALSE(comm.SendText("R"));
    comm.Open();
    dev->Lose();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return events.contains("lost"); }));
    EXPECT_FALSE(comm.HasRoomFor(1));
}

TEST_F(CommXEvents, PurgeTransmitDropsEverythingQueued)
{
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall);
    ASSERT_TRUE(comm.SendText(Pattern(3 * 2048)));
    EXPECT_GT(comm.PendingBytes(), 0);
    comm.PurgeTransmit();
    EXPECT_EQ(comm.PendingBytes(), 0);
    EXPECT_EQ(comm.PendingChunks(), 0);
    dev->Release();
    ASSERT_TRUE(comm.SendText("after"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !dev->Writes().empty(); }));
    EXPECT_EQ(dev->WrittenBytes(), "after"); // nothing of the purged chunks
}

// A write that fails while the main thread purges: the line-error report of
// the transmit thread must not wait for the main thread that waits for it.
TEST_F(CommXEvents, ErrorReportDuringPurgeDoesNotBlock)
{
    // The port takes nothing, so all three chunks go to the transmit thread;
    // its next write is held, then fails.
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall);
    ASSERT_TRUE(comm.SendText(Pattern(3 * 2048)));
    dev->HoldNextWrite();
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Fail, CE_FRAME | CE_BREAK);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return dev->WriteHeld(); }));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        dev->ReleaseHeldWrite();
    });
    comm.PurgeTransmit(); // the failing write reports while this waits
    release.join();
    EXPECT_EQ(comm.PendingBytes(), 0);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return events.contains("error 8"); }));
    EXPECT_GE(dev->CountOf("WriteFailed 2048"), 1);
}

TEST_F(CommXEvents, EventOrderIsErrorsBreakBytes)
{
    dev->Receive("abc", CE_OVERRUN | CE_RXOVER, true);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (QStringList{"error 2", "break", "receive 3"}));
    EXPECT_EQ(received, "abc");
    // Only overrun, parity and frame errors are reported.
    dev->Receive("d", CE_RXOVER | CE_BREAK);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return received == "abcd"; }));
    dev->Receive("e", CE_RXPARITY | CE_FRAME);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return received == "abcde"; }));
    EXPECT_EQ(events.mid(3), (QStringList{"receive 1", "error 12", "receive 1"}));
}

TEST_F(CommXEvents, ReceiveIsNeverRaisedForZeroBytes)
{
    dev->EmptyEvent();
    dev->Receive("x");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return received == "x"; }));
    EXPECT_EQ(events, QStringList{"receive 1"});
}

TEST_F(CommXEvents, BytesLeftUnreadStayForTheNextEvent)
{
    comm.SetOnReceive([this](TCustomCommX *c, int32_t n) {
        events << QStringLiteral("receive %1").arg(n);
        char one;
        if (c->ReadBytes(&one, 1) == 1)
            received += one;
    });
    dev->Receive("ab");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return events.size() == 1; }));
    dev->Receive("c");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (QStringList{"receive 2", "receive 2"}));
    EXPECT_EQ(received, "ab");
}

TEST_F(CommXEvents, NoEventReachesTheHandlersAfterClose)
{
    // The transmit thread's report is posted before it counts the chunk
    // off, so once the count is 0 the report is on its way.
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Fail, CE_OVERRUN);
    ASSERT_TRUE(comm.SendText("R"));
    ASSERT_TRUE(qtxtest::WaitWithoutEvents([&] { return comm.PendingChunks() == 0; }));
    comm.Close();
    QCoreApplication::processEvents();
    // Reopened: an event of the earlier opening is still dropped.
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Fail, CE_OVERRUN);
    comm.Open();
    ASSERT_TRUE(comm.SendText("R"));
    ASSERT_TRUE(qtxtest::WaitWithoutEvents([&] { return comm.PendingChunks() == 0; }));
    comm.Close();
    comm.Open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.isEmpty());
    // The same report on an open port does arrive.
    ASSERT_TRUE(comm.SendText("R"));
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return events == QStringList{"error 2"}; }));
}

// ReadBytes gives what has arrived, without waiting for the rest and without
// running the event loop.
TEST_F(CommXEvents, ReadBytesTakesWhatHasArrived)
{
    char buf[8];
    EXPECT_EQ(comm.ReadBytes(nullptr, 4), -1);
    EXPECT_EQ(comm.ReadBytes(buf, 0), 0);
    EXPECT_EQ(comm.ReadBytes(buf, 8), 0);
    comm.SetOnReceive(nullptr);
    dev->Receive("xyz");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return comm.ReceivedCount() == 3; }));
    int ticks = 0;
    QTimer::singleShot(0, &comm, [&] { ++ticks; });
    const int64_t start = clock->NowMs();
    const size_t sleeps = clock->Sleeps().size();
    EXPECT_EQ(comm.ReadBytes(buf, 8), 3);
    EXPECT_EQ(QByteArray(buf, 3), "xyz");
    EXPECT_EQ(clock->NowMs(), start);
    EXPECT_EQ(clock->Sleeps().size(), sleeps);
    EXPECT_EQ(ticks, 0);
    comm.Close();
    EXPECT_EQ(comm.ReadBytes(buf, 8), -1);
}

TEST_F(CommXEvents, PurgeReceiveDropsInput)
{
    comm.SetOnReceive(nullptr);
    dev->Receive("junk");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return comm.ReceivedCount() == 4; }));
    comm.PurgeReceive();
    EXPECT_EQ(comm.ReceivedCount(), 0);
}

struct HalfDuplexRow {
    TCommFlowCtrls flow;
    int raise; // RTS level while sending
};

class CommXHalfDuplex : public CommXFake, public ::testing::WithParamInterface<HalfDuplexRow> {};

// At 2400 bit/s: RTS switches 50 ms after the thread takes the first chunk,
// the write starts TurnDelay (5 ms) later, and RTS goes back TurnDelay after
// the last byte has left.
TEST_P(CommXHalfDuplex, RtsSequenceAroundABurst)
{
    const HalfDuplexRow row = GetParam();
    comm.SetBitRate(2400);
    comm.SetFlowCtrl(row.flow);
    comm.Open();
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall);
    const qsizetype mark = dev->Log().size();
    const size_t sleepMark = clock->Sleeps().size();
    comm.SetBufLenTrans(4);
    ASSERT_TRUE(comm.SendText("ABCDEFGHIJ")); // three chunks, one burst
    dev->Release();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return LogFrom(mark).filter("SetRts").size() == 2; }));
    QStringList log = LogFrom(mark).filter(QRegularExpression("^(SetRts|Write|Drain)"));
    ASSERT_EQ(log.size(), 6) << log.join(", ").toStdString();
    auto at = [](const QString &e) { return e.section('@', 1).toLongLong(); };
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("SetRts %1").arg(row.raise)));
    EXPECT_EQ(log[1].section(' ', 0, 1), "Write 4");
    EXPECT_EQ(log[2].section(' ', 0, 1), "Write 4");
    EXPECT_EQ(log[3].section(' ', 0, 1), "Write 2");
    EXPECT_TRUE(log[4].startsWith("Drain"));
    EXPECT_TRUE(log[5].startsWith(QStringLiteral("SetRts %1").arg(1 - row.raise)));
    EXPECT_EQ(at(log[1]) - at(log[0]), 5);
    EXPECT_EQ(at(log[5]) - at(log[4]), 5);
    const std::vector<int32_t> sleeps = clock->Sleeps();
    EXPECT_EQ(std::vector<int32_t>(sleeps.begin() + long(sleepMark), sleeps.end()),
              (std::vector<int32_t>{50, 5, 5}));
    EXPECT_EQ(dev->WrittenBytes(), "ABCDEFGHIJ");
}

// An idle transmitter and a port that takes bytes at once: the send still
// waits for the line to turn round.
TEST_P(CommXHalfDuplex, SendToAnIdleLineStillSwitchesRtsFirst)
{
    const HalfDuplexRow row = GetParam();
    comm.SetFlowCtrl(row.flow);
    comm.Open();
    const qsizetype mark = dev->Log().size();
    const QRegularExpression lines("^(SetRts|Write)");
    ASSERT_TRUE(comm.SendText("R"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !dev->Writes().empty(); }));
    ASSERT_TRUE(LogFrom(mark).filter(lines).first().startsWith(
        QStringLiteral("SetRts %1").arg(row.raise)))
        << LogFrom(mark).join(", ").toStdString();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return LogFrom(mark).filter("SetRts").size() == 2; }));
    const QStringList log = LogFrom(mark).filter(lines);
    ASSERT_EQ(log.size(), 3) << log.join(", ").toStdString();
    EXPECT_EQ(log[1].section(' ', 0, 1), "Write 1");
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("SetRts %1").arg(1 - row.raise)));
}

INSTANTIATE_TEST_SUITE_P(Modes, CommXHalfDuplex,
                         ::testing::Values(HalfDuplexRow{cfcHalfHigh, 1},
                                           HalfDuplexRow{cfcHalfLow, 0}));

TEST_F(CommXFake, OtherFlowModesLeaveRtsAlone)
{
    comm.SetFlowCtrl(cfcNone);
    comm.Open();
    const qsizetype mark = dev->Log().size();
    ASSERT_TRUE(comm.SendText("R"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !dev->Writes().empty(); }));
    EXPECT_TRUE(LogFrom(mark).filter("SetRts").isEmpty());
    EXPECT_TRUE(clock->Sleeps() == std::vector<int32_t>{100});
}

// A device that is gone is closed without the close waits: they would only
// stall the GUI thread.
TEST_F(CommXEvents, LostDeviceClosesThePort)
{
    const size_t sleeps = clock->Sleeps().size();
    dev->Lose();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return events.contains("lost"); }));
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    EXPECT_FALSE(dev->IsOpen());
    EXPECT_EQ(clock->Sleeps().size(), sleeps);
    EXPECT_FALSE(comm.SendText("R"));
    EXPECT_EQ(events, QStringList{"lost"});
}

TEST_F(CommXEvents, LostDeviceWhileAWriteWaitsClosesThePort)
{
    comm.SetOnReceive(nullptr);
    dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall);
    ASSERT_TRUE(comm.SendText("R"));
    dev->Lose();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return events.contains("lost"); }));
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    EXPECT_FALSE(comm.SendText("R"));
}

} // namespace
