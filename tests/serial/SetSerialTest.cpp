// SPDX-License-Identifier: GPL-3.0-or-later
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

// Runs the serial settings from the file through the line and the settings window to the port
// component, and back to the file. A settings file has to be in the folder before makeLine(),
// which reads it. Apply carries the box texts to the line's settings and the component; the file
// is written on another thread, so tests call WaitForWrites() or end the line before reading it.
// Messages meant for the user collect in the fixture's messages, and an empty list means nothing
// was said. Tests that open a port use a pty and wait on the event loop for the outcome.
const QByteArray FirstRunFile = "[SerialPort]\r\nPort=COM1\r\nBaudRate=9600\r\nByteSize=8\r\n"
                                "ParityBit=NONE\r\nStopBit=1\r\nFlowControl=RTS/CTS\r\n";

// Fills the boxes in the order port, rate, data bits, parity, stop bits, flow control. setEditText
// types a text without choosing an item, so texts that no box offers can be tried too. The list
// must hold six texts, as at() requires a valid index.
void setBoxes(TSetSerialFrame &frame, const QStringList &texts)
{
    QComboBox *boxes[] = {frame.ComboBox1, frame.ComboBox2, frame.ComboBox3,
                          frame.ComboBox4, frame.ComboBox5, frame.ComboBox6};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setEditText(texts.at(i));
}

// Reads the boxes back in the order setBoxes fills them, so that the two lists can be compared
// directly.
QStringList boxTexts(const TSetSerialFrame &frame)
{
    return {frame.ComboBox1->currentText(), frame.ComboBox2->currentText(), frame.ComboBox3->currentText(),
            frame.ComboBox4->currentText(), frame.ComboBox5->currentText(), frame.ComboBox6->currentText()};
}

TEST_F(SerialFrameTest, FirstRunTakesTheDefaultsAndWritesSerial1AtExit)
{
    LineAndWindow w(makeLine());
    // With neither file in the folder the line settles on Serial1.INI and goes on with the
    // defaults.
    EXPECT_EQ(w.line->SettingsFile(), path("Serial1.INI"));
    EXPECT_EQ(w.line->Settings(), TSerialSettings{});
    EXPECT_EQ(boxTexts(w.frame()), QStringList({"COM1", "9600", "8", "NONE", "1", "RTS/CTS"}));
    // The texts have also selected their items: 9600 is at index 5 and NONE at index 2. A text
    // that matched no item would leave the index at -1.
    EXPECT_EQ(w.frame().ComboBox2->currentIndex(), 5);
    EXPECT_EQ(w.frame().ComboBox4->currentIndex(), 2);
    // COM1 is held as port number 1, with the device path empty; a port given by path fills
    // DevicePath() instead.
    EXPECT_EQ(w.comm().PortNo(), 1);
    EXPECT_TRUE(w.comm().DevicePath().isEmpty());
    EXPECT_EQ(w.comm().BitRate(), 9600);
    EXPECT_EQ(w.comm().CharSize(), 8);
    EXPECT_EQ(w.comm().ParityBit(), cpbNone);
    EXPECT_EQ(w.comm().StopBit(), csb1);
    EXPECT_EQ(w.comm().FlowCtrl(), cfcRtsCts);
    EXPECT_FALSE(w.line->IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path("Serial1.INI"))) << "written before exit";

    EXPECT_TRUE(w.Exit().ok);
    EXPECT_EQ(readFile("Serial1.INI"), FirstRunFile);
    EXPECT_FALSE(QFileInfo::exists(path("Serial0.INI")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SerialFrameTest, Serial0IsPreferredAndSerial1LeftAlone)
{
    // Kept to compare byte for byte at the end: with both files present this one must not be
    // written.
    const QByteArray serial1 = settingsText("COM2");
    writeFile("Serial1.INI", serial1);
    // The file holds a comment line and a rate, but none of the four keys after it. The comment
    // has to survive the rewrite, and the missing keys are written out with their defaults, such
    // as FlowControl=RTS/CTS.
    writeFile("Serial0.INI", "; kept\r\n" + settingsText("COM5", "BaudRate=4800\r\n"));
    LineAndWindow w(makeLine());
    EXPECT_EQ(w.line->SettingsFile(), path("Serial0.INI"));
    EXPECT_EQ(w.comm().PortNo(), 5);
    EXPECT_EQ(w.comm().BitRate(), 4800);

    w.frame().ComboBox2->setEditText("2400");
    EXPECT_TRUE(w.Apply());
    EXPECT_TRUE(w.Exit().ok);
    EXPECT_EQ(readFile("Serial1.INI"), serial1);
    EXPECT_EQ(readFile("Serial0.INI"), "; kept\r\n[SerialPort]\r\nPort=COM5\r\nBaudRate=2400\r\nByteSize=8\r\n"
                                       "ParityBit=NONE\r\nStopBit=1\r\nFlowControl=RTS/CTS\r\n");
}

// A settings file that could not be read at start is not written over with
// the defaults that stood in for it, even once it reads again.
TEST_F(SerialFrameTest, UnreadableSettingsFileIsNotOverwrittenAtExit)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("Serial0.INI")); // exists, cannot be read as a file
    std::unique_ptr<TSerialLine> line = makeLine();
    EXPECT_EQ(line->SettingsFile(), path("Serial0.INI"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains("Serial0.INI"));
    // The folder gives way to a good file after the line has started, so a write at exit would now
    // succeed. The line has to remember that its settings never came from this file.
    ASSERT_TRUE(QDir(folder.path()).rmdir("Serial0.INI"));
    const QByteArray users = settingsText("COM7");
    writeFile("Serial0.INI", users);
    // Leaving the file alone counts as success, not as a failed write.
    EXPECT_TRUE(line->SaveAtExit().ok);
    EXPECT_EQ(readFile("Serial0.INI"), users);
}

// The exit's write says why it failed and shows nothing.
TEST_F(SerialFrameTest, SettingsFileThatCannotBeWrittenAtExitIsReturned)
{
    writeFile("Serial0.INI", settingsText("COM2"));
    // The line is made while the file still reads well; otherwise it would skip the write at exit
    // and there would be no failure to return.
    std::unique_ptr<TSerialLine> line = makeLine();
    ASSERT_TRUE(QFile::remove(path("Serial0.INI")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("Serial0.INI")); // the write finds a folder in its place
    const FileResult written = line->SaveAtExit();
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.message.contains("Serial0.INI")) << written.message.toStdString();
    // The reason goes to the caller in the result, so the line itself must not report it as well.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SerialFrameTest, StoredSettingsAreShownAndApplied)
{
    // None of these six values is the default, so a setting that failed to reach the component
    // would show.
    writeFile("Serial1.INI", settingsText("COM10", "BaudRate=19200\r\nByteSize=7\r\nParityBit=EVEN\r\n"
                                                   "StopBit=2\r\nFlowControl=XON/XOFF\r\n"));
    LineAndWindow w(makeLine());
    EXPECT_EQ(w.line->SettingsFile(), path("Serial1.INI"));
    EXPECT_EQ(w.comm().PortNo(), 10);
    EXPECT_EQ(w.comm().BitRate(), 19200);
    EXPECT_EQ(w.comm().CharSize(), 7);
    EXPECT_EQ(w.comm().ParityBit(), cpbEven);
    EXPECT_EQ(w.comm().StopBit(), csb2);
    EXPECT_EQ(w.comm().FlowCtrl(), cfcXonXoff);
    EXPECT_EQ(boxTexts(w.frame()), QStringList({"COM10", "19200", "7", "EVEN", "2", "XON/XOFF"}));
    // COM10 is the tenth COM entry, hence index 9. This holds while no devices are listed ahead of
    // the COM ports.
    EXPECT_EQ(w.frame().ComboBox1->currentIndex(), 9);
    EXPECT_EQ(w.frame().ComboBox6->currentIndex(), 2);
}

TEST_F(SerialFrameTest, DevicePathsAndBackToComPorts)
{
    // The path names no device. That is no obstacle here, as loading and applying settings does
    // not open the port.
    writeFile("Serial1.INI", settingsText("/dev/qtx-test-absent0"));
    LineAndWindow w(makeLine());
    EXPECT_EQ(w.comm().DevicePath(), "/dev/qtx-test-absent0");
    EXPECT_EQ(w.frame().ComboBox1->currentText(), "/dev/qtx-test-absent0");
    // No item matches the path, so nothing is selected, yet the box still shows the text.
    EXPECT_EQ(w.frame().ComboBox1->currentIndex(), -1);

    w.frame().ComboBox1->setEditText("COM3");
    ASSERT_TRUE(w.Apply());
    EXPECT_EQ(w.comm().PortNo(), 3);
    // The old path has to be cleared along with setting the number, or the component would hold
    // two ports at once.
    EXPECT_TRUE(w.comm().DevicePath().isEmpty());
    EXPECT_EQ(w.comm().PortDisplayName(), "COM3");
}

TEST_F(SerialFrameTest, NamesWithoutARowLeaveTheComponentAsItWas)
{
    // Odd parity, 1.5 stop bits and HDX ON differ from the defaults, so "left as it was" can be
    // told from "set back to the default" further down.
    writeFile("Serial1.INI", settingsText("COM1", "ParityBit=ODD\r\nStopBit=1.5\r\nFlowControl=HDX ON\r\n"));
    LineAndWindow w(makeLine());
    ASSERT_EQ(w.comm().ParityBit(), cpbOdd);
    ASSERT_EQ(w.comm().StopBit(), csb1p5);
    ASSERT_EQ(w.comm().FlowCtrl(), cfcHalfHigh);

    // None of the last three texts names a table row; "odd" fails on its case. Apply still accepts
    // and stores them, while the component keeps its earlier values.
    setBoxes(w.frame(), {"COM1", "9600", "8", "odd", "3", "HALF"});
    ASSERT_TRUE(w.Apply());
    EXPECT_EQ(w.line->Settings().ParityBit, "odd");
    EXPECT_EQ(w.comm().ParityBit(), cpbOdd);
    EXPECT_EQ(w.comm().StopBit(), csb1p5);
    EXPECT_EQ(w.comm().FlowCtrl(), cfcHalfHigh);

    // Cancel: "odd" selects its item ignoring case; "3" and "HALF" match none.
    w.form->TSetSerialFrame1Button2Click();
    EXPECT_EQ(w.frame().ComboBox4->currentIndex(), 1);
    EXPECT_EQ(w.frame().ComboBox5->currentIndex(), -1);
    EXPECT_EQ(w.frame().ComboBox5->currentText(), "3");
    EXPECT_EQ(w.frame().ComboBox6->currentText(), "HALF");
}

TEST_F(SerialFrameTest, ApplyRefusesBadBoxesAndChangesNothing)
{
    const QByteArray stored = settingsText("COM4");
    // One box is wrong in each row: an unknown port, a trailing blank, the letter O in place of
    // zeros, an empty number, and a letter the check refuses.
    const QStringList cases[] = {
        {"USB", "9600", "8", "NONE", "1", "NONE"},
        {"COM4 ", "9600", "8", "NONE", "1", "NONE"},
        {"COM4", "96OO", "8", "NONE", "1", "NONE"},
        {"COM4", "9600", "", "NONE", "1", "NONE"},
        {"COM4", "9600", "8", QString::fromUtf8("N\u00D8NE"), "1", "NONE"},
    };
    for (const QStringList &texts : cases) {
        // File and messages are set afresh in each round, so the count of one message belongs to
        // this row alone.
        writeFile("Serial1.INI", stored);
        messages.clear();
        LineAndWindow w(makeLine());
        const TSerialSettings before = w.line->Settings();
        setBoxes(w.frame(), texts);
        EXPECT_FALSE(w.Apply()) << texts.join('|').toStdString();
        // A refusal gives one message and touches neither settings, component nor file. The boxes
        // keep what was typed, so the user can correct it.
        EXPECT_EQ(messages.size(), 1) << texts.join('|').toStdString();
        EXPECT_EQ(w.line->Settings(), before);
        EXPECT_EQ(w.comm().PortNo(), 4);
        EXPECT_EQ(readFile("Serial1.INI"), stored);
        EXPECT_EQ(boxTexts(w.frame()), texts) << "typed text lost";
    }
}

TEST_F(SerialFrameTest, StoredBadPortNameKeepsTheOtherSettings)
{
    // A port name that cannot be used must not take the rest down with it: the other values differ
    // from the defaults to show that they were applied.
    const QByteArray stored = settingsText("USB", "BaudRate=19200\r\nByteSize=7\r\nParityBit=EVEN\r\n"
                                                  "StopBit=2\r\nFlowControl=NONE\r\n");
    writeFile("Serial1.INI", stored);
    LineAndWindow w(makeLine());
    // "USB" gives no port, so the component stays at its port 1, while the box goes on showing the
    // stored name.
    EXPECT_EQ(w.comm().PortNo(), 1);
    EXPECT_EQ(w.comm().BitRate(), 19200);
    EXPECT_EQ(w.comm().CharSize(), 7);
    EXPECT_EQ(w.comm().ParityBit(), cpbEven);
    EXPECT_EQ(w.comm().FlowCtrl(), cfcNone);
    EXPECT_EQ(w.frame().ComboBox1->currentText(), "USB");

    std::optional<TReceiverPort::TConnectResult> result;
    QObject::connect(w.line.get(), &TReceiverPort::ConnectFinished, [&](auto r) { result = r; });
    w.line->Connect();
    // The outcome comes through ConnectFinished, so the event loop is run until it has arrived,
    // even for a connect that cannot succeed.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, TReceiverPort::TConnectResult::NotReady);
    EXPECT_FALSE(w.line->IsOpen());
    EXPECT_EQ(w.comm().Handle(), TSerialLine::ClosedHandle);
    // One message covers loading and connecting together.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("\"USB\"")) << messages[0].toStdString();

    EXPECT_TRUE(w.Exit().ok);
    // The unusable name goes back to the file as it was read, not replaced by the port 1 the
    // component holds.
    EXPECT_EQ(readFile("Serial1.INI"), stored);
}

TEST_F(SerialFrameTest, OpenFailureIsReportedWithThePort)
{
    // The suffix starts with the blank that parts the message from the port, and the port appears
    // as it was written in the settings.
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
        std::unique_ptr<TSerialLine> line = makeLine();
        std::optional<TReceiverPort::TConnectResult> result;
        QObject::connect(line.get(), &TReceiverPort::ConnectFinished, [&](auto r) { result = r; });
        line->Connect();
        // Checked before the event loop runs: the message is given inside Connect(), while the
        // outcome is waited for below.
        ASSERT_EQ(messages.size(), 1) << "said when the open fails";
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ポートをオープンできませんでした") + c.suffix))
            << messages[0].toStdString();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, TReceiverPort::TConnectResult::NotReady);
        EXPECT_FALSE(line->IsOpen());
    }
}

TEST_F(SerialFrameTest, ApplyWhileClosedOnlyStoresAndApplies)
{
    LineAndWindow w(makeLine());
    // Counts the signal so that a second, unwanted one would show as well as a missing one.
    int applied = 0;
    QObject::connect(w.line.get(), &TReceiverPort::SettingsApplied, [&] { ++applied; });
    setBoxes(w.frame(), {"COM2", "38400", "7", "EVEN", "2", "NONE"});
    ASSERT_TRUE(w.Apply());
    EXPECT_EQ(applied, 1); // nothing to wait for
    EXPECT_FALSE(w.line->Busy());
    EXPECT_FALSE(w.line->IsOpen());
    EXPECT_EQ(w.comm().PortNo(), 2);
    EXPECT_EQ(w.comm().BitRate(), 38400);
    w.line->WaitForWrites(); // the file is written off this thread
    EXPECT_EQ(readFile("Serial1.INI"), settingsText("COM2", "BaudRate=38400\r\nByteSize=7\r\nParityBit=EVEN\r\n"
                                                            "StopBit=2\r\nFlowControl=NONE\r\n"));
}

// The file is written off the GUI thread; a write that fails is still told,
// once it is over, with the file and the reason, while the settings are in
// force and SettingsApplied has come.
TEST_F(SerialFrameTest, AnApplyWhoseFileCannotBeWrittenSaysSoOnceTheWriteIsOver)
{
    // spoil runs after the line has read the file, so the load succeeds and the later write is
    // what fails.
    struct Case {
        const char *name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"made read-only", [this] {
             ASSERT_TRUE(QFile::setPermissions(path("Serial0.INI"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
         }},
        {"a folder in its place", [this] {
             ASSERT_TRUE(QFile::remove(path("Serial0.INI")));
             ASSERT_TRUE(QDir(folder.path()).mkdir("Serial0.INI"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the round before, whichever way it spoiled the path: write permission first, then
        // the file or the folder goes. Calls that do not fit what is there just return false, so
        // their results are ignored.
        QFile::setPermissions(path("Serial0.INI"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(path("Serial0.INI"));
        QDir(folder.path()).rmdir("Serial0.INI");
        writeFile("Serial0.INI", settingsText("COM3"));
        messages.clear();
        LineAndWindow w(makeLine());
        // An ASSERT inside the lambda leaves just the lambda. This wrapper stops the test itself
        // if the path could not be spoiled.
        ASSERT_NO_FATAL_FAILURE(c.spoil());
        int applied = 0;
        QObject::connect(w.line.get(), &TReceiverPort::SettingsApplied, [&] { ++applied; });
        w.frame().ComboBox2->setEditText("19200");
        ASSERT_TRUE(w.Apply());
        // SettingsApplied has come before the write is known to have failed: the settings take
        // effect whether or not they could be stored.
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(w.comm().BitRate(), 19200);
        // The failure is found on the other thread and told through the event loop, so it has to
        // be waited for.
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return !messages.isEmpty(); }));
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith(path("Serial0.INI") + ": ")) << messages[0].toStdString();
        EXPECT_FALSE(readFile("Serial0.INI").contains("BaudRate=19200")); // as it was
    }
    QFile::setPermissions(path("Serial0.INI"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Applies in a row: the file holds the last one's settings, whether the line
// writes it again at exit or the program ends before.
TEST_F(SerialFrameTest, ABurstOfAppliesLeavesTheLastOnesSettingsInTheFile)
{
    // Eleven applies with no wait between them, so writes may still be under way when the next one
    // comes. Only the last, 115200, may remain in the file.
    const int32_t rates[] = {300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
    for (const bool exitWrites : {true, false}) {
        SCOPED_TRACE(exitWrites ? "written again at exit" : "line gone without the exit's write");
        writeFile("Serial1.INI", settingsText("COM3"));
        std::unique_ptr<TSerialLine> line = makeLine();
        for (const int32_t rate : rates) {
            TSerialSettings settings = line->Settings();
            settings.BaudRate = rate;
            line->Apply(settings);
        }
        if (exitWrites) {
            EXPECT_TRUE(line->SaveAtExit().ok);
        }
        // Ending the line has to finish the writes still waiting. In the second round nothing else
        // does so before the file is read.
        line.reset();
        EXPECT_EQ(readFile("Serial1.INI"), settingsText("COM3", "BaudRate=115200\r\nByteSize=8\r\n"
                                                                "ParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n"));
        // No temporary file may be left beside the settings file; hidden names are included in the
        // search.
        EXPECT_EQ(QDir(folder.path()).entryList({"Serial1.INI.tmp*"}, QDir::Files | QDir::Hidden), QStringList{});
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The port stays closed for the reopen delay while the event loop runs on,
// and the new settings are stored and applied before the port opens again.
TEST_F(SerialFrameTest, ApplyWhileOpenClosesWaitsAndReopens)
{
    qtxtest::PtyPair pty; // the line opens the slave by its path
    ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
    writeFile("Serial1.INI", settingsText(QFile::encodeName(pty.Path())));
    // Made after the pty and so destroyed before it: the line lets go of the slave while the
    // master still exists.
    LineAndWindow w(makeLine());
    std::optional<TReceiverPort::TConnectResult> result;
    QObject::connect(w.line.get(), &TReceiverPort::ConnectFinished, [&](auto r) { result = r; });
    w.line->Connect();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return result.has_value(); }));
    ASSERT_EQ(*result, TReceiverPort::TConnectResult::Ready) << messages.join('\n').toStdString();
    ASSERT_TRUE(w.line->IsOpen());

    int applied = 0;
    bool sawClosed = false;
    int32_t rateWhenReopened = 0;
    QObject::connect(w.line.get(), &TReceiverPort::SettingsApplied, [&] { ++applied; });
    // A timer of 0 ms fires as the event loop turns, and so samples the component while the port
    // is closed and again once it is open.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (w.comm().Handle() == TSerialLine::ClosedHandle)
            sawClosed = true;
        else if (sawClosed && !rateWhenReopened)
            rateWhenReopened = w.comm().BitRate();
    });
    watch.start(0);
    w.frame().ComboBox2->setEditText("19200");
    ASSERT_TRUE(w.Apply());
    // IsOpen() turns false as soon as the close is asked for, before the reopen delay has passed,
    // and Send() is refused from then on.
    EXPECT_FALSE(w.line->IsOpen()); // closing
    EXPECT_FALSE(w.line->LineOpen());
    EXPECT_EQ(w.line->Send("R"), TReceiverPort::TSendResult::Failed);
    // With the port open SettingsApplied comes after the reopening, unlike the closed case, where
    // it comes inside Apply().
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return applied == 1; }));
    EXPECT_TRUE(sawClosed);
    EXPECT_EQ(rateWhenReopened, 19200);
    EXPECT_TRUE(w.line->IsOpen());
    EXPECT_NE(w.comm().Handle(), TSerialLine::ClosedHandle);
    w.line->WaitForWrites();
    EXPECT_TRUE(readFile("Serial1.INI").contains("BaudRate=19200\r\n"));

    w.line->Disconnect();
    EXPECT_FALSE(w.line->IsOpen());
    // The device itself may close later than IsOpen() says. The handle is settled once Busy() has
    // ended.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !w.line->Busy(); }));
    EXPECT_EQ(w.comm().Handle(), TSerialLine::ClosedHandle);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A release while the line still settles gives up the connect: the port
// closes and no outcome comes.
TEST_F(SerialFrameTest, DisconnectWhileConnectingClosesWithoutAnOutcome)
{
    qtxtest::PtyPair pty;
    ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
    writeFile("Serial1.INI", settingsText(QFile::encodeName(pty.Path())));
    std::unique_ptr<TSerialLine> line = makeLine();
    int outcomes = 0;
    QObject::connect(line.get(), &TReceiverPort::ConnectFinished, [&] { ++outcomes; });
    // The event loop does not run between Connect() and Disconnect(), so the connect cannot have
    // finished: the device is open but its outcome is still to come.
    line->Connect();
    ASSERT_NE(line->Component()->Handle(), TSerialLine::ClosedHandle); // opened, settling
    line->Disconnect();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !line->Busy(); }));
    EXPECT_EQ(line->Component()->Handle(), TSerialLine::ClosedHandle);
    EXPECT_FALSE(line->IsOpen());
    // Counted after Busy() has ended, so that an outcome sent late, during the close, would be
    // seen too.
    EXPECT_EQ(outcomes, 0);
}

// Every item a box offers is a setting that takes: chosen and applied, it
// reaches the component (an item that named no table row would leave the
// component as it was without a word).
TEST_F(SerialFrameTest, EveryOfferedItemApplies)
{
    LineAndWindow w(makeLine());
    TSetSerialFrame &frame = w.frame();
    // Selects an item as a user would and applies it. The ASSERT returns from the lambda alone, so
    // the checks after a failed call still run.
    const auto choose = [&](QComboBox *box, int i) {
        box->setCurrentIndex(i);
        ASSERT_TRUE(w.Apply()) << box->itemText(i).toStdString();
    };
    // The first twelve items are COM1 to COM12, so index 0 must give port 1 and index 11 port 12.
    for (int i = 0; i < 12; ++i) {
        choose(frame.ComboBox1, i);
        EXPECT_EQ(w.comm().PortNo(), i + 1);
    }
    for (int i = 0; i < frame.ComboBox2->count(); ++i) {
        choose(frame.ComboBox2, i);
        EXPECT_EQ(w.comm().BitRate(), frame.ComboBox2->itemText(i).toInt());
    }
    for (int i = 0; i < frame.ComboBox3->count(); ++i) {
        choose(frame.ComboBox3, i);
        EXPECT_EQ(w.comm().CharSize(), frame.ComboBox3->itemText(i).toInt());
    }
    // The three values have different enum types; turning them into int lets one loop serve all
    // three boxes.
    const std::pair<QComboBox *, std::function<int()>> named[] = {
        {frame.ComboBox4, [&] { return int(w.comm().ParityBit()); }},
        {frame.ComboBox5, [&] { return int(w.comm().StopBit()); }},
        {frame.ComboBox6, [&] { return int(w.comm().FlowCtrl()); }},
    };
    for (const auto &[box, value] : named) {
        std::set<int> seen;
        for (int i = 0; i < box->count(); ++i) {
            choose(box, i);
            seen.insert(value());
        }
        // An item that named no row would leave the value of the item before it, and the set would
        // come out smaller than the box. Three items giving two values fail here.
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
    // Direct children only: a combo box has inner widgets whose geometry is relative to the box,
    // not to the frame, and cannot be compared with the bevel.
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
    // There is no serial number here, so the label ends after "FTDI FT232R" without brackets.
    f.Usb("1-1", "ttyUSB0", {{"idVendor", "0403"}, {"manufacturer", "FTDI"}, {"product", "FT232R"}});
    const QString tty = f.Dev() + "/ttyUSB0";
    // Set before the window is made, because its frame fills the port box from these folders.
    TSetSerialFrame::SetPortRoots(f.Dev(), f.Sys());

    auto w = std::make_unique<LineAndWindow>(makeLine());
    TSetSerialFrame *frame = &w->frame();
    // Each item carries its path as data beside the label it shows, so the device is found by
    // path.
    const int index = frame->ComboBox1->findData(tty);
    ASSERT_EQ(index, 0); // the devices present come before the COM ports
    EXPECT_EQ(frame->ComboBox1->itemText(index), tty + " - FTDI FT232R");
    EXPECT_EQ(frame->ComboBox1->findText("COM1"), 1);
    frame->ComboBox1->setCurrentIndex(index);
    ASSERT_TRUE(w->Apply());
    // The component and the file get the path alone; the label's description must not leak into
    // either.
    EXPECT_EQ(w->comm().DevicePath(), tty);
    w->line->WaitForWrites();
    EXPECT_TRUE(readFile("Serial1.INI").contains("Port=" + tty.toLocal8Bit() + "\r\n"));
    // The label typed by hand stands for its path too.
    frame->ComboBox1->setEditText(tty + " - FTDI FT232R");
    EXPECT_EQ(frame->PortText(), tty);
    // Filling the list again must find the typed label's item and select it, not leave the box
    // without a selection.
    frame->RefreshPortList();
    EXPECT_EQ(frame->ComboBox1->currentIndex(), index);

    EXPECT_TRUE(w->Exit().ok); // written at exit, read at the next start
    // A second line reads the file just written, and its box has to find the item from the stored
    // path.
    LineAndWindow again(makeLine());
    EXPECT_EQ(again.frame().ComboBox1->currentIndex(), index);
    EXPECT_EQ(again.comm().DevicePath(), tty);
}

// In the settings window's own font, short port names show whole and long
// ones elided in the middle with the whole name as tooltip.
TEST_F(SerialFrameTest, PortFieldShowsNamesWholeOrElidedInTheMiddle)
{
    // The window is made without a line, which is enough for looking at its boxes.
    TSettingForm form(nullptr);
    form.show();
    QComboBox *box = form.TSetSerialFrame1->ComboBox1;
    // The port box needs its own kind of line edit; the cast fails if the frame left the standard
    // one in place.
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
        // Shortening belongs to the display while the field is not being edited; the box's text
        // stays whole.
        EXPECT_FALSE(field->Editing());
        EXPECT_TRUE(ShownReadably(*field)) << c.text;
        // Checked in both directions: a short name must not be cut, and a long one must not be
        // passed off as whole.
        EXPECT_EQ(field->DisplayedText() == c.text, c.whole) << c.text;
    }
}

TEST_F(SerialFrameTest, WindowCancelRestoresAndHides)
{
    writeFile("Serial1.INI", settingsText("COM3"));
    LineAndWindow w(makeLine());
    w.form->show();
    TSetSerialFrame &frame = w.frame();
    // All six boxes are changed, so a box that Cancel forgot would show.
    setBoxes(frame, {"COM7", "300", "5", "ODD", "2", "XON/XOFF"});
    frame.Button2->click();
    EXPECT_EQ(boxTexts(frame), QStringList({"COM3", "9600", "8", "NONE", "1", "NONE"}));
    EXPECT_FALSE(w.form->isVisible());
    // Typing alone does not reach the component, so Cancel has just the boxes to put back.
    EXPECT_EQ(w.comm().PortNo(), 3);
}

TEST_F(SerialFrameTest, WindowApplyHidesOnlyWhenAccepted)
{
    LineAndWindow w(makeLine());
    w.form->show();
    TSetSerialFrame &frame = w.frame();
    // No number, so the click on Button1 is refused: one message, and the window stays for the
    // user to correct the rate.
    frame.ComboBox2->setEditText("fast");
    frame.Button1->click();
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_EQ(messages.size(), 1);
    // A write would happen on another thread. Without this wait the file could be missing merely
    // because the write was not over.
    w.line->WaitForWrites();
    EXPECT_FALSE(QFileInfo::exists(path("Serial1.INI")));

    frame.ComboBox2->setEditText("4800");
    frame.Button1->click();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(w.comm().BitRate(), 4800);
    w.line->WaitForWrites();
    EXPECT_TRUE(readFile("Serial1.INI").contains("BaudRate=4800\r\n"));
}

TEST_F(SerialFrameTest, WindowHoldsTheFrameAndOpensBesideItsOwner)
{
    QWidget owner;
    // Placed so that there is room on its right, the side the window is to take.
    owner.setGeometry(20, 100, 400, 300);
    owner.show();
    TSettingForm form(nullptr, &owner);
    EXPECT_TRUE(form.isWindow());
    // The frame fits the window's client area, and its controls take the
    // window's font.
    EXPECT_TRUE(form.rect().contains(form.TSetSerialFrame1->geometry()));
    EXPECT_EQ(form.TSetSerialFrame1->Label14->font(), form.font());
    EXPECT_EQ(form.TSetSerialFrame1->ComboBox1->font(), form.font());

    form.show();
    // Right of the owner, lined up with its top: the panel stays in view.
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(owner.frameGeometry().right() + 1, owner.frameGeometry().top()));
}

// An owner at the top-left corner, as wide as the screen leaves no room at its
// sides: the window opens below it, wholly on the owner's screen.
TEST_F(SerialFrameTest, WindowOpensWhollyOnTheOwnersScreen)
{
    QWidget owner;
    owner.setGeometry(0, 0, 794, 162);
    owner.show();
    TSettingForm form(nullptr, &owner);
    form.show();
    const QRect area = owner.screen()->availableGeometry();
    // Makes sure the case is the one meant: the free width must be less than the window's own. On
    // a screen 800 wide, 800 - 794 leaves 6. On a wider screen the window could open beside its
    // owner and the checks below would not apply.
    ASSERT_LT(area.width() - owner.frameGeometry().width(), form.frameGeometry().width()) << "the screen has room beside";
    EXPECT_TRUE(area.contains(form.frameGeometry())) << form.frameGeometry().y();
    EXPECT_FALSE(form.frameGeometry().intersects(owner.frameGeometry()));
    // bottom() is the last row inside, so one more is the first row below the owner: 162 for an
    // owner without borders at y 0, 162 high.
    EXPECT_EQ(form.frameGeometry().top(), owner.frameGeometry().bottom() + 1);
}

} // namespace
