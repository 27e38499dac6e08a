#include "common/IniFile.h"
#include "serial/PortList.h"
#include "serial/SerialSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(PortList, OffersComPortsThenTheDevicesPresent)
{
    QTemporaryDir dev;
    ASSERT_TRUE(dev.isValid());
    ASSERT_TRUE(QDir(dev.path()).mkpath("serial/by-id"));
    for (const char *name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "tty1"}) {
        QFile f(dev.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link("../../ttyUSB2", dev.filePath("serial/by-id/usb-FTDI_B-if00-port0")));
    ASSERT_TRUE(QFile::link("../../ttyUSB10", dev.filePath("serial/by-id/usb-FTDI_A-if00-port0")));

    const QString root = dev.path();
    const QStringList devices = SerialDevicesPresent(root);
    const QStringList expected = {root + "/serial/by-id/usb-FTDI_A-if00-port0",
                                  root + "/serial/by-id/usb-FTDI_B-if00-port0", root + "/ttyUSB2",
                                  root + "/ttyUSB10", root + "/ttyACM0"};
    EXPECT_EQ(devices.join('\n').toStdString(), expected.join('\n').toStdString());

    const QStringList items = PortBoxItems({"/dev/ttyUSB0"});
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items.first(), "COM1");
    EXPECT_EQ(items.at(11), "COM12");
    EXPECT_EQ(items.last(), "/dev/ttyUSB0");

    EXPECT_TRUE(SerialDevicesPresent(root + "/missing").isEmpty());
}

} // namespace
