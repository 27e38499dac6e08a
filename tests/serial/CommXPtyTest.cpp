// The component on a real pseudo-terminal: the termios device end to end.
#include "FakeSerialDevice.h"
#include "SerialTestUtil.h"
#include "serial/CommX.h"
#include "serial/PosixTermios.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cstring>
#include <termios.h>
#include <thread>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

using namespace commtest;

namespace {

// A pty pair; the test plays the far end on the master side.
class Pty {
public:
    Pty()
    {
        char name[128] = {};
        int slave = -1;
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0)
            ADD_FAILURE() << "openpty: " << std::strerror(errno);
        ::close(slave); // the component opens the slave by its path
        path_ = QString::fromLocal8Bit(name);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() { CloseMaster(); }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    const QString &Path() const { return path_; }
    void CloseMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }
    void Write(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
            } else {
                pollfd p{master_, POLLOUT, 0};
                ::poll(&p, 1, 1);
                QCoreApplication::processEvents();
            }
        }
    }
    // Reads until n bytes came or the bound passed.
    QByteArray Read(qsizetype n)
    {
        QByteArray got;
        SpinUntil([&] {
            char buf[4096];
            const ssize_t r = ::read(master_, buf, sizeof buf);
            if (r > 0)
                got.append(buf, r);
            return got.size() >= n;
        });
        return got;
    }

private:
    int master_ = -1;
    QString path_;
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
    pty.Write("0123456789\r");
    ASSERT_TRUE(SpinUntil([&] { return received.size() == 11; }));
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
    const std::pair<int32_t, uint32_t> rates[] = {{2400, 2400}, {14400, 14400}, {256000, 256000}};
    for (auto [rate, expected] : rates) {
        comm.SetBitRate(rate);
        comm.SetCharSize(7);
        comm.SetParityBit(cpbEven);
        comm.SetFlowCtrl(cfcXonXoff);
        comm.Open();
        termios t{};
        ASSERT_EQ(::tcgetattr(int(comm.Handle()), &t), 0);
        // A pty keeps CS8 without parity; the rest is as asked.
        EXPECT_TRUE(t.c_iflag & IXON) << rate;
        EXPECT_TRUE(t.c_iflag & IXOFF) << rate;
        EXPECT_FALSE(t.c_lflag & ICANON) << rate;
        EXPECT_EQ(comm.PortConfig().BaudRate, expected);
        EXPECT_EQ(comm.PortConfig().ByteSize, 7);
        EXPECT_EQ(comm.PortConfig().Parity, comm::EvenParity);
        if (rate == 2400) {
            EXPECT_EQ(cfgetospeed(&t), speed_t(B2400));
        } else {
            EXPECT_EQ(t.c_cflag & CBAUD, comm::posix::kBaudOther) << rate;
        }
        comm.Close();
    }
}

TEST_F(CommXPty, MissingDeviceSaysWhy)
{
    comm.SetDevicePath("/dev/qtx57-no-such-port");
    try {
        comm.Open();
        ADD_FAILURE() << "Open did not raise";
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message(), "ポートをオープンできませんでした");
        EXPECT_TRUE(e.Reason().startsWith("/dev/qtx57-no-such-port: "));
        EXPECT_TRUE(e.Reason().contains(QString::fromLocal8Bit(std::strerror(ENOENT))));
    }
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
}

TEST_F(CommXPty, NotASerialDeviceIsRefused)
{
    comm.SetDevicePath("/dev/null");
    try {
        comm.Open();
        ADD_FAILURE() << "Open did not raise";
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message(), "ポートをオープンできませんでした");
        EXPECT_TRUE(e.Reason().contains("not a serial device")) << e.Reason().toStdString();
    }
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
}

TEST_F(CommXPty, SecondComponentCannotHaveThePort)
{
    comm.Open();
    TCommX other;
    other.SetClock(clock);
    other.SetDevicePath(pty.Path());
    try {
        other.Open();
        ADD_FAILURE() << "second component opened the port";
    } catch (const ECommError &e) {
        EXPECT_EQ(e.Message(), "ポートをオープンできませんでした");
        EXPECT_TRUE(e.Reason().contains("another program has the port")) << e.Reason().toStdString();
    }
    EXPECT_EQ(other.Handle(), 0xFFFFFFFFu);
    ASSERT_TRUE(comm.SendText("R")); // the first one still works
    EXPECT_EQ(pty.Read(1), "R");
    comm.Close();
    other.Open(); // free again
    EXPECT_NE(other.Handle(), 0xFFFFFFFFu);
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
    ASSERT_TRUE(SpinUntil([&] { return lost == 1; }));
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
    pty.Write(noise);
    ASSERT_TRUE(SpinUntil([&] { return received.size() == noise.size(); }, 30000));
    EXPECT_EQ(received, noise);
    for (int32_t n : sizes) {
        EXPECT_GT(n, 0);
        EXPECT_LE(n, 64 * 1024); // never more than the tty can hold
    }
}

TEST_F(CommXPty, UnreadBytesDoNotSpinTheReceiveThread)
{
    int calls = 0;
    comm.SetOnReceive([&](TCustomCommX *, int32_t) { ++calls; }); // reads nothing
    comm.Open();
    pty.Write("abc");
    ASSERT_TRUE(SpinUntil([&] { return calls >= 1; }));
    // Without new bytes the thread waits: a level-triggered wait would hand
    // the same three bytes over again and again.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const int settled = calls;
    EXPECT_LE(settled, 3); // one per arrival of the bytes at most
    EXPECT_EQ(comm.ReceivedCount(), 3);
    pty.Write("d");
    ASSERT_TRUE(SpinUntil([&] { return calls > settled && comm.ReceivedCount() == 4; }));
}

} // namespace
