// SPDX-License-Identifier: GPL-3.0-or-later
// Properties, Open and Close, setter effects and messages, over the fake device.
#include "CommXFixture.h"
#include "tests/support/WaitUntil.h"
#include "serial/CommThreads.h"

#include <cerrno>
#include <functional>

using namespace comm;
using namespace commtest;

namespace {

// Checks how TCommX keeps its settings, opens and closes a port and reports failures, with a
// scripted device and a recorded clock in place of hardware. A setter stores its value first; on
// an open port the setup then goes to the device, and a refusal comes back as an ECommError, or as
// nothing in silent mode. The tests judge the result by the component's properties, the device's
// call log and the setups the device accepted. Since a refused value stays stored and would spoil
// later writes, the tables of refusals build a new device and component for each row.
const QString kAlreadyOpen = QStringLiteral("ポートは、すでにオープンされています");
const QString kCannotOpen = QStringLiteral("ポートをオープンできませんでした");

// Uses a bare component without the fake clock or device, so the values come from construction
// alone. While closed, a read gives -1 rather than 0, which keeps "not open" apart from "no
// bytes".
TEST(CommXDefaults, PropertiesStartAtTheirDefaults)
{
    TCommX c;
    EXPECT_EQ(c.PortNo(), 1);
    EXPECT_EQ(c.BitRate(), 9600);
    EXPECT_EQ(c.CharSize(), 8);
    EXPECT_EQ(c.ParityBit(), cpbNone);
    EXPECT_EQ(c.StopBit(), csb1);
    EXPECT_EQ(c.FlowCtrl(), cfcRtsCts);
    EXPECT_EQ(c.TimeOutTrans(), 3000);
    EXPECT_EQ(c.TimeOutReceive(), 3000);
    EXPECT_EQ(c.XonChar(), 17);
    EXPECT_EQ(c.XoffChar(), 19);
    EXPECT_EQ(c.BufLenTrans(), 2048);
    EXPECT_EQ(c.BufLenReceive(), 2048);
    EXPECT_EQ(c.Handle(), 0xFFFFFFFFu);
    EXPECT_FALSE(c.Sirent());
    EXPECT_FALSE(c.OnReceive());
    EXPECT_TRUE(c.DevicePath().isEmpty());
    // Closed: sends fail, counts are 0, reads fail.
    EXPECT_FALSE(c.SendText("R"));
    EXPECT_EQ(c.ReceivedCount(), 0);
    char b[4];
    EXPECT_EQ(c.ReadBytes(b, 4), -1);
}

// Port numbers count from 1 and the ttyS devices from 0, so 12 gives /dev/ttyS11 while the display
// name stays COM12. A device path, once set, replaces both names.
TEST(CommXDefaults, DeviceNaming)
{
    TCommX c;
    EXPECT_EQ(c.DeviceName(), "/dev/ttyS0");
    EXPECT_EQ(c.PortDisplayName(), "COM1");
    c.SetPortNo(12);
    EXPECT_EQ(c.DeviceName(), "/dev/ttyS11");
    EXPECT_EQ(c.PortDisplayName(), "COM12");
    c.SetDevicePath("/dev/serial/by-id/usb-x");
    EXPECT_EQ(c.DeviceName(), "/dev/serial/by-id/usb-x");
    EXPECT_EQ(c.PortDisplayName(), "/dev/serial/by-id/usb-x");
}

// The log is compared whole, so one device call more, less or moved fails the test. Buffers and
// purges come before ReadConfig; after it the setup goes out in steps, five writes, the time-outs,
// then two more writes.
TEST_F(CommXFake, OpenConfiguresThePortInOrder)
{
    comm.Open();
    EXPECT_EQ(comm.Handle(), 42u);
    const QStringList expected = {
        "Open /dev/ttyS0", "SetBufferSizes 2048 2048", "PurgeOutput", "PurgeInput", "ReadConfig",
        "WriteConfig", "WriteConfig", "WriteConfig", "WriteConfig", "WriteConfig",
        "SetTimeouts 3000 3000", "WriteConfig", "WriteConfig"};
    EXPECT_EQ(dev->Log(), expected);
    TPortConfig want;
    want.BaudRate = 9600;
    want.Flags = 0x2017;
    // Both limits are a quarter of the receive buffer: 2048 / 4 = 512.
    want.XonLim = 512;
    want.XoffLim = 512;
    want.ByteSize = 8;
    want.Parity = NoParity;
    want.StopBits = OneStopBit;
    want.XonChar = 17;
    want.XoffChar = 19;
    EXPECT_EQ(comm.PortConfig(), want);
    EXPECT_EQ(dev->Configs().back(), want);
    // An open has one fixed wait. The fake clock only notes it, so the test spends no real time.
    EXPECT_EQ(clock->Sleeps(), std::vector<int32_t>{100});
    EXPECT_EQ(comm.TurnDelay(), 2);
}

TEST_F(CommXFake, CloseLowersLinesPurgesAndWaits)
{
    comm.Open();
    // The log already holds the calls made by Open; the entries after this point belong to Close.
    const qsizetype mark = dev->Log().size();
    comm.Close();
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    const QStringList log = LogFrom(mark);
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_GE(log.size(), 5);
    EXPECT_EQ(log[0], "SetDtr 0");
    // Only the start is compared, because the fake appends the clock time to this entry.
    EXPECT_TRUE(log[1].startsWith("SetRts 0"));
    EXPECT_EQ(log[2], "PurgeOutput");
    EXPECT_EQ(log.back(), "Close");
    EXPECT_EQ(log[log.size() - 2], "PurgeInput");
    // The first 100 was spent by Open; Close itself waits 100, 50 and 200.
    EXPECT_EQ(clock->Sleeps(), (std::vector<int32_t>{100, 100, 50, 200}));
    // A closed port closes at once, and opens again.
    comm.Close();
    EXPECT_EQ(dev->Log().size(), mark + log.size());
    comm.Open();
    EXPECT_EQ(comm.Handle(), 42u);
    EXPECT_EQ(dev->OpenCount(), 2);
}

// The second open has to be refused before it touches the device: the open count stays at 1, the
// handle survives and a send still gets through.
TEST_F(CommXFake, OpenOnAnOpenPortRaisesAndKeepsItWorking)
{
    comm.Open();
    const ECommError e = Raised([&] { comm.Open(); });
    EXPECT_EQ(e.Message(), kAlreadyOpen);
    EXPECT_EQ(e.Kind(), TCommErrorKind::AlreadyOpen);
    EXPECT_EQ(comm.Handle(), 42u);
    EXPECT_EQ(dev->OpenCount(), 1);
    EXPECT_TRUE(comm.SendText("R"));
    // SendText can return before the byte reaches the device, so the check polls instead of
    // looking once.
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return dev->WrittenBytes() == "R"; }));
    comm.SetSirent(true);
    comm.Open(); // silent: nothing happens
    EXPECT_EQ(dev->OpenCount(), 1);
}

// The system error decides the kind, here EACCES giving Permission, while the reason passes
// through unchanged and Text joins it to the message with a line break. In silent mode nothing is
// raised, so a caller has to look at the handle to learn that the open failed.
TEST_F(CommXFake, OpenThatCannotHaveThePortSaysWhy)
{
    dev->SetOpenResult(DeviceResult::failure(EACCES, "/dev/ttyS0: Permission denied: why"));
    const ECommError e = Raised([&] { comm.Open(); });
    EXPECT_EQ(e.Message(), kCannotOpen);
    EXPECT_EQ(e.Kind(), TCommErrorKind::Permission);
    EXPECT_EQ(e.Reason(), "/dev/ttyS0: Permission denied: why");
    EXPECT_EQ(e.Text(), kCannotOpen + "\n/dev/ttyS0: Permission denied: why");
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    comm.SetSirent(true);
    EXPECT_NO_THROW(comm.Open());
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
}

TEST_F(CommXFake, PortNumberBelowOneIsRefused)
{
    comm.SetPortNo(0);
    const ECommError e = Raised([&] { comm.Open(); });
    EXPECT_EQ(e.Message(), kCannotOpen);
    EXPECT_EQ(e.Kind(), TCommErrorKind::NotFound);
    EXPECT_TRUE(e.Reason().contains("COM0"));
    // The empty log shows that the number is checked before the device is asked. Counting down by
    // one, port 0 would otherwise name /dev/ttyS-1.
    EXPECT_TRUE(dev->Log().isEmpty());
}

// Each refused setting raises its own message, leaves the port open and the
// property at its new value.
TEST(CommXSetters, RefusedSettingsRaiseTheirMessage)
{
    struct Row {
        const char *name;
        std::function<void(TCommX &)> set;
        std::function<bool(TCommX &)> stored;
        QString message;
    };
    // 264 is 256 + 8, so cut to one byte it would pass for 8 data bits; the row makes sure it is
    // refused as it stands. The XON and XOFF rows collide with the default of the other character,
    // 19 and 17, and the 1.5 stop bits collide with the default 8 data bits.
    const Row rows[] = {
        {"bit rate 0", [](TCommX &c) { c.SetBitRate(0); },
         [](TCommX &c) { return c.BitRate() == 0; }, "通信速度の設定でエラーが発生しました"},
        {"4 data bits", [](TCommX &c) { c.SetCharSize(4); },
         [](TCommX &c) { return c.CharSize() == 4; }, "通信ビット数の設定でエラーが発生しました"},
        {"264 data bits", [](TCommX &c) { c.SetCharSize(264); },
         [](TCommX &c) { return c.CharSize() == 264; }, "通信ビット数の設定でエラーが発生しました"},
        {"1.5 stop bits with 8 data bits", [](TCommX &c) { c.SetStopBit(csb1p5); },
         [](TCommX &c) { return c.StopBit() == csb1p5; },
         "通信ストップビット数の設定でエラーが発生しました"},
        {"DTR/DSR", [](TCommX &c) { c.SetFlowCtrl(cfcDtrDsr); },
         [](TCommX &c) { return c.FlowCtrl() == cfcDtrDsr; }, "通信フロー制御の設定で失敗しました"},
        {"negative time-out", [](TCommX &c) { c.SetTimeOutReceive(-1); },
         [](TCommX &c) { return c.TimeOutReceive() == -1; },
         "通信タイムアウト時間の設定で失敗しました"},
        {"XON equal to XOFF", [](TCommX &c) { c.SetXonChar(19); },
         [](TCommX &c) { return c.XonChar() == 19; }, "Ｘｏｎ文字の設定でエラーが発生しました"},
        {"XOFF equal to XON", [](TCommX &c) { c.SetXoffChar(17); },
         [](TCommX &c) { return c.XoffChar() == 17; }, "Ｘｏｆｆ文字の設定でエラーが発生しました"},
        {"no output buffer", [](TCommX &c) { c.SetBufLenTrans(0); },
         [](TCommX &c) { return c.BufLenTrans() == 0; },
         "通信用ポートのバッファを準備できませんでした"},
        {"no input buffer", [](TCommX &c) { c.SetBufLenReceive(-4); },
         [](TCommX &c) { return c.BufLenReceive() == -4; },
         "通信用ポートのバッファを準備できませんでした"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        auto clock = std::make_shared<FakeClock>();
        auto dev = std::make_shared<FakeSerialDevice>(clock);
        TCommX c;
        c.SetClock(clock);
        c.SetDeviceFactory([dev] { return dev; });
        c.Open();
        const ECommError e = Raised([&] { r.set(c); });
        EXPECT_EQ(e.Message(), r.message);
        EXPECT_EQ(e.Kind(), TCommErrorKind::Unsupported);
        EXPECT_FALSE(e.Reason().isEmpty());
        EXPECT_TRUE(r.stored(c));
        EXPECT_EQ(c.Handle(), 42u);
        // Silent mode: the same refusal just returns.
        c.SetSirent(true);
        EXPECT_NO_THROW(r.set(c));
    }
}

// A setter sends the whole setup, not just its own part. With 4 data bits still stored, even a
// valid 4800 bit/s is refused, and the message names the setter that was called, not the part at
// fault. Once 7 data bits are stored, writes succeed again.
TEST_F(CommXFake, RefusedValueFailsEveryLaterWriteUntilFixed)
{
    comm.Open();
    Raised([&] { comm.SetCharSize(4); });
    const ECommError e = Raised([&] { comm.SetBitRate(4800); });
    EXPECT_EQ(e.Message(), "通信速度の設定でエラーが発生しました");
    EXPECT_EQ(dev->Configs().back().BaudRate, 9600u); // the device kept the old setup
    EXPECT_EQ(comm.TurnDelay(), 2);                   // and TurnDelay follows only success
    comm.SetCharSize(7);
    comm.SetBitRate(4800);
    EXPECT_EQ(dev->Configs().back().BaudRate, 4800u);
    EXPECT_EQ(dev->Configs().back().ByteSize, 7);
    EXPECT_EQ(comm.TurnDelay(), 3);
}

// The device is already open when the setting is refused, so Open has to close it before raising,
// or the port would stay taken behind a component that reports itself closed.
TEST_F(CommXFake, OpenWithARefusedSettingClosesAgain)
{
    comm.SetCharSize(4);
    const ECommError e = Raised([&] { comm.Open(); });
    EXPECT_EQ(e.Message(), "通信ビット数の設定でエラーが発生しました");
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);
    EXPECT_EQ(dev->Log().back(), "Close");
    // Silent mode: the setter just returns and the open goes on.
    comm.SetSirent(true);
    comm.Open();
    EXPECT_EQ(comm.Handle(), 42u);
}

// Several system errors share one kind: ENOENT and ENODEV are both NotFound, EBUSY and EAGAIN both
// Busy. Error 0, with no system error behind it, gives Other when the open itself fails, whereas a
// refused setting gives Unsupported.
TEST(CommXErrors, KindsOfSystemFailuresAtOpen)
{
    struct Row {
        int error;
        TCommErrorKind kind;
    };
    const Row rows[] = {{ENOENT, TCommErrorKind::NotFound},   {ENODEV, TCommErrorKind::NotFound},
                        {EACCES, TCommErrorKind::Permission}, {EBUSY, TCommErrorKind::Busy},
                        {EAGAIN, TCommErrorKind::Busy},       {ENOTTY, TCommErrorKind::Unsupported},
                        {EIO, TCommErrorKind::Resource},      {0, TCommErrorKind::Other}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.error);
        auto clock = std::make_shared<FakeClock>();
        auto dev = std::make_shared<FakeSerialDevice>(clock);
        dev->SetOpenResult(DeviceResult::failure(r.error, "why"));
        TCommX c;
        c.SetClock(clock);
        c.SetDeviceFactory([dev] { return dev; });
        const ECommError e = Raised([&] { c.Open(); });
        EXPECT_EQ(e.Kind(), r.kind);
        EXPECT_EQ(e.Message(), kCannotOpen);
    }
    // The message-only form stays, as kind Other.
    EXPECT_EQ(ECommError("x").Kind(), TCommErrorKind::Other);
}

// A rate the UART cannot reach is refused with the bit-rate message, at
// open and while open, and the device keeps the rate it had.
TEST_F(CommXFake, RateThatDoesNotTakeIsRefused)
{
    // The fake refuses rates above the limit but takes the limit itself, so 256000 and 230400 fail
    // below and 115200 passes.
    dev->SetRateLimit(115200);
    comm.SetBitRate(256000);
    ECommError e = Raised([&] { comm.Open(); });
    EXPECT_EQ(e.Message(), "通信速度の設定でエラーが発生しました");
    EXPECT_EQ(e.Kind(), TCommErrorKind::Unsupported);
    EXPECT_TRUE(e.Reason().contains("256000")) << e.Reason().toStdString();
    EXPECT_EQ(comm.Handle(), 0xFFFFFFFFu);

    comm.SetBitRate(115200);
    comm.Open();
    // Now the port is open. The refusal must leave both the last accepted setup and the turn delay
    // at 115200.
    e = Raised([&] { comm.SetBitRate(230400); });
    EXPECT_EQ(e.Message(), "通信速度の設定でエラーが発生しました");
    EXPECT_EQ(dev->Configs().back().BaudRate, 115200u);
    EXPECT_EQ(comm.TurnDelay(), TurnDelayFor(115200));
}

// What another program left on the device must not refuse an open whose
// later steps set those parts anyway; a part the open does not fix still
// fails with the message of the setting it concerns.
TEST_F(CommXFake, OpenIsNotRefusedByWhatItOverwrites)
{
    struct Row {
        const char *name;
        std::function<void(TPortConfig &)> left; // on the device before the open
        std::function<void(TCommX &)> settings;
        QString message; // empty: the open succeeds
    };
    // The open starts from the setup it reads and replaces it over several writes, so an early
    // write can mix found values with new ones. In the row with the rate out of reach, the fake
    // checks the characters before the rate, so their clash can hide the rate refusal at first;
    // the open must still end with the bit-rate message.
    const Row rows[] = {
        {"XON and XOFF both 0", [](TPortConfig &c) { c.XonChar = c.XoffChar = 0; },
         [](TCommX &) {}, {}},
        {"5 data bits with 1.5 stop bits, opened 8/1",
         [](TPortConfig &c) {
             c.ByteSize = 5;
             c.StopBits = One5StopBits;
         },
         [](TCommX &) {}, {}},
        {"2 stop bits, opened 5/1.5", [](TPortConfig &c) { c.StopBits = TwoStopBits; },
         [](TCommX &x) {
             x.SetCharSize(5);
             x.SetStopBit(csb1p5);
         },
         {}},
        {"XON and XOFF both 0, rate out of reach",
         [](TPortConfig &c) { c.XonChar = c.XoffChar = 0; },
         [](TCommX &x) { x.SetBitRate(256000); }, "通信速度の設定でエラーが発生しました"},
        {"own 8 data bits with 1.5 stop bits", [](TPortConfig &) {},
         [](TCommX &x) { x.SetStopBit(csb1p5); }, "通信ストップビット数の設定でエラーが発生しました"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        auto clock = std::make_shared<FakeClock>();
        auto dev = std::make_shared<FakeSerialDevice>(clock);
        // A full setup to start from; each row then alters only the parts it is about.
        TPortConfig left;
        left.BaudRate = 9600;
        left.ByteSize = 8;
        left.Flags = fBinary | fParity | DtrControlEnable | RtsControlEnable;
        left.XonChar = 17;
        left.XoffChar = 19;
        r.left(left);
        dev->SetFoundConfig(left);
        dev->SetRateLimit(115200);
        TCommX c;
        c.SetClock(clock);
        c.SetDeviceFactory([dev] { return dev; });
        r.settings(c);
        for (int round = 0; round < 2; ++round) { // the device is as it was after each close
            if (r.message.isEmpty()) {
                EXPECT_NO_THROW(c.Open());
                EXPECT_EQ(c.Handle(), 42u);
                // Calling back() on an empty vector is undefined, so the test stops here if no
                // setup was accepted.
                ASSERT_FALSE(dev->Configs().empty());
                const TPortConfig last = dev->Configs().back();
                EXPECT_EQ(last.ByteSize, c.CharSize());
                EXPECT_EQ(last.XonChar, 17);
                EXPECT_EQ(last.XoffChar, 19);
            } else {
                const ECommError e = Raised([&] { c.Open(); });
                EXPECT_EQ(e.Message(), r.message);
                EXPECT_EQ(c.Handle(), 0xFFFFFFFFu);
            }
            // After a failed open the port is closed already and this does nothing.
            c.Close();
        }
    }
}

// The rows share one open port, so each flow control must also clear what the row before it set:
// going from cfcXonXoff to cfcHalfHigh takes the word from 0x1313 to 0x0013. The value 9, outside
// the enumeration, gets the same word as cfcNone.
TEST_F(CommXFake, FlowControlWordsAndLimits)
{
    comm.Open();
    const std::pair<TCommFlowCtrls, uint32_t> rows[] = {
        {cfcRtsCts, 0x2017}, {cfcXonXoff, 0x1313}, {cfcHalfHigh, 0x0013},
        {cfcHalfLow, 0x1013}, {cfcNone, 0x1013}, {TCommFlowCtrls(9), 0x1013}};
    for (auto [flow, word] : rows) {
        comm.SetFlowCtrl(flow);
        EXPECT_EQ(comm.PortConfig().Flags, word) << int(flow);
        EXPECT_EQ(dev->Configs().back().Flags, word) << int(flow);
    }
    const qsizetype mark = dev->Log().size();
    comm.SetBufLenReceive(4096);
    EXPECT_EQ(LogFrom(mark), (QStringList{"SetBufferSizes 4096 2048", "WriteConfig"}));
    // The limits follow the receive buffer, 4096 / 4 = 1024, which is why a resize also writes the
    // setup.
    EXPECT_EQ(comm.PortConfig().XonLim, 1024);
    EXPECT_EQ(comm.PortConfig().XoffLim, 1024);
}

// Unlike flow control, an unknown parity or stop bit value leaves the setup alone and causes no
// device call; only the property keeps it. The valid values at the end show that the setters still
// work afterwards.
TEST_F(CommXFake, ValuesOutsideTheEnumerationsChangeNothing)
{
    comm.Open();
    const TPortConfig before = comm.PortConfig();
    const qsizetype mark = dev->Log().size();
    comm.SetParityBit(TCommParityBits(7));
    comm.SetStopBit(TCommStopBits(-1));
    EXPECT_EQ(comm.ParityBit(), TCommParityBits(7));
    EXPECT_EQ(comm.StopBit(), TCommStopBits(-1));
    EXPECT_EQ(comm.PortConfig(), before);
    EXPECT_TRUE(LogFrom(mark).isEmpty());
    comm.SetParityBit(cpbOdd);
    comm.SetStopBit(csb2);
    EXPECT_EQ(dev->Configs().back().Parity, OddParity);
    EXPECT_EQ(dev->Configs().back().StopBits, TwoStopBits);
}

// With the port closed the values just wait, and the next Open has to carry them all to the
// device.
TEST_F(CommXFake, SettersWhileClosedOnlyStore)
{
    comm.SetBitRate(2400);
    comm.SetFlowCtrl(cfcXonXoff);
    comm.SetPortNo(3);
    comm.SetTimeOutTrans(500);
    EXPECT_TRUE(dev->Log().isEmpty());
    comm.Open();
    EXPECT_EQ(dev->Log().first(), "Open /dev/ttyS2");
    EXPECT_EQ(comm.PortConfig().BaudRate, 2400u);
    EXPECT_EQ(comm.PortConfig().Flags, 0x1313u);
    // The read time-out comes first and the write time-out second, so only the 500 differs from
    // the defaults.
    EXPECT_TRUE(dev->Log().contains("SetTimeouts 3000 500"));
    EXPECT_EQ(comm.TurnDelay(), 5);
}

// Each change of port adds one open, giving 1, 2 and then 3. The path set last wins over port
// number 5.
TEST_F(CommXFake, PortNumberOrPathWhileOpenReopens)
{
    comm.Open();
    comm.SetPortNo(5);
    EXPECT_EQ(dev->OpenCount(), 2);
    EXPECT_EQ(dev->Log().filter("Open ").last(), "Open /dev/ttyS4");
    comm.SetDevicePath("/dev/pts/9");
    EXPECT_EQ(dev->OpenCount(), 3);
    EXPECT_EQ(dev->Log().filter("Open ").last(), "Open /dev/pts/9");
    EXPECT_EQ(comm.Handle(), 42u);
}

// The expected values follow 10000 / rate + 1 in whole-number division: 2400 gives 4 + 1 = 5, 300
// gives 33 + 1 = 34, and 14400 gives 0 + 1 = 1, so a fast rate still keeps a delay of 1.
TEST_F(CommXFake, TurnDelayFollowsTheBitRate)
{
    comm.Open();
    const std::pair<int32_t, int32_t> rows[] = {
        {9600, 2}, {2400, 5}, {300, 34}, {14400, 1}, {115200, 1}, {50, 201}};
    for (auto [rate, delay] : rows) {
        comm.SetBitRate(rate);
        EXPECT_EQ(comm.TurnDelay(), delay) << rate;
    }
}

// The inner block ends the component's life before the checks. The test holds its own shared
// pointer, so the device is still there to be asked.
TEST_F(CommXFake, DestructorClosesAnOpenPort)
{
    {
        TCommX local;
        local.SetClock(clock);
        local.SetDeviceFactory([d = dev] { return d; });
        local.Open();
        EXPECT_TRUE(dev->IsOpen());
    }
    EXPECT_FALSE(dev->IsOpen());
    EXPECT_EQ(dev->Log().back(), "Close");
}

} // namespace
