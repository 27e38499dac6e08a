// SPDX-License-Identifier: GPL-3.0-or-later
// The line against a real pty: the receiver emulator, and a bare pty the
// test writes to, reaching the line's receivers through the component.
#include "tests/serial/SerialFrameFixture.h"
#include "tests/support/PtyPair.h"
#include "tests/tools/SimRunner.h"

#include <QTimer>

#include <unistd.h>

#include <set>
#include <vector>

namespace {

class SerialLineTest : public SerialFrameTest {
protected:
    void openLine(const QString &port)
    {
        writeFile("Serial1.INI", settingsText(QFile::encodeName(port)));
        line = makeLine();
        QObject::connect(line.get(), &TReceiverPort::LineReceived,
                         [this](const QByteArray &text) { lines.push_back(text); });
        QObject::connect(line.get(), &TReceiverPort::ConnectFinished,
                         [this](TReceiverPort::TConnectResult result) { outcomes.push_back(result); });
        connect();
    }

    void connect()
    {
        const size_t before = outcomes.size();
        line->Connect();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return outcomes.size() > before; }));
        ASSERT_EQ(outcomes.back(), TReceiverPort::TConnectResult::Ready) << messages.join('\n').toStdString();
    }

    bool send(const QByteArray &text) { return line->Send(text) == TReceiverPort::TSendResult::Sent; }
    bool waitForLines(size_t count)
    {
        return qtxtest::WaitUntil([&] { return lines.size() >= count; });
    }

    std::unique_ptr<TSerialLine> line;
    std::vector<QByteArray> lines;
    std::vector<TReceiverPort::TConnectResult> outcomes;
};

TEST_F(SerialLineTest, HandshakeAndStatusFromTheEmulator)
{
    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--frame", "051024121"}, &error)) << error.toStdString();
    openLine(sim.path());

    ASSERT_TRUE(send("Q"));
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(lines[0], "C");

    ASSERT_TRUE(send("R"));
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(lines[1], "051024121\r");

    // Tune and ask in one send, as a memory recall does.
    ASSERT_TRUE(send("005253012\rR"));
    ASSERT_TRUE(waitForLines(3));
    EXPECT_EQ(lines[2], "005253012\r");
    EXPECT_TRUE(line->PendingLine().isEmpty());

    // Disconnect and connect again at once: the open follows the close.
    line->Disconnect();
    EXPECT_FALSE(line->IsOpen());
    connect();
    ASSERT_TRUE(send("R"));
    ASSERT_TRUE(waitForLines(4));
    EXPECT_EQ(lines[3], "005253012\r");
    EXPECT_EQ(lines.size(), 4u);
    line.reset();
    EXPECT_EQ(sim.stop(), 0);
}

TEST_F(SerialLineTest, LineSplitOverSeveralReceipts)
{
    qtxtest::PtyPair pty;
    ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
    const int master = pty.Master();
    const QString slavePath = pty.Path();
    openLine(slavePath);

    ASSERT_EQ(write(master, "0584", 4), 4);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return line->PendingLine() == "0584"; })) << line->PendingLine().constData();
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(write(master, "07020", 5), 5);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return line->PendingLine() == "058407020"; }));
    ASSERT_EQ(write(master, "\r", 1), 1);
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(lines[0], "058407020\r");

    // Garbage without CR is dropped once it passes 20 characters.
    const QByteArray garbage(25, '\x7f');
    ASSERT_EQ(write(master, garbage.constData(), garbage.size()), garbage.size());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return line->PendingLine().size() == 4; }));
    ASSERT_EQ(write(master, "\r", 1), 1);
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(lines[1], QByteArray(4, '\x7f') + "\r");

    line.reset();
}

// The connect's and the close's waits are spent on the event loop: a timer
// of 0 ms goes on ticking while the port opens and settles, while it closes
// with the device still open, and in the last wait with the device closed,
// where a sleep would have let no tick through.
TEST_F(SerialLineTest, ConnectAndCloseLeaveTheEventLoopTurning)
{
    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({}, &error)) << error.toStdString();
    writeFile("Serial1.INI", settingsText(QFile::encodeName(sim.path())));
    line = makeLine();
    enum Phase { Opening, ClosingOpen, ClosingClosed };
    std::set<Phase> ticked;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!line->Busy())
            return;
        const bool deviceOpen = line->Component()->Handle() != TSerialLine::ClosedHandle;
        if (deviceOpen && line->LineOpen())
            ticked.insert(Opening);
        else if (deviceOpen)
            ticked.insert(ClosingOpen);
        else
            ticked.insert(ClosingClosed);
    });
    ticker.start(0);

    std::optional<TReceiverPort::TConnectResult> result;
    QObject::connect(line.get(), &TReceiverPort::ConnectFinished, [&](auto r) { result = r; });
    line->Connect();
    ASSERT_TRUE(line->Busy());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, TReceiverPort::TConnectResult::Ready) << messages.join('\n').toStdString();
    EXPECT_EQ(ticked, std::set<Phase>{Opening});

    ticked.clear();
    line->Disconnect();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !line->Busy(); }));
    EXPECT_EQ(ticked, (std::set<Phase>{ClosingOpen, ClosingClosed}));
    EXPECT_EQ(line->Component()->Handle(), TSerialLine::ClosedHandle);
    EXPECT_EQ(sim.stop(), 0);
}

} // namespace
