#include "common/IniFile.h"
#include "serial/PortList.h"
#include "serial/SerialSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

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

    for (const char *name : {"none", "Even", " ODD", "NONE ", ""})
        EXPECT_FALSE(FindParity(name)) << name;
    for (const char *name : {"1.0", "3", "15", ""})
        EXPECT_FALSE(FindStopBits(name)) << name;
    for (const char *name : {"rts/cts", "RTS/CTS ", "HDX", "XON", ""})
        EXPECT_FALSE(FindFlowControl(name)) << name;
}

TEST(NameTables, FlowControlRowsInTheirOrder)
{
    const auto table = FlowControlTable();
    ASSERT_EQ(table.size(), 6u);
    const TCommFlowCtrls values[] = {cfcDtrDsr, cfcRtsCts, cfcXonXoff, cfcHalfHigh, cfcHalfLow, cfcNone};
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].Value, values[i]) << table[i].Name;
}

TEST(PortTarget, NamesNumbersAndPaths)
{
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
    EXPECT_EQ(ReadSerialSettings(file), TSerialSettings{});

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
    EXPECT_EQ(file.toText(), "[SerialPort]\r\nPort=/dev/ttyUSB0\r\nBaudRate=115200\r\nByteSize=7\r\n"
                             "ParityBit=ODD\r\nStopBit=1.5\r\nFlowControl=NONE\r\n");
    EXPECT_EQ(ReadSerialSettings(file), (TSerialSettings{"/dev/ttyUSB0", 115200, 7, "ODD", "1.5", "NONE"}));
}

TEST(SettingsFromTexts, AcceptsWhatTheFileCanHold)
{
    const TTakenSettings taken = SettingsFromTexts({"COM10", " 19200 ", "7", "even", "1.5", "HDX ON"});
    ASSERT_TRUE(taken.settings) << taken.error.toStdString();
    EXPECT_EQ(*taken.settings, (TSerialSettings{"COM10", 19200, 7, "even", "1.5", "HDX ON"}));
    EXPECT_TRUE(SettingsFromTexts({"/dev/serial/by-id/usb-x", "9600", "8", "NONE", "1", "NONE"}).settings);
}

TEST(SettingsFromTexts, RefusesWithAMessageNamingTheBox)
{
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
        EXPECT_FALSE(taken.settings) << c.expected;
        EXPECT_TRUE(taken.error.contains(QString::fromUtf8(c.expected))) << taken.error.toStdString();
    }
}

// A /dev and a /sys of their own: two USB adapters (one with a by-id
// name), and four ttyS ports of which two have a UART behind them.
class FakeSysfs {
public:
    FakeSysfs()
    {
        EXPECT_TRUE(dev.isValid() && sys.isValid());
        EXPECT_TRUE(QDir(dev.path()).mkpath("serial/by-id"));
        for (const char *name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS2", "ttyS3", "tty1"})
            touch(dev.filePath(name));
        EXPECT_TRUE(QFile::link("../../ttyUSB2", dev.filePath("serial/by-id/usb-FTDI_B-if00-port0")));

        // USB: class/tty/<name>/device leads to the interface; the USB
        // device above it carries idVendor and the texts.
        usb("1-1", "ttyUSB2", {{"idVendor", "0403"}, {"idProduct", "6001"}, {"manufacturer", "FTDI"},
                               {"product", "FT232R USB UART"}, {"serial", "A1B2C3"}});
        usb("1-2", "ttyUSB10", {{"idVendor", "067b"}, {"idProduct", "2303"}}); // no texts
        usb("1-3", "ttyACM0", {{"idVendor", "2341"}, {"idProduct", "0043"}, {"product", "Uno"}});

        mkdir("bus/platform/drivers/serial8250");
        mkdir("bus/pnp/drivers/serial");
        uart("ttyS0", "bus/pnp/drivers/serial", "4");       // real, on PNP
        uart("ttyS1", "bus/platform/drivers/serial8250", "0"); // placeholder
        uart("ttyS2", "bus/platform/drivers/serial8250", "4"); // real 16550A
        uart("ttyS3", nullptr, "4");                          // no driver
    }

    QString Dev() const { return dev.path(); }
    QString Sys() const { return sys.path(); }

private:
    static void touch(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    void write(const QString &rel, const QByteArray &text)
    {
        QFile f(sys.filePath(rel));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
        f.write(text + "\n");
    }
    void mkdir(const QString &rel) { EXPECT_TRUE(QDir(sys.path()).mkpath(rel)); }
    void usb(const QString &port, const QString &tty, const std::vector<std::pair<QString, QByteArray>> &files)
    {
        const QString device = "devices/pci0000:00/usb1/" + port;
        const QString iface = device + "/" + port + ":1.0";
        mkdir(iface + "/" + tty);
        for (const auto &[name, text] : files)
            write(device + "/" + name, text);
        mkdir("class/tty/" + tty);
        EXPECT_TRUE(QFile::link(sys.filePath(iface), sys.filePath("class/tty/" + tty + "/device")));
    }
    void uart(const QString &tty, const char *driver, const QByteArray &type)
    {
        const QString device = "devices/platform/serial8250/" + tty;
        mkdir(device);
        if (driver) {
            EXPECT_TRUE(QFile::link(sys.filePath(driver), sys.filePath(device + "/driver")));
        }
        mkdir("class/tty/" + tty);
        EXPECT_TRUE(QFile::link(sys.filePath(device), sys.filePath("class/tty/" + tty + "/device")));
        write("class/tty/" + tty + "/type", type);
    }

    QTemporaryDir dev, sys;
};

TEST(PortList, OffersComPortsThenTheDevicesPresentWithWhatTheyAre)
{
    FakeSysfs f;
    const QString d = f.Dev();
    const QList<TPortChoice> expected = {
        {d + "/serial/by-id/usb-FTDI_B-if00-port0",
         d + "/serial/by-id/usb-FTDI_B-if00-port0 - FTDI FT232R USB UART (A1B2C3)"},
        {d + "/ttyUSB2", d + "/ttyUSB2 - FTDI FT232R USB UART (A1B2C3)"},
        {d + "/ttyUSB10", d + "/ttyUSB10 - 067b:2303"},
        {d + "/ttyACM0", d + "/ttyACM0 - Uno"},
        {d + "/ttyS0", d + "/ttyS0"},
        {d + "/ttyS2", d + "/ttyS2"},
    };
    const QList<TPortChoice> got = SerialPortsPresent(d, f.Sys());
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].path.toStdString(), expected[i].path.toStdString());
        EXPECT_EQ(got[i].label.toStdString(), expected[i].label.toStdString());
    }

    const QList<TPortChoice> items = PortBoxChoices({{"/dev/ttyUSB0", "USB"}});
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items.first(), (TPortChoice{"COM1", "COM1"}));
    EXPECT_EQ(items.at(11), (TPortChoice{"COM12", "COM12"}));
    EXPECT_EQ(items.last(), (TPortChoice{"/dev/ttyUSB0", "USB"}));

    EXPECT_TRUE(SerialDevicesPresent(d + "/missing", f.Sys()).isEmpty());
    // Without sysfs nothing is known of any ttyS: none is offered, the USB
    // devices are offered by their paths.
    const QStringList bare = SerialDevicesPresent(d, f.Sys() + "/missing");
    EXPECT_FALSE(bare.contains(d + "/ttyS0"));
    EXPECT_TRUE(bare.contains(d + "/ttyUSB2"));
    EXPECT_TRUE(UsbDescription("ttyUSB2", f.Sys() + "/missing").isEmpty());
    EXPECT_TRUE(UsbDescription("ttyS2", f.Sys()).isEmpty());
}

} // namespace
