#include "tests/serial/FakeSysfs.h"
#include "tests/serial/PortFieldCheck.h"
#include "tests/serial/SerialFrameFixture.h"
#include "tests/support/PtyPair.h"

#include "serial/Setting.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>


#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace {

const QByteArray FirstRunFile = "[SerialPort]\r\nPort=COM1\r\nBaudRate=9600\r\nByteSize=8\r\n"
                                "ParityBit=NONE\r\nStopBit=1\r\nFlowControl=RTS/CTS\r\n";

void setBoxes(TSetSerialFrame &frame, const QStringList &texts)
{
    QComboBox *boxes[] = {frame.ComboBox1, frame.ComboBox2, frame.ComboBox3,
                          frame.ComboBox4, frame.ComboBox5, frame.ComboBox6};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setEditText(texts.at(i));
}

QStringList boxTexts(const TSetSerialFrame &frame)
{
    return {frame.ComboBox1->currentText(), frame.ComboBox2->currentText(), frame.ComboBox3->currentText(),
            frame.ComboBox4->currentText(), frame.ComboBox5->currentText(), frame.ComboBox6->currentText()};
}

TEST_F(SerialFrameTest, FirstRunTakesTheDefaultsAndWritesSerial1AtExit)
{
    auto frame = std::make_unique<TSetSerialFrame>();
    EXPECT_EQ(frame->SettingsFile(), path("Serial1.INI"));
    EXPECT_EQ(frame->Settings(), TSerialSettings{});
    EXPECT_EQ(boxTexts(*frame), QStringList({"COM1", "9600", "8", "NONE", "1", "RTS/CTS"}));
    EXPECT_EQ(frame->ComboBox2->currentIndex(), 5);
    EXPECT_EQ(frame->ComboBox4->currentIndex(), 2);
    EXPECT_EQ(frame->CommX1->PortNo(), 1);
    EXPECT_TRUE(frame->CommX1->DevicePath().isEmpty());
    EXPECT_EQ(frame->CommX1->BitRate(), 9600);
    EXPECT_EQ(frame->CommX1->CharSize(), 8);
    EXPECT_EQ(frame->CommX1->ParityBit(), cpbNone);
    EXPECT_EQ(frame->CommX1->StopBit(), csb1);
    EXPECT_EQ(frame->CommX1->FlowCtrl(), cfcRtsCts);
    EXPECT_FALSE(frame->PortOpen());
    EXPECT_FALSE(QFileInfo::exists(path("Serial1.INI"))) << "written before exit";

    frame.reset();
    EXPECT_EQ(readFile("Serial1.INI"), FirstRunFile);
    EXPECT_FALSE(QFileInfo::exists(path("Serial0.INI")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SerialFrameTest, Serial0IsPreferredAndSerial1LeftAlone)
{
    const QByteArray serial1 = settingsText("COM2");
    writeFile("Serial1.INI", serial1);
    writeFile("Serial0.INI", "; kept\r\n" + settingsText("COM5", "BaudRate=4800\r\n"));
    auto frame = std::make_unique<TSetSerialFrame>();
    EXPECT_EQ(frame->SettingsFile(), path("Serial0.INI"));
    EXPECT_EQ(frame->CommX1->PortNo(), 5);
    EXPECT_EQ(frame->CommX1->BitRate(), 4800);

    frame->ComboBox2->setEditText("2400");
    EXPECT_TRUE(frame->Button1Click());
    frame.reset();
    EXPECT_EQ(readFile("Serial1.INI"), serial1);
    EXPECT_EQ(readFile("Serial0.INI"), "; kept\r\n[SerialPort]\r\nPort=COM5\r\nBaudRate=2400\r\nByteSize=8\r\n"
                                       "ParityBit=NONE\r\nStopBit=1\r\nFlowControl=RTS/CTS\r\n");
}

// A settings file that could not be read at start is not written over with
// the defaults that stood in for it, even once it reads again.
TEST_F(SerialFrameTest, UnreadableSettingsFileIsNotOverwrittenAtExit)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("Serial0.INI")); // exists, cannot be read as a file
    auto frame = std::make_unique<TSetSerialFrame>();
    EXPECT_EQ(frame->SettingsFile(), path("Serial0.INI"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains("Serial0.INI"));
    ASSERT_TRUE(QDir(folder.path()).rmdir("Serial0.INI"));
    const QByteArray users = settingsText("COM7");
    writeFile("Serial0.INI", users);
    frame.reset();
    EXPECT_EQ(readFile("Serial0.INI"), users);
}

TEST_F(SerialFrameTest, StoredSettingsAreShownAndApplied)
{
    writeFile("Serial1.INI", settingsText("COM10", "BaudRate=19200\r\nByteSize=7\r\nParityBit=EVEN\r\n"
                                                   "StopBit=2\r\nFlowControl=XON/XOFF\r\n"));
    TSetSerialFrame frame;
    EXPECT_EQ(frame.SettingsFile(), path("Serial1.INI"));
    EXPECT_EQ(frame.CommX1->PortNo(), 10);
    EXPECT_EQ(frame.CommX1->BitRate(), 19200);
    EXPECT_EQ(frame.CommX1->CharSize(), 7);
    EXPECT_EQ(frame.CommX1->ParityBit(), cpbEven);
    EXPECT_EQ(frame.CommX1->StopBit(), csb2);
    EXPECT_EQ(frame.CommX1->FlowCtrl(), cfcXonXoff);
    EXPECT_EQ(boxTexts(frame), QStringList({"COM10", "19200", "7", "EVEN", "2", "XON/XOFF"}));
    EXPECT_EQ(frame.ComboBox1->currentIndex(), 9);
    EXPECT_EQ(frame.ComboBox6->currentIndex(), 2);
}

TEST_F(SerialFrameTest, DevicePathsAndBackToComPorts)
{
    writeFile("Serial1.INI", settingsText("/dev/qtx-test-absent0"));
    TSetSerialFrame frame;
    EXPECT_EQ(frame.CommX1->DevicePath(), "/dev/qtx-test-absent0");
    EXPECT_EQ(frame.ComboBox1->currentText(), "/dev/qtx-test-absent0");
    EXPECT_EQ(frame.ComboBox1->currentIndex(), -1);

    frame.ComboBox1->setEditText("COM3");
    ASSERT_TRUE(frame.Button1Click());
    EXPECT_EQ(frame.CommX1->PortNo(), 3);
    EXPECT_TRUE(frame.CommX1->DevicePath().isEmpty());
    EXPECT_EQ(frame.CommX1->PortDisplayName(), "COM3");
}

TEST_F(SerialFrameTest, NamesWithoutARowLeaveTheComponentAsItWas)
{
    writeFile("Serial1.INI", settingsText("COM1", "ParityBit=ODD\r\nStopBit=1.5\r\nFlowControl=HDX ON\r\n"));
    TSetSerialFrame frame;
    ASSERT_EQ(frame.CommX1->ParityBit(), cpbOdd);
    ASSERT_EQ(frame.CommX1->StopBit(), csb1p5);
    ASSERT_EQ(frame.CommX1->FlowCtrl(), cfcHalfHigh);

    setBoxes(frame, {"COM1", "9600", "8", "odd", "3", "HALF"});
    ASSERT_TRUE(frame.Button1Click());
    EXPECT_EQ(frame.Settings().ParityBit, "odd");
    EXPECT_EQ(frame.CommX1->ParityBit(), cpbOdd);
    EXPECT_EQ(frame.CommX1->StopBit(), csb1p5);
    EXPECT_EQ(frame.CommX1->FlowCtrl(), cfcHalfHigh);

    // Cancel: "odd" selects its item ignoring case; "3" and "HALF" match none.
    frame.Button2Click();
    EXPECT_EQ(frame.ComboBox4->currentIndex(), 1);
    EXPECT_EQ(frame.ComboBox5->currentIndex(), -1);
    EXPECT_EQ(frame.ComboBox5->currentText(), "3");
    EXPECT_EQ(frame.ComboBox6->currentText(), "HALF");
}

TEST_F(SerialFrameTest, ApplyRefusesBadBoxesAndChangesNothing)
{
    const QByteArray stored = settingsText("COM4");
    const QStringList cases[] = {
        {"USB", "9600", "8", "NONE", "1", "NONE"},
        {"COM4 ", "9600", "8", "NONE", "1", "NONE"},
        {"COM4", "96OO", "8", "NONE", "1", "NONE"},
        {"COM4", "9600", "", "NONE", "1", "NONE"},
        {"COM4", "9600", "8", QString::fromUtf8("N\u00D8NE"), "1", "NONE"},
    };
    for (const QStringList &texts : cases) {
        writeFile("Serial1.INI", stored);
        messages.clear();
        TSetSerialFrame frame;
        const TSerialSettings before = frame.Settings();
        setBoxes(frame, texts);
        EXPECT_FALSE(frame.Button1Click()) << texts.join('|').toStdString();
        EXPECT_EQ(messages.size(), 1) << texts.join('|').toStdString();
        EXPECT_EQ(frame.Settings(), before);
        EXPECT_EQ(frame.CommX1->PortNo(), 4);
        EXPECT_EQ(readFile("Serial1.INI"), stored);
        EXPECT_EQ(boxTexts(frame), texts) << "typed text lost";
    }
}

TEST_F(SerialFrameTest, StoredBadPortNameKeepsTheOtherSettings)
{
    const QByteArray stored = settingsText("USB", "BaudRate=19200\r\nByteSize=7\r\nParityBit=EVEN\r\n"
                                                  "StopBit=2\r\nFlowControl=NONE\r\n");
    writeFile("Serial1.INI", stored);
    auto frame = std::make_unique<TSetSerialFrame>();
    EXPECT_EQ(frame->CommX1->PortNo(), 1);
    EXPECT_EQ(frame->CommX1->BitRate(), 19200);
    EXPECT_EQ(frame->CommX1->CharSize(), 7);
    EXPECT_EQ(frame->CommX1->ParityBit(), cpbEven);
    EXPECT_EQ(frame->CommX1->FlowCtrl(), cfcNone);
    EXPECT_EQ(frame->ComboBox1->currentText(), "USB");

    EXPECT_FALSE(frame->OpenPort());
    EXPECT_FALSE(frame->PortOpen());
    EXPECT_EQ(frame->CommX1->Handle(), TSetSerialFrame::ClosedHandle);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("\"USB\"")) << messages[0].toStdString();

    frame.reset();
    EXPECT_EQ(readFile("Serial1.INI"), stored);
}

TEST_F(SerialFrameTest, OpenFailureShowsTheErrorWithThePort)
{
    const struct {
        QByteArray port;
        QString suffix;
    } cases[] = {
        {"COM99", " COM99"},
        {"/dev/qtx-test-absent1", " /dev/qtx-test-absent1"},
    };
    for (const auto &c : cases) {
        writeFile("Serial1.INI", settingsText(c.port));
        messages.clear();
        sleeps.clear();
        TSetSerialFrame frame;
        EXPECT_FALSE(frame.OpenPort());
        EXPECT_FALSE(frame.PortOpen());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ポートをオープンできませんでした") + c.suffix))
            << messages[0].toStdString();
        EXPECT_TRUE(sleeps.empty()) << "a failed open does not wait";
    }
}

TEST_F(SerialFrameTest, ApplyWhileClosedOnlyStoresAndApplies)
{
    TSetSerialFrame frame;
    setBoxes(frame, {"COM2", "38400", "7", "EVEN", "2", "NONE"});
    ASSERT_TRUE(frame.Button1Click());
    EXPECT_TRUE(sleeps.empty());
    EXPECT_FALSE(frame.PortOpen());
    EXPECT_EQ(frame.CommX1->PortNo(), 2);
    EXPECT_EQ(frame.CommX1->BitRate(), 38400);
    EXPECT_EQ(readFile("Serial1.INI"), settingsText("COM2", "BaudRate=38400\r\nByteSize=7\r\nParityBit=EVEN\r\n"
                                                            "StopBit=2\r\nFlowControl=NONE\r\n"));
}

TEST_F(SerialFrameTest, ApplyWhileOpenClosesWaitsAndReopens)
{
    qtxtest::PtyPair pty; // the frame opens the slave by its path
    ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
    writeFile("Serial1.INI", settingsText(QFile::encodeName(pty.Path())));
    TSetSerialFrame frame;
    ASSERT_TRUE(frame.OpenPort()) << messages.join('\n').toStdString();
    EXPECT_EQ(sleeps, std::vector<int>{TSetSerialFrame::OpenSettleMs});

    frame.ComboBox2->setEditText("19200");
    ASSERT_TRUE(frame.Button1Click());
    EXPECT_EQ(sleeps, (std::vector<int>{TSetSerialFrame::OpenSettleMs, TSetSerialFrame::ReopenDelayMs,
                                        TSetSerialFrame::OpenSettleMs}));
    EXPECT_TRUE(frame.PortOpen());
    EXPECT_NE(frame.CommX1->Handle(), TSetSerialFrame::ClosedHandle);
    EXPECT_EQ(frame.CommX1->BitRate(), 19200);
    EXPECT_TRUE(readFile("Serial1.INI").contains("BaudRate=19200\r\n"));

    frame.ClosePort();
    EXPECT_FALSE(frame.PortOpen());
    EXPECT_EQ(frame.CommX1->Handle(), TSetSerialFrame::ClosedHandle);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SerialFrameTest, ClosePortOnAClosedPortClearsPortOpenAndTimer1DisarmsItself)
{
    TSetSerialFrame frame;
    EXPECT_FALSE(frame.Timer1->isActive());
    EXPECT_EQ(frame.Timer1->interval(), TSetSerialFrame::CloseWaitMs);
    frame.ClosePort();
    EXPECT_FALSE(frame.PortOpen());
    EXPECT_TRUE(frame.Timer1->isActive());
    frame.Timer1Timer();
    EXPECT_FALSE(frame.Timer1->isActive());
}

// Every item a box offers is a setting that takes: chosen and applied, it
// reaches the component (an item that named no table row would leave the
// component as it was without a word).
TEST_F(SerialFrameTest, EveryOfferedItemApplies)
{
    TSetSerialFrame frame;
    const auto choose = [&](QComboBox *box, int i) {
        box->setCurrentIndex(i);
        ASSERT_TRUE(frame.Button1Click()) << box->itemText(i).toStdString();
    };
    for (int i = 0; i < 12; ++i) {
        choose(frame.ComboBox1, i);
        EXPECT_EQ(frame.CommX1->PortNo(), i + 1);
    }
    for (int i = 0; i < frame.ComboBox2->count(); ++i) {
        choose(frame.ComboBox2, i);
        EXPECT_EQ(frame.CommX1->BitRate(), frame.ComboBox2->itemText(i).toInt());
    }
    for (int i = 0; i < frame.ComboBox3->count(); ++i) {
        choose(frame.ComboBox3, i);
        EXPECT_EQ(frame.CommX1->CharSize(), frame.ComboBox3->itemText(i).toInt());
    }
    const std::pair<QComboBox *, std::function<int()>> named[] = {
        {frame.ComboBox4, [&] { return int(frame.CommX1->ParityBit()); }},
        {frame.ComboBox5, [&] { return int(frame.CommX1->StopBit()); }},
        {frame.ComboBox6, [&] { return int(frame.CommX1->FlowCtrl()); }},
    };
    for (const auto &[box, value] : named) {
        std::set<int> seen;
        for (int i = 0; i < box->count(); ++i) {
            choose(box, i);
            seen.insert(value());
        }
        EXPECT_EQ(int(seen.size()), box->count()) << "two items apply the same value";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Every control lies inside the bevel, and the bevel inside the frame, so
// nothing is cut off at the design size.
TEST_F(SerialFrameTest, ControlsLieInsideTheBevel)
{
    TSetSerialFrame frame;
    const QRect inside = frame.Bevel1->geometry();
    EXPECT_TRUE(frame.rect().contains(inside));
    for (QWidget *w : frame.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w == frame.Bevel1)
            continue;
        EXPECT_TRUE(inside.contains(w->geometry())) << w->metaObject()->className();
    }
}

// The port box shows what a user recognises and stores the path behind it.
TEST_F(SerialFrameTest, PortBoxShowsLabelsAndStoresPaths)
{
    FakeSysfs f;
    f.Device("ttyUSB0");
    f.Usb("1-1", "ttyUSB0", {{"idVendor", "0403"}, {"manufacturer", "FTDI"}, {"product", "FT232R"}});
    const QString tty = f.Dev() + "/ttyUSB0";
    TSetSerialFrame::SetPortRoots(f.Dev(), f.Sys());

    auto frame = std::make_unique<TSetSerialFrame>();
    const int index = frame->ComboBox1->findData(tty);
    ASSERT_EQ(index, 0); // the devices present come before the COM ports
    EXPECT_EQ(frame->ComboBox1->itemText(index), tty + " - FTDI FT232R");
    EXPECT_EQ(frame->ComboBox1->findText("COM1"), 1);
    frame->ComboBox1->setCurrentIndex(index);
    ASSERT_TRUE(frame->Button1Click());
    EXPECT_EQ(frame->CommX1->DevicePath(), tty);
    EXPECT_TRUE(readFile("Serial1.INI").contains("Port=" + tty.toLocal8Bit() + "\r\n"));
    // The label typed by hand stands for its path too.
    frame->ComboBox1->setEditText(tty + " - FTDI FT232R");
    EXPECT_EQ(frame->PortText(), tty);
    frame->RefreshPortList();
    EXPECT_EQ(frame->ComboBox1->currentIndex(), index);

    frame.reset(); // written at exit, read at the next start
    TSetSerialFrame again;
    EXPECT_EQ(again.ComboBox1->currentIndex(), index);
    EXPECT_EQ(again.CommX1->DevicePath(), tty);
}

// In the settings window's own font, short port names show whole and long
// ones elided in the middle with the whole name as tooltip.
TEST_F(SerialFrameTest, PortFieldShowsNamesWholeOrElidedInTheMiddle)
{
    TSettingForm form;
    form.show();
    QComboBox *box = form.TSetSerialFrame1->ComboBox1;
    const auto *field = dynamic_cast<const TPortField *>(box->lineEdit());
    ASSERT_TRUE(field);
    const struct {
        const char *text;
        bool whole;
    } cases[] = {
        {"COM12", true},
        {"/dev/ttyUSB0", true},
        {"/dev/ttyACM10", true},
        {"/dev/pts/12", true},
        {"/run/user/1000/qtx57-sim-1000", false},
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0", false},
        {"/dev/ttyUSB0 - FTDI FT232R USB UART (A1B2C3D4)", false},
    };
    for (const auto &c : cases) {
        box->setEditText(c.text);
        EXPECT_FALSE(field->Editing());
        EXPECT_TRUE(ShownReadably(*field)) << c.text;
        EXPECT_EQ(field->DisplayedText() == c.text, c.whole) << c.text;
    }
}

TEST_F(SerialFrameTest, WindowCancelRestoresAndHides)
{
    writeFile("Serial1.INI", settingsText("COM3"));
    TSettingForm form;
    form.show();
    TSetSerialFrame &frame = *form.TSetSerialFrame1;
    setBoxes(frame, {"COM7", "300", "5", "ODD", "2", "XON/XOFF"});
    frame.Button2->click();
    EXPECT_EQ(boxTexts(frame), QStringList({"COM3", "9600", "8", "NONE", "1", "NONE"}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(frame.CommX1->PortNo(), 3);
}

TEST_F(SerialFrameTest, WindowApplyHidesOnlyWhenAccepted)
{
    TSettingForm form;
    form.show();
    TSetSerialFrame &frame = *form.TSetSerialFrame1;
    frame.ComboBox2->setEditText("fast");
    frame.Button1->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("Serial1.INI")));

    frame.ComboBox2->setEditText("4800");
    frame.Button1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(frame.CommX1->BitRate(), 4800);
    EXPECT_TRUE(readFile("Serial1.INI").contains("BaudRate=4800\r\n"));
}

TEST_F(SerialFrameTest, WindowHoldsTheFrameAndIsCentredOnItsOwner)
{
    QWidget owner;
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    TSettingForm form(&owner);
    EXPECT_TRUE(form.isWindow());
    // The frame fits the window's client area, and its controls take the
    // window's font.
    EXPECT_TRUE(form.rect().contains(form.TSetSerialFrame1->geometry()));
    EXPECT_EQ(form.TSetSerialFrame1->Label14->font(), form.font());
    EXPECT_EQ(form.TSetSerialFrame1->ComboBox1->font(), form.font());
    EXPECT_TRUE(form.PendingLine().isEmpty());

    form.show();
    const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// An owner at the top-left corner: centred, the window would stick out above
// the screen; it opens wholly on the owner's screen instead.
TEST_F(SerialFrameTest, WindowOpensWhollyOnTheOwnersScreen)
{
    QWidget owner;
    owner.setGeometry(0, 0, 794, 162);
    owner.show();
    TSettingForm form(&owner);
    form.show();
    const QRect area = owner.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(form.frameGeometry())) << form.frameGeometry().y();
    EXPECT_EQ(form.frameGeometry().top(), area.top());
    // Across, it stays centred on the owner.
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - owner.frameGeometry().center().x()), 1);
}

} // namespace
