// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/IniFile.h"
#include "serial/PortList.h"
#include "serial/SerialSettings.h"
#include "tests/serial/FakeSysfs.h"

#include <gtest/gtest.h>

namespace {

// Checks the parts of the serial settings that need no open port: names looked up as component
// values, port names split into numbers and paths, the settings file read and written, typed texts
// checked, and the port list built from a made-up /dev and sysfs. Parity, stop bits and flow
// control travel as plain texts in TSerialSettings; the Find functions turn them into component
// values. The tests share no state, as they build their own IniFile or FakeSysfs. In the port list
// tests the fake tree has to be filled before the listing functions are called.
TEST(NameTables, ExactCaseLookups)
{
    EXPECT_EQ(FindParity("NONE"), cpbNone);
    EXPECT_EQ(FindParity("ODD"), cpbOdd);
    EXPECT_EQ(FindParity("EVEN"), cpbEven);
    EXPECT_EQ(FindStopBits("1"), csb1);
    EXPECT_EQ(FindStopBits("1.5"), csb1p5);
    EXPECT_EQ(FindStopBits("2"), csb2);
    EXPECT_EQ(FindFlowControl("DTR/DSR"), cfcDtrDsr);
    EXPECT_EQ(FindFlowControl("RTS/CTS"), cfcRtsCts);
    EXPECT_EQ(FindFlowControl("XON/XOFF"), cfcXonXoff);
    EXPECT_EQ(FindFlowControl("HDX ON"), cfcHalfHigh);
    EXPECT_EQ(FindFlowControl("HDX OFF"), cfcHalfLow);
    EXPECT_EQ(FindFlowControl("NONE"), cfcNone);

    // Near misses: another case, a blank before or after, and nothing at all. The lookup neither
    // trims nor folds case, and a miss gives a result that tests false, not a default value.
    for (const char *name : {"none", "Even", " ODD", "NONE ", ""})
        EXPECT_FALSE(FindParity(name)) << name;
    // "1.0" equals 1 as a number and "15" is "1.5" without its point, so a lookup that parsed or
    // cleaned the text would wrongly find a row here.
    for (const char *name : {"1.0", "3", "15", ""})
        EXPECT_FALSE(FindStopBits(name)) << name;
    for (const char *name : {"rts/cts", "RTS/CTS ", "HDX", "XON", ""})
        EXPECT_FALSE(FindFlowControl(name)) << name;
}

TEST(NameTables, FlowControlRowsInTheirOrder)
{
    const auto table = FlowControlTable();
    // Fatal on purpose: the loop below indexes values[] by the table's size, so a seventh row
    // would read past the array.
    ASSERT_EQ(table.size(), 6u);
    const TCommFlowCtrls values[] = {cfcDtrDsr, cfcRtsCts, cfcXonXoff, cfcHalfHigh, cfcHalfLow, cfcNone};
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].Value, values[i]) << table[i].Name;
}

TEST(PortTarget, NamesNumbersAndPaths)
{
    // A number comes from COM, PORT or bare digits, and a path keeps its whole text. The other
    // fields stay at 0 and empty, for invalid names too. "COM3 " fails because the trailing blank
    // is not trimmed, and 99999999999 is beyond the 2147483647 an int can hold.
    const struct {
        const char *port;
        TPortTarget::Kind kind;
        int number;
        const char *path;
    } cases[] = {
        {"COM1", TPortTarget::Number, 1, ""},
        {"COM10", TPortTarget::Number, 10, ""},
        {"COM12", TPortTarget::Number, 12, ""},
        {"PORT7", TPortTarget::Number, 7, ""},
        {"42", TPortTarget::Number, 42, ""},
        {"/dev/ttyUSB0", TPortTarget::Path, 0, "/dev/ttyUSB0"},
        {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", TPortTarget::Path, 0,
         "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
        {"/dev/pts/7", TPortTarget::Path, 0, "/dev/pts/7"},
        {"COM", TPortTarget::Invalid, 0, ""},
        {"USB", TPortTarget::Invalid, 0, ""},
        {"COM3 ", TPortTarget::Invalid, 0, ""},
        {"", TPortTarget::Invalid, 0, ""},
        {"COM99999999999", TPortTarget::Invalid, 0, ""},
    };
    for (const auto &c : cases) {
        const TPortTarget t = PortTargetOf(c.port);
        EXPECT_EQ(t.kind, c.kind) << c.port;
        EXPECT_EQ(t.number, c.number) << c.port;
        EXPECT_EQ(t.path, QString::fromLatin1(c.path)) << c.port;
    }
}

TEST(SettingsFile, ReadsDefaultsAndValues)
{
    IniFile file;
    // An empty file is no error: it reads as a default-constructed TSerialSettings.
    EXPECT_EQ(ReadSerialSettings(file), TSerialSettings{});

    // Section and key names are found whatever their case, and a number may be written in hex with
    // a dollar sign: $4B00 is 4*4096 + 11*256 = 19200.
    file.setText("[serialport]\r\nport=COM10\r\nBaudRate=$4B00\r\nByteSize=seven\r\n"
                 "ParityBit=EVEN\r\nStopBit=2\r\nFlowControl=XON/XOFF\r\n");
    const TSerialSettings s = ReadSerialSettings(file);
    EXPECT_EQ(s.Port, "COM10");
    EXPECT_EQ(s.BaudRate, 19200);
    EXPECT_EQ(s.ByteSize, 8); // not an integer: the default
    EXPECT_EQ(s.ParityBit, "EVEN");
    EXPECT_EQ(s.StopBit, "2");
    EXPECT_EQ(s.FlowControl, "XON/XOFF");
}

TEST(SettingsFile, WritesTheSixKeysInOrder)
{
    IniFile file;
    WriteSerialSettings(file, TSerialSettings{"/dev/ttyUSB0", 115200, 7, "ODD", "1.5", "NONE"});
    // The whole text is compared, so key order, the case of the names and the CR LF line ends are
    // all fixed by this test.
    EXPECT_EQ(file.toText(), "[SerialPort]\r\nPort=/dev/ttyUSB0\r\nBaudRate=115200\r\nByteSize=7\r\n"
                             "ParityBit=ODD\r\nStopBit=1.5\r\nFlowControl=NONE\r\n");
    EXPECT_EQ(ReadSerialSettings(file), (TSerialSettings{"/dev/ttyUSB0", 115200, 7, "ODD", "1.5", "NONE"}));
}

TEST(SettingsFromTexts, AcceptsWhatTheFileCanHold)
{
    // Blanks around a number are dropped, giving 19200. "even" passes and keeps its case although
    // FindParity matches exact case: this check asks whether a text can be stored, not whether it
    // names a table row.
    const TTakenSettings taken = SettingsFromTexts({"COM10", " 19200 ", "7", "even", "1.5", "HDX ON"});
    ASSERT_TRUE(taken.settings) << taken.error.toStdString();
    EXPECT_EQ(*taken.settings, (TSerialSettings{"COM10", 19200, 7, "even", "1.5", "HDX ON"}));
    EXPECT_TRUE(SettingsFromTexts({"/dev/serial/by-id/usb-x", "9600", "8", "NONE", "1", "NONE"}).settings);
}

TEST(SettingsFromTexts, RefusesWithAMessageNamingTheBox)
{
    // One field is spoiled in each row, and the message has to quote the bad port name or carry
    // the label of the box at fault. 8.5 is no integer and 99999999999 does not fit one. A CR or
    // LF inside a value would break its line of the file in two.
    const struct {
        TSettingTexts texts;
        const char *expected; // part of the message
    } cases[] = {
        {{"USB", "9600", "8", "NONE", "1", "NONE"}, "\"USB\""},
        {{"", "9600", "8", "NONE", "1", "NONE"}, "ポート名"},
        {{"COM1", "fast", "8", "NONE", "1", "NONE"}, "ビット/秒"},
        {{"COM1", "", "8", "NONE", "1", "NONE"}, "ビット/秒"},
        {{"COM1", "9600", "8.5", "NONE", "1", "NONE"}, "データ ビット"},
        {{"COM1", "9600", "99999999999", "NONE", "1", "NONE"}, "データ ビット"},
        {{"COM1", "9600", "8", "NONE", "1", QString::fromUtf8("RTS/CTS\U0001F600")}, "フロー制御"},
        {{QString::fromUtf8("/dev/tty\u00C9"), "9600", "8", "NONE", "1", "NONE"}, "ＣＯＭポート"},
        {{"/dev/tty\nS0", "9600", "8", "NONE", "1", "NONE"}, "ＣＯＭポート"},
        {{"COM1", "9600", "8", "NO\rNE", "1", "NONE"}, "パリティ"},
    };
    for (const auto &c : cases) {
        const TTakenSettings taken = SettingsFromTexts(c.texts);
        // A refusal leaves settings empty and error filled, so callers can test settings alone.
        EXPECT_FALSE(taken.settings) << c.expected;
        EXPECT_TRUE(taken.error.contains(QString::fromUtf8(c.expected))) << taken.error.toStdString();
    }
}

TEST(PortList, ByIdNamesThenUsbAcmAndUartsThenComPorts)
{
    FakeSysfs f;
    // Added out of order, so that the expected order can only come from sorting. ttyS3 gets no
    // sysfs entry, and tty1, ttyAMA0 and console are of kinds the list does not offer.
    for (const char *name : {"ttyUSB10", "ttyUSB2", "ttyUSB1", "ttyACM10", "ttyACM0", "ttyACM2", "ttyS10",
                             "ttyS2", "ttyS1", "ttyS3", "tty1", "ttyAMA0", "console"})
        f.Device(name);
    // These three devices are listed twice, under the by-id name and under the plain one. The
    // by-id names are sorted among themselves: Arduino, FTDI, Prolific.
    f.ById("usb-Prolific_PL2303-if00-port0", "ttyUSB10");
    f.ById("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "ttyUSB2");
    f.ById("usb-Arduino_Uno_7543-if00", "ttyACM0");
    for (const char *uart : {"ttyS10", "ttyS2"})
        f.Serial(uart, true, "4");
    f.Serial("ttyS1", true, "0");

    const QString d = f.Dev() + "/";
    // Numbers sort by value, so ttyUSB2 comes before ttyUSB10, where a plain text sort would put
    // ttyUSB10 first.
    const QStringList expected = {
        d + "serial/by-id/usb-Arduino_Uno_7543-if00",
        d + "serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0",
        d + "serial/by-id/usb-Prolific_PL2303-if00-port0",
        d + "ttyUSB1", d + "ttyUSB2", d + "ttyUSB10",
        d + "ttyACM0", d + "ttyACM2", d + "ttyACM10",
        d + "ttyS2", d + "ttyS10",
    };
    EXPECT_EQ(SerialDevicesPresent(f.Dev(), f.Sys()), expected);

    QList<TPortChoice> devices;
    for (const QString &path : expected)
        devices.append({path, path});
    const QList<TPortChoice> box = PortBoxChoices(devices);
    // The devices passed in stay in front, unchanged and in their order, and COM1 to COM12 follow.
    // With 11 devices that makes 23 rows: COM1 at index 11, COM12 at index 22.
    ASSERT_EQ(box.size(), expected.size() + 12);
    EXPECT_EQ(box.mid(0, expected.size()), devices);
    for (int n = 1; n <= 12; ++n) {
        const QString com = QString("COM%1").arg(n);
        EXPECT_EQ(box.at(expected.size() + n - 1), (TPortChoice{com, com}));
    }
    EXPECT_EQ(PortBoxChoices({}).first().path, "COM1");

    // A missing device folder gives an empty list, not a failure.
    EXPECT_TRUE(SerialDevicesPresent(d + "missing", f.Sys()).isEmpty());
    // Without sysfs nothing is known of any ttyS: none is offered, the USB
    // devices still are.
    const QStringList bare = SerialDevicesPresent(f.Dev(), f.Sys() + "/missing");
    // The last two expected entries are ttyS2 and ttyS10; the nine by-id, ttyUSB and ttyACM
    // entries before them remain.
    EXPECT_EQ(bare, expected.mid(0, expected.size() - 2));
}

TEST(PortList, TtySOnlyWithAUartBehindIt)
{
    // A port is offered when a device stands behind the tty and its type reads as a number other
    // than 0. A missing, empty or non-numeric type counts as no hardware.
    const struct {
        const char *tty;
        bool withDevice;
        const char *type; // null: no type attribute
        bool offered;
    } cases[] = {
        {"ttyS0", true, "4", true},     // 16550A
        {"ttyS1", true, "0", false},    // placeholder of the 8250 driver: PORT_UNKNOWN
        {"ttyS2", true, "19", true},    // another UART type
        {"ttyS3", true, nullptr, false}, // nothing tells its type
        {"ttyS4", true, "none", false},
        {"ttyS5", true, "", false},
        {"ttyS6", false, "4", false},   // no device behind the tty
        {"ttyS7", false, nullptr, false},
    };
    FakeSysfs f;
    QStringList expected;
    for (const auto &c : cases) {
        f.Device(c.tty);
        f.Serial(c.tty, c.withDevice, c.type);
        // The single check and the list made after the loop must agree on which ports are offered.
        EXPECT_EQ(HasUartHardware(c.tty, f.Sys()), c.offered) << c.tty;
        if (c.offered)
            expected.append(f.Dev() + "/" + c.tty);
    }
    f.Device("ttyS8"); // in /dev, unknown to sysfs
    EXPECT_FALSE(HasUartHardware("ttyS8", f.Sys()));
    EXPECT_EQ(SerialDevicesPresent(f.Dev(), f.Sys()), expected);
}

TEST(PortList, UsbDevicesLabelledWithWhatTheyAre)
{
    FakeSysfs f;
    for (const char *name : {"ttyUSB2", "ttyUSB10", "ttyACM0", "ttyS0"})
        f.Device(name);
    f.ById("usb-FTDI_B-if00-port0", "ttyUSB2");
    // With all the texts present the label is the path, " - ", manufacturer, product, then the
    // serial number in brackets. The by-id link to ttyUSB2 gets the same description.
    f.Usb("1-1", "ttyUSB2", {{"idVendor", "0403"}, {"idProduct", "6001"}, {"manufacturer", "FTDI"},
                             {"product", "FT232R USB UART"}, {"serial", "A1B2C3"}});
    // Without texts the label falls back on the two ids, "067b:2303". One text is enough to avoid
    // that: ttyACM0 below has just a product and shows "Uno".
    f.Usb("1-2", "ttyUSB10", {{"idVendor", "067b"}, {"idProduct", "2303"}}); // no texts
    f.Usb("1-3", "ttyACM0", {{"idVendor", "2341"}, {"idProduct", "0043"}, {"product", "Uno"}});
    f.Serial("ttyS0", true, "4");

    const QString d = f.Dev();
    const QList<TPortChoice> expected = {
        {d + "/serial/by-id/usb-FTDI_B-if00-port0",
         d + "/serial/by-id/usb-FTDI_B-if00-port0 - FTDI FT232R USB UART (A1B2C3)"},
        {d + "/ttyUSB2", d + "/ttyUSB2 - FTDI FT232R USB UART (A1B2C3)"},
        {d + "/ttyUSB10", d + "/ttyUSB10 - 067b:2303"},
        {d + "/ttyACM0", d + "/ttyACM0 - Uno"},
        {d + "/ttyS0", d + "/ttyS0"},
    };
    const QList<TPortChoice> got = SerialPortsPresent(d, f.Sys());
    // Fatal, because the loop indexes both lists by the size of got.
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].path.toStdString(), expected[i].path.toStdString());
        EXPECT_EQ(got[i].label.toStdString(), expected[i].label.toStdString());
    }
    EXPECT_TRUE(UsbDescription("ttyUSB2", f.Sys() + "/missing").isEmpty());
    // A UART has no USB device behind it, so its description is empty and its label is the bare
    // path.
    EXPECT_TRUE(UsbDescription("ttyS0", f.Sys()).isEmpty());
}

} // namespace
