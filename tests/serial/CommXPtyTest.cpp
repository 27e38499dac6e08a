// SPDX-License-Identifier: GPL-3.0-or-later
// The component on a real pseudo-terminal: the termios device end to end.
#include "FakeSerialDevice.h"
#include "tests/support/WaitUntil.h"
#include "serial/CommX.h"
#include "serial/PosixSerialDevice.h"
#include "serial/PosixTermios.h"
#include "tests/support/PtyPair.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cstring>
#include <termios.h>
#include <functional>
#include <thread>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <grp.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace commtest;

namespace {

// The shared pty pair, with the termios of the test's own slave descriptor;
// the component opens the slave by its path.
class Pty : public qtxtest::PtyPair {
public:
    Pty() { EXPECT_TRUE(IsOpen()) << Error().toStdString(); }

    // Opened before the component takes the port.
    int Slave() { return OpenSlave(); }
    termios Termios()
    {
        termios t{};
        EXPECT_EQ(::tcgetattr(Slave(), &t), 0) << std::strerror(errno);
        return t;
    }
    void SetTermios(const termios &t) { ASSERT_EQ(::tcsetattr(Slave(), TCSANOW, &t), 0) << std::strerror(errno); }
};

class CommXPty : public ::testing::Test {
protected:
    CommXPty()
    {
        comm.SetClock(clock); // the fixed waits are recorded, not spent
        comm.SetDevicePath(pty.Path());
        comm.SetOnReceive([this](TCustomCommX *c, int32_t n) {
            sizes.push_back(n);
            QByteArray buf(n, '\0');
            const int32_t got = c->ReadBytes(buf.data(), n);
            ASSERT_EQ(got, n);
            received += buf;
        });
        comm.SetOnDeviceLost([this](TCustomCommX *) { ++lost; });
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    Pty pty;
    TCommX comm;
    QByteArray received;
    std::vector<int32_t> sizes;
    int lost = 0;
};

TEST_F(CommXPty, LifecycleOpenSendReceiveCloseReopen)
{
    comm.Open();
    EXPECT_NE(comm.Handle(), 0xFFFFFFFFu);
    EXPECT_EQ(comm.PortDisplayName(), pty.Path());
    try {
        comm.Open();
        ADD_FAILURE() << "second Open did not raise";
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message(), "ポートは、すでにオープンされています");
    }
    ASSERT_TRUE(comm.SendText("R"));
    EXPECT_EQ(pty.Read(1), "R");
    ASSERT_TRUE(pty.Write("0123456789\r"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return received.size() == 11; }));
    EXPECT_EQ(received, "0123456789\r");
    comm.Close();
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    comm.Open();
    ASSERT_TRUE(comm.SendText("Q"));
    EXPECT_EQ(pty.Read(1), "Q");
    comm.Close();
}

TEST_F(CommXPty, ConfigurationReachesTheTty)
{
    pty.Slave();
    const std::pair<int32_t, speed_t> rates[] = {{2400, B2400}, {14400, 0}, {256000, 0}};
    for (auto [rate, code] : rates) {
        SCOPED_TRACE(rate);
        comm.SetBitRate(rate);
        comm.SetCharSize(7);
        comm.SetParityBit(cpbEven);
        comm.SetFlowCtrl(cfcXonXoff);
        comm.Open();
        // Read back through a descriptor of the test's own.
        const termios t = pty.Termios();
        EXPECT_TRUE(t.c_iflag & IXON);
        EXPECT_TRUE(t.c_iflag & IXOFF);
        EXPECT_FALSE(t.c_cflag & CRTSCTS);
        EXPECT_FALSE(t.c_lflag & ICANON);
        EXPECT_TRUE(t.c_cflag & CREAD);
        EXPECT_EQ(t.c_cc[VSTART], 17);
        EXPECT_EQ(t.c_cc[VSTOP], 19);
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8)); // a pty keeps CS8 without parity
        if (code != 0)
            EXPECT_EQ(cfgetospeed(&t), code);
        else
            EXPECT_EQ(t.c_cflag & CBAUD, comm::posix::kBaudOther);
        EXPECT_EQ(comm::PosixSerialDevice::RateOf(pty.Slave()), uint32_t(rate));
        comm.Close();
    }
}

TEST_F(CommXPty, CloseRestoresTheTermiosFound)
{
    termios before = pty.Termios();
    before.c_lflag |= ICANON | ECHO;
    before.c_iflag |= ICRNL;
    before.c_cflag |= CRTSCTS;
    before.c_cc[VSTART] = 1;
    before.c_cc[VSTOP] = 2;
    cfsetispeed(&before, B1200);
    cfsetospeed(&before, B1200);
    pty.SetTermios(before);
    before = pty.Termios();

    comm.SetBitRate(14400); // a BOTHER rate, carried by termios2
    comm.SetFlowCtrl(cfcNone);
    comm.Open();
    const termios during = pty.Termios();
    EXPECT_FALSE(during.c_lflag & ICANON);
    EXPECT_FALSE(during.c_cflag & CRTSCTS);
    comm.Close();

    const termios after = pty.Termios();
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cc[VSTART], 1);
    EXPECT_EQ(after.c_cc[VSTOP], 2);
    EXPECT_EQ(cfgetospeed(&after), speed_t(B1200));
    EXPECT_EQ(comm::PosixSerialDevice::RateOf(pty.Slave()), 1200u);
}

// Settings another program left on the terminal that the open sets anyway
// must not refuse it, neither the first time nor after close restored them.
TEST_F(CommXPty, SettingsLeftOnTheTtyDoNotBlockOpen)
{
    struct Row {
        const char *name;
        std::function<void(termios &)> left;
        std::function<void(TCommX &)> settings;
    };
    const Row rows[] = {
        {"XON and XOFF both 0",
         [](termios &t) { t.c_cc[VSTART] = t.c_cc[VSTOP] = 0; }, [](TCommX &) {}},
        {"2 stop bits, opened with 5 data bits and 1.5 stop bits",
         [](termios &t) { t.c_cflag |= CSTOPB; },
         [](TCommX &c) {
             c.SetCharSize(5);
             c.SetStopBit(csb1p5);
         }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Pty p;
        termios t = p.Termios();
        r.left(t);
        p.SetTermios(t);
        TCommX c;
        c.SetClock(clock);
        c.SetDevicePath(p.Path());
        c.SetFlowCtrl(cfcNone);
        r.settings(c);
        for (int round = 0; round < 2; ++round) {
            try {
                c.Open();
            } catch (const ECommError &e) {
                ADD_FAILURE() << "round " << round << ": " << e.Text().toStdString();
            }
            EXPECT_NE(c.Handle(), 0xFFFFFFFFu);
            const termios now = p.Termios();
            EXPECT_EQ(now.c_cc[VSTART], 17);
            EXPECT_EQ(now.c_cc[VSTOP], 19);
            c.Close();
        }
    }
}

// A failed open gives the system's own reason and says what it means.
TEST_F(CommXPty, FailedOpenSaysWhy)
{
    struct Row {
        const char *name;
        QString path;
        int error;
        TCommErrorKind kind;
        QString hint;
    };
    TCommX holder;
    holder.SetClock(clock);
    holder.SetDevicePath(pty.Path());
    holder.Open();
    const Row rows[] = {
        {"missing device", "/dev/qtx57-no-such-port", ENOENT, TCommErrorKind::NotFound,
         "このデバイスは接続されていません"},
        {"not a serial device", "/dev/null", ENOTTY, TCommErrorKind::Unsupported,
         "シリアルポートではありません"},
        {"busy", pty.Path(), EWOULDBLOCK, TCommErrorKind::Busy,
         "ほかのプログラムがこのポートを使用中です"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        comm.SetDevicePath(r.path);
        const ECommError e = [&] {
            try {
                comm.Open();
            } catch (const ECommError &err) {
                return err;
            }
            ADD_FAILURE() << "Open did not raise";
            return ECommError(QString());
        }();
        EXPECT_EQ(e.Message(), "ポートをオープンできませんでした");
        EXPECT_EQ(e.Kind(), r.kind);
        EXPECT_EQ(e.Reason(), r.path + ": " + QString::fromLocal8Bit(std::strerror(r.error)) + ": " + r.hint);
        EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    }
    ASSERT_TRUE(holder.SendText("R")); // the holder still works
    EXPECT_EQ(pty.Read(1), "R");
    holder.Close();
    comm.Open(); // free again
    EXPECT_NE(comm.Handle(), 0xFFFFFFFFu);
}

// Permission denied, as a user outside the terminal's groups meets it: the
// open runs in a child that gives up root (or, without root, on a terminal
// the user may not open).
TEST_F(CommXPty, PermissionDeniedNamesTheDialoutGroup)
{
    const QByteArray path = pty.Path().toLocal8Bit();
    ASSERT_EQ(::chmod(path.constData(), ::getuid() == 0 ? 0600 : 0), 0);
    int status = -1;
    const QByteArray got = qtxtest::RunUnprivileged(
        [&] {
            comm::PosixSerialDevice device;
            const comm::DeviceResult r = device.Open(pty.Path());
            return QByteArray::number(r.error) + '\n' + r.reason.toUtf8();
        },
        &status);
    ASSERT_EQ(status, 0);
    const qsizetype cut = got.indexOf('\n');
    ASSERT_GT(cut, 0) << got.toStdString();
    EXPECT_EQ(got.left(cut).toInt(), EACCES);
    const QString reason = QString::fromUtf8(got.mid(cut + 1));
    EXPECT_TRUE(reason.startsWith(pty.Path() + ": " + QString::fromLocal8Bit(std::strerror(EACCES)) + ": "))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains("dialout")) << reason.toStdString();
    EXPECT_TRUE(reason.contains("sudo usermod -aG dialout $USER")) << reason.toStdString();
}

TEST_F(CommXPty, DevicePathWhileOpenMovesToTheNewPort)
{
    Pty second;
    comm.Open();
    comm.SetDevicePath(second.Path());
    EXPECT_NE(comm.Handle(), 0xFFFFFFFFu);
    ASSERT_TRUE(comm.SendText("R"));
    EXPECT_EQ(second.Read(1), "R");
    // The first port is free again.
    TCommX other;
    other.SetClock(clock);
    other.SetDevicePath(pty.Path());
    EXPECT_NO_THROW(other.Open());
}

TEST_F(CommXPty, HangUpClosesThePortAndStopsSends)
{
    comm.Open();
    ASSERT_TRUE(comm.SendText("R"));
    EXPECT_EQ(pty.Read(1), "R");
    pty.CloseMaster();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return lost == 1; }));
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    EXPECT_FALSE(comm.SendText("R"));
    EXPECT_EQ(comm.ReceivedCount(), 0);
    EXPECT_EQ(lost, 1);
}

TEST_F(CommXPty, NoiseFloodIsReadInBoundedPieces)
{
    comm.Open();
    QByteArray noise(256 * 1024, '\0');
    QRandomGenerator rng(57);
    for (qsizetype i = 0; i < noise.size(); i += 2)
        noise[i] = char(rng.bounded(256)); // every other byte NUL, no line ends to rely on
    noise.replace('\r', 'x');
    ASSERT_TRUE(pty.Write(noise, 30000));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return received.size() == noise.size(); }, 30000));
    EXPECT_EQ(received, noise);
    // Each receipt reported exactly the bytes its read then found (the
    // handler asserts that), so together they are the flood, none twice.
    int64_t total = 0;
    for (int32_t n : sizes) {
        EXPECT_GT(n, 0);
        total += n;
    }
    EXPECT_EQ(total, noise.size());
    EXPECT_GT(sizes.size(), 1u); // the flood came in pieces, not in one read
}

TEST_F(CommXPty, UnreadBytesDoNotSpinTheReceiveThread)
{
    int calls = 0;
    comm.SetOnReceive([&](TCustomCommX *, int32_t) { ++calls; }); // reads nothing
    comm.Open();
    ASSERT_TRUE(pty.Write("abc"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return calls >= 1; }));
    // Without new bytes the thread waits: a level-triggered wait would hand
    // the same three bytes over again and again.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const int settled = calls;
    EXPECT_LE(settled, 3); // one per arrival of the bytes at most
    EXPECT_EQ(comm.ReceivedCount(), 3);
    ASSERT_TRUE(pty.Write("d"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return calls > settled && comm.ReceivedCount() == 4; }));
}

} // namespace
