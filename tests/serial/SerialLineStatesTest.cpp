// SPDX-License-Identifier: GPL-3.0-or-later
// The line's state machine on a fake device and a recording clock: whatever
// is asked for in whatever state is carried out once the state allows, the
// last settings asked for are in force, SettingsApplied follows every Apply,
// and the GUI thread never sleeps (the clock records every blocking wait;
// with no half-duplex flow control nothing else sleeps on it).
#include "tests/serial/FakeSerialDevice.h"
#include "tests/serial/SerialFrameFixture.h"

#include <QTimer>

#include <cerrno>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using commtest::FakeClock;
using commtest::FakeSerialDevice;
using TState = TSerialLine::TState;
using TResult = TReceiverPort::TConnectResult;

struct StateCase;

class SerialLineStates : public SerialFrameTest, public ::testing::WithParamInterface<StateCase> {
public:
    void SetUp() override
    {
        SerialFrameTest::SetUp();
        writeFile("Serial1.INI", settingsText("/dev/fake-qtx57"));
        line = makeLine();
        line->Component()->SetClock(clock);
        line->Component()->SetDeviceFactory([d = dev] { return d; });
        QObject::connect(line.get(), &TReceiverPort::ConnectFinished, [this](TResult r) { outcomes.push_back(r); });
        QObject::connect(line.get(), &TReceiverPort::SettingsApplied, [this] {
            ++applied;
            busyAtApplied = busyAtApplied || line->State() == TState::Opening || line->State() == TState::Closing;
        });
        QObject::connect(line.get(), &TReceiverPort::DeviceLost, [this] { ++lost; });
    }

    TSerialSettings withRate(int32_t rate) const
    {
        TSerialSettings s = line->Settings();
        s.BaudRate = rate;
        return s;
    }
    void waitFor(TState state)
    {
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return line->State() == state; })) << int(line->State());
    }
    void connectReady()
    {
        line->Connect();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return !outcomes.empty(); }));
        ASSERT_EQ(outcomes.back(), TResult::Ready) << messages.join('\n').toStdString();
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeSerialDevice> dev = std::make_shared<FakeSerialDevice>(clock);
    std::unique_ptr<TSerialLine> line;
    std::vector<TResult> outcomes;
    int applied = 0;
    int lost = 0;
    bool busyAtApplied = false;
};

struct StateCase {
    const char *name;
    std::function<void(SerialLineStates &)> script;
    int32_t rate;                  // in force at the end, on the component and in the file
    int applied;                   // SettingsApplied
    std::vector<TResult> outcomes; // ConnectFinished
    TState state;                  // at rest at the end
    int lost;
};

void PrintTo(const StateCase &c, std::ostream *os)
{
    *os << c.name;
}

const StateCase kStateCases[] = {
    {"ApplyWhileConnecting",
     [](SerialLineStates &t) {
         t.line->Connect();
         t.line->Apply(t.withRate(19200));
     },
     19200, 1, {TResult::Ready}, TState::Open, 0},
    {"TwoAppliesWhileConnectingTheLastHolds",
     [](SerialLineStates &t) {
         t.line->Connect();
         t.line->Apply(t.withRate(19200));
         t.line->Apply(t.withRate(38400));
     },
     38400, 1, {TResult::Ready}, TState::Open, 0},
    {"ApplyThenDisconnectWhileConnecting",
     [](SerialLineStates &t) {
         t.line->Connect();
         t.line->Apply(t.withRate(19200));
         t.line->Disconnect();
     },
     19200, 1, {}, TState::Closed, 0},
    {"ApplyWhileDisconnecting",
     [](SerialLineStates &t) {
         t.connectReady();
         t.line->Disconnect();
         ASSERT_EQ(t.line->State(), TState::Closing);
         t.line->Apply(t.withRate(19200));
     },
     19200, 1, {TResult::Ready}, TState::Closed, 0},
    {"DisconnectInTheApplysReopenDelay",
     [](SerialLineStates &t) {
         t.connectReady();
         t.line->Apply(t.withRate(19200));
         t.waitFor(TState::Closed); // closed, waiting to reopen
         ASSERT_TRUE(t.line->Busy());
         t.line->Disconnect();
     },
     19200, 1, {TResult::Ready}, TState::Closed, 0},
    {"ConnectWhileDisconnecting",
     [](SerialLineStates &t) {
         t.connectReady();
         t.line->Disconnect();
         t.line->Connect();
     },
     9600, 0, {TResult::Ready, TResult::Ready}, TState::Open, 0},
    {"DeviceLostWhileTheApplyReopens",
     [](SerialLineStates &t) {
         t.connectReady();
         t.line->Apply(t.withRate(19200));
         t.waitFor(TState::Opening);
         t.dev->Lose();
     },
     19200, 1, {TResult::Ready}, TState::Closed, 1},
    {"DeviceLostWhileOpen",
     [](SerialLineStates &t) {
         t.connectReady();
         t.dev->Lose();
         t.waitFor(TState::Failed);
         EXPECT_TRUE(t.line->Component()->SendText("R") == false);
     },
     9600, 0, {TResult::Ready}, TState::Failed, 1},
    // No box for want of descriptors (it would want one too), and the next
    // connect, once there are some, opens.
    {"OutOfDescriptorsThenOpen",
     [](SerialLineStates &t) {
         t.dev->SetOpenResult(comm::DeviceResult::failure(EMFILE, "/dev/fake-qtx57: Too many open files"));
         t.line->Connect();
         ASSERT_TRUE(qtxtest::WaitUntil([&] { return !t.outcomes.empty(); }));
         t.dev->SetOpenResult(comm::DeviceResult::success());
         t.line->Connect();
     },
     9600, 0, {TResult::NoDescriptors, TResult::Ready}, TState::Open, 0},
};

TEST_P(SerialLineStates, CarriedOutWhenTheStateAllows)
{
    const StateCase &c = GetParam();
    c.script(*this);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !line->Busy(); }));
    EXPECT_EQ(line->State(), c.state);
    EXPECT_EQ(line->Settings().BaudRate, c.rate);
    EXPECT_EQ(line->Component()->BitRate(), c.rate);
    line->WaitForWrites();
    EXPECT_TRUE(readFile("Serial1.INI").contains("BaudRate=" + QByteArray::number(c.rate) + "\r\n")
                || c.applied == 0);
    if (c.state == TState::Open) {
        EXPECT_EQ(dev->Configs().back().BaudRate, uint32_t(c.rate));
    }
    EXPECT_EQ(applied, c.applied);
    EXPECT_FALSE(busyAtApplied) << "SettingsApplied came while the line was still on its way";
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(line->IsOpen(), c.state == TState::Open || c.state == TState::Failed);
    // No blocking wait ran: every wait was a timer on the event loop.
    EXPECT_EQ(clock->Sleeps(), std::vector<int32_t>{});
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, SerialLineStates, ::testing::ValuesIn(kStateCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A clock whose sleeps hold until the gate opens: a transmit thread that
// sleeps through its half-duplex turnaround holds for as long as the test
// likes. A pause that may end early ends when it is told to. A watchdog opens
// the gate after a while so that a GUI thread stuck behind it comes free and
// the test can say so.
class GateClock final : public comm::CommClock {
public:
    GateClock()
        : watchdog_([this] {
              std::unique_lock held(lock_);
              if (!changed_.wait_for(held, std::chrono::seconds(5), [&] { return open_ || ending_; })) {
                  open_ = byWatchdog_ = true;
                  changed_.notify_all();
              }
          })
    {
    }
    ~GateClock() override
    {
        {
            std::lock_guard held(lock_);
            ending_ = open_ = true;
        }
        changed_.notify_all();
        watchdog_.join();
    }
    int64_t NowMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void SleepMs(int32_t) override
    {
        std::unique_lock held(lock_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(held, [&] { return open_; });
        --waiting_;
    }
    void PauseMs(int32_t, std::mutex &lock, std::condition_variable &cv,
                 const std::function<bool()> &stop) override
    {
        {
            std::lock_guard held(lock_);
            ++waiting_;
        }
        changed_.notify_all();
        {
            std::unique_lock held(lock);
            while (!stop() && !Open())
                cv.wait_for(held, std::chrono::milliseconds(1));
        }
        std::lock_guard held(lock_);
        --waiting_;
    }
    bool Open()
    {
        std::lock_guard held(lock_);
        return open_;
    }
    // Whether the transmit thread waits in a sleep or pause now.
    bool Waiting()
    {
        std::lock_guard held(lock_);
        return waiting_ > 0;
    }
    bool OpenedByWatchdog()
    {
        std::lock_guard held(lock_);
        return byWatchdog_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
    bool byWatchdog_ = false;
    bool ending_ = false;
    std::thread watchdog_;
};

struct CloseCase {
    friend void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.flow; }
    const char *flow;
    bool stalled; // the device takes no bytes (CTS held low)
};

class CloseInEachFlowControl : public SerialFrameTest, public ::testing::WithParamInterface<CloseCase> {};

// A close while the transmit thread waits (in its half-duplex turnaround, or
// for a line that takes nothing) neither waits for it nor loses the close.
TEST_P(CloseInEachFlowControl, NeverWaitsForTheTransmitThread)
{
    const CloseCase &c = GetParam();
    writeFile("Serial1.INI", settingsText("/dev/fake-qtx57", QByteArray("BaudRate=2400\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                                                        "StopBit=1\r\nFlowControl=") + c.flow + "\r\n"));
    auto clock = std::make_shared<GateClock>();
    auto dev = std::make_shared<FakeSerialDevice>(std::make_shared<FakeClock>());
    std::unique_ptr<TSerialLine> line = makeLine();
    line->Component()->SetClock(clock);
    line->Component()->SetDeviceFactory([dev] { return dev; });
    std::optional<TResult> result;
    QObject::connect(line.get(), &TReceiverPort::ConnectFinished, [&](TResult r) { result = r; });
    line->Connect();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return result.has_value(); }));
    ASSERT_EQ(*result, TResult::Ready) << messages.join('\n').toStdString();
    if (c.stalled) {
        dev->SetWriteMode(FakeSerialDevice::WriteMode::Stall);
        dev->KeepWriterWaiting(true);
        ASSERT_TRUE(line->Component()->SendText("R"));
        ASSERT_TRUE(line->Component()->SendText("R")); // queued behind the first
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return dev->WriterWaiting(); }));
    } else {
        ASSERT_EQ(line->Send("R"), TReceiverPort::TSendResult::Sent);
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return clock->Waiting(); })); // in its turnaround
    }

    line->Disconnect();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !line->Busy(); }));
    EXPECT_FALSE(clock->OpenedByWatchdog()) << "the close waited for the transmit thread";
    EXPECT_EQ(line->State(), TState::Closed);
    EXPECT_EQ(line->Component()->Handle(), TSerialLine::ClosedHandle);
    EXPECT_EQ(line->Component()->PendingChunks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CloseInEachFlowControl,
                         ::testing::Values(CloseCase{"HDX ON", false}, CloseCase{"HDX OFF", false},
                                           CloseCase{"RTS/CTS", true}, CloseCase{"XON/XOFF", true},
                                           CloseCase{"NONE", true}),
                         [](const auto &info) {
                             std::string name = info.param.flow;
                             std::erase_if(name, [](char ch) { return !std::isalnum(uchar(ch)); });
                             return name;
                         });

} // namespace
