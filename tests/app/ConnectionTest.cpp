// SPDX-License-Identifier: GPL-3.0-or-later
// The connection and poll cycle end to end: the main window and the serial
// settings window talk over a real pty to the receiver emulator, which this
// test serves from the pty's master side.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "tests/tools/SimRunner.h"

#include "app/QTX57Main.h"
#include "serial/Setting.h"
#include <QComboBox>
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString kBase = QStringLiteral("QTX57 CONTROLLER V1.21: ");
const QString kReady = kBase + QStringLiteral("QTX-57Aへ接続準備ができました");
const QString kConnected = kBase + QStringLiteral("QTX-57Aへ接続しました");
const QString kProblem = kBase + QStringLiteral("QTX-57Aへ接続に問題があります");
const QString kCannotOpen = kBase + QStringLiteral("QTX-57Aへ接続準備ができません");
const QString kDisconnected = kBase + QStringLiteral("QTX-57Aへの接続を解除しました");
const QString kWaiting = kBase + QStringLiteral("QTX-57Aの再接続を待っています");
const QString kNoAnswer = kBase + QStringLiteral("QTX-57Aが応答しません");
const QByteArray kStoredTuning = "[QTX57]\r\nFREQUENCY=14200000\r\nMODE=1\r\nBANDWIDTH=2\r\n";

// How many "Q" the emulator's traffic log shows it was sent.
qsizetype QueriesLogged(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qsizetype queries = 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.contains(" RX "))
            queries += line.count('Q');
    return queries;
}

class Connection : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
    }

    // The panel with its settings window, its port set to portPath.
    void CreatePanel(const QString &portPath)
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + portPath.toLocal8Bit()
                                        + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                          "StopBit=1\r\nFlowControl=NONE\r\n");
        form = std::make_unique<TQTX57MainForm>();
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        serial.Watch(*form);
        QObject::connect(form.get(), &QWidget::windowTitleChanged,
                         [this](const QString &title) { titles.append(title); });
    }

    // The poll tick, called by the test rather than the 200 ms timer.
    void Tick() { form->ReadTimerTimer(); }

    bool PortOpen() const { return form->Line().IsOpen(); }
    // The digit cells' captions, DSP7 ... DSP1.
    QByteArray Cells() const
    {
        QByteArray cells;
        for (int cell = 7; cell >= 1; --cell)
            cells += form->DSP(cell)->CaptionA()->Caption();
        return cells;
    }
    bool HandleClosed() const
    {
        return form->Line().Component()->Handle() == TSerialLine::ClosedHandle;
    }

    // The connect goes on from the event loop; its outcome sets the title.
    bool WaitForTitle(const QString &title)
    {
        return qtxtest::WaitUntil([&] { return form->windowTitle() == title; });
    }

    // The poll timer stops as each connect or apply finishes: the test ticks by hand.
    void TickByHand()
    {
        const auto stop = [this] { form->ReadTimer->stop(); };
        QObject::connect(&form->Line(), &TReceiverPort::ConnectFinished, form.get(), stop);
        QObject::connect(&form->Line(), &TReceiverPort::SettingsApplied, form.get(), stop);
    }

    void Connect()
    {
        TickByHand();
        form->FormShow();
        ASSERT_TRUE(WaitForTitle(kReady));
        ASSERT_FALSE(form->ReadTimer->isActive());
        Tick();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kConnected; }));
    }

    // Connected to a receiver behind a symbolic link, as a /dev/serial/by-id
    // name stands for the device of the moment.
    void ConnectBehindLink(const PtyReceiver &receiver, const QString &link)
    {
        ASSERT_TRUE(QFile::link(receiver.Path(), link));
        CreatePanel(link);
        Connect();
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
    QStringList titles;
    QStringList &messages = serial.messages;
};

TEST_F(Connection, HandshakeRepeatsQUntilTheReceiverAnswers)
{
    PtyReceiver receiver;
    receiver.emulator.setHandshakeAfter(3);
    CreatePanel(receiver.Path());
    TickByHand();
    form->FormShow();
    ASSERT_TRUE(WaitForTitle(kReady));
    EXPECT_TRUE(form->QTX57_connect_button->Push());
    EXPECT_TRUE(PortOpen());
    form->ReadTimer->stop();
    for (int tick = 1; tick <= 3; ++tick) {
        Tick();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.size() == tick; })) << tick;
    }
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !form->Core().Poll().HandshakePending; }));
    EXPECT_EQ(receiver.received, QByteArray("QQQ"));
    EXPECT_EQ(titles, (QStringList{kReady, kConnected}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Connection, PollingMirrorsTheReceiverAndSetModeSendsChangedFrames)
{
    PtyReceiver receiver;
    CreatePanel(receiver.Path());
    Connect();
    EXPECT_EQ(receiver.received, QByteArray("Q"));

    Tick();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 0);      // LSB
    EXPECT_EQ(form->BandWidth_Selector->ItemIndex(), 2); // 3KHz
    EXPECT_EQ(form->DSP(6)->CaptionA()->Caption(), QByteArray("7"));
    EXPECT_EQ(form->Core().Poll().LastReceived, QByteArray("058407020\r"));

    // SET mode: the panel's tuning goes out once per change, as one frame.
    form->SETButton->SetPush(true);
    form->Core().SetFrequency(14'100'000);
    form->Core().SetFrequency(14'200'000);
    form->Core().SetMode(1); // USB
    Tick();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == "051024121"; }));
    Tick(); // unchanged panel: nothing
    QTest::mouseClick(form->SETButton, Qt::LeftButton);
    Tick();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.endsWith('R'); }));
    EXPECT_EQ(receiver.received, QByteArray("QR051024121\rR"));

    // The receiver now reports the new tuning and the panel follows it.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Poll().LastReceived == "051024121\r"; }));
    EXPECT_EQ(form->Core().Frequency(), 14'200'000);
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 1);
    EXPECT_EQ(form->Core().Poll().LastSent, QByteArray("R"));
    EXPECT_EQ(titles, (QStringList{kReady, kConnected}));
}

// A panel that no frame can carry (nothing selected, or a frequency the seven
// digits cannot hold) sends nothing in SET mode.
TEST_F(Connection, SetModeSendsNothingForAPanelWithoutAFrame)
{
    PtyReceiver receiver;
    CreatePanel(receiver.Path());
    Connect();
    form->SETButton->SetPush(true);
    form->Core().SetBandwidth(1);
    form->Core().SetMode(-1);
    form->Core().SetFrequency(3'525'000);
    Tick();
    form->Core().SetMode(2); // CW
    form->Core().SetFrequency(100'000'000);
    Tick();
    form->Core().SetFrequency(3'525'000);
    Tick();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.emulator.frame() == "005253012"; }));
    EXPECT_EQ(receiver.received, QByteArray("Q005253012\r"));
    EXPECT_EQ(form->Core().CurrentFrame(), QByteArray("005253012"));
}

TEST_F(Connection, PulledDeviceStopsPollingAndReconnectsUnderTheSamePath)
{
    auto receiver = std::make_unique<PtyReceiver>();
    const QString link = folder.path("receiver");
    ConnectBehindLink(*receiver, link);

    receiver->HangUp();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return HandleClosed(); }));
    Tick(); // the send fails: polling stops, and the title says the device is awaited
    EXPECT_EQ(form->windowTitle(), kWaiting);
    EXPECT_FALSE(form->ReadTimer->isActive());
    EXPECT_TRUE(form->Core().ReconnectTimer()->isActive());
    EXPECT_TRUE(form->QTX57_connect_button->Push());

    // The device comes back under the same name; release (the wait stops) and push again.
    receiver = std::make_unique<PtyReceiver>();
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(receiver->Path(), link));
    QTest::mouseClick(form->QTX57_connect_button, Qt::LeftButton);
    EXPECT_FALSE(form->QTX57_connect_button->Push());
    EXPECT_FALSE(form->Core().ReconnectTimer()->isActive());
    EXPECT_EQ(form->windowTitle(), kDisconnected);
    EXPECT_FALSE(PortOpen());
    QTest::mouseClick(form->QTX57_connect_button, Qt::LeftButton);
    EXPECT_TRUE(form->QTX57_connect_button->Push());
    ASSERT_TRUE(WaitForTitle(kReady));
    form->ReadTimer->stop();
    Tick();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kConnected; }));
    EXPECT_EQ(receiver->received, QByteArray("Q")); // the handshake starts again
    EXPECT_EQ(titles, (QStringList{kReady, kConnected, kWaiting, kDisconnected, kReady, kConnected}));
}

// Without a click: the path is looked at while the device is gone, and once it
// is back (seen twice in a row) the panel connects with a new handshake.
TEST_F(Connection, PulledDeviceIsReconnectedByItselfWhenItsPathReturns)
{
    auto receiver = std::make_unique<PtyReceiver>();
    const QString link = folder.path("receiver");
    ConnectBehindLink(*receiver, link);

    receiver->HangUp();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kWaiting; }));
    receiver.reset();
    ASSERT_TRUE(QFile::remove(link));
    form->Core().ReconnectTimer()->stop(); // the test ticks by hand
    for (int look = 0; look < 3; ++look)
        form->Core().ReconnectTick();
    EXPECT_TRUE(HandleClosed());
    EXPECT_EQ(form->windowTitle(), kWaiting);

    receiver = std::make_unique<PtyReceiver>();
    ASSERT_TRUE(QFile::link(receiver->Path(), link));
    form->Core().ReconnectTick();
    EXPECT_EQ(form->windowTitle(), kWaiting); // seen once: not yet
    form->Core().ReconnectTick();
    ASSERT_TRUE(WaitForTitle(kReady));
    EXPECT_FALSE(HandleClosed());
    EXPECT_TRUE(form->QTX57_connect_button->Push());
    form->ReadTimer->stop();
    Tick();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kConnected; }));
    EXPECT_EQ(receiver->received, QByteArray("Q"));
    EXPECT_EQ(titles, (QStringList{kReady, kConnected, kWaiting, kReady, kConnected}));
    EXPECT_TRUE(messages.isEmpty());
}

// A hang-up in SET mode with nothing to send is seen at once, without a send.
TEST_F(Connection, PulledDeviceIsSeenWithoutASend)
{
    auto receiver = std::make_unique<PtyReceiver>();
    CreatePanel(receiver->Path());
    Connect();
    QTest::mouseClick(form->SETButton, Qt::LeftButton);
    Tick();
    Tick(); // unchanged tuning: nothing more to send
    form->ReadTimer->start();
    receiver->HangUp();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kWaiting; }));
    EXPECT_FALSE(form->ReadTimer->isActive());
    EXPECT_TRUE(HandleClosed());
}

// After an Apply the pulled device is still awaited and reconnected by itself.
TEST_F(Connection, PulledDeviceIsReconnectedAfterAnApply)
{
    auto receiver = std::make_unique<PtyReceiver>();
    const QString link = folder.path("receiver");
    ConnectBehindLink(*receiver, link);
    TSettingForm *settingForm = form->SettingForm();
    settingForm->TSetSerialFrame1Button1Click();
    ASSERT_TRUE(WaitForTitle(kReady));
    form->ReadTimer->stop();
    Tick();
    ASSERT_TRUE(WaitForTitle(kConnected));

    receiver->HangUp();
    ASSERT_TRUE(WaitForTitle(kWaiting));
    receiver.reset();
    ASSERT_TRUE(QFile::remove(link));
    form->Core().ReconnectTimer()->stop(); // the test ticks by hand
    receiver = std::make_unique<PtyReceiver>();
    ASSERT_TRUE(QFile::link(receiver->Path(), link));
    form->Core().ReconnectTick();
    form->Core().ReconnectTick();
    ASSERT_TRUE(WaitForTitle(kReady)) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->QTX57_connect_button->Push());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Apply in the settings window restarts a live connection on the new port.
TEST_F(Connection, ApplyReconnectsOrSaysThePortCannotBeOpened)
{
    PtyReceiver first;
    CreatePanel(first.Path());
    Connect();
    TSettingForm *settingForm = form->SettingForm();
    TSetSerialFrame *frame = settingForm->TSetSerialFrame1;

    PtyReceiver second;
    frame->ComboBox1->setEditText(second.Path());
    settingForm->TSetSerialFrame1Button1Click();
    ASSERT_TRUE(WaitForTitle(kReady));
    EXPECT_TRUE(form->QTX57_connect_button->Push());
    EXPECT_TRUE(form->Core().Poll().HandshakePending);
    form->ReadTimer->stop();
    Tick();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kConnected; }));
    EXPECT_EQ(second.received, QByteArray("Q"));

    frame->ComboBox1->setEditText(folder.path("no-such-device"));
    settingForm->TSetSerialFrame1Button1Click();
    ASSERT_TRUE(WaitForTitle(kCannotOpen));
    EXPECT_EQ(messages.size(), 1); // the line says why
    EXPECT_FALSE(form->QTX57_connect_button->Push());
    EXPECT_FALSE(form->ReadTimer->isActive());
    EXPECT_TRUE(HandleClosed());
}

// An Apply whose settings file cannot be written (made read-only by the
// user): the line reconnects with the new settings, and the write's failure
// reaches the user with the file and the reason; the file stays as it was.
TEST_F(Connection, ApplyWhoseSettingsFileIsReadOnlySaysSoAndReconnects)
{
    PtyReceiver receiver;
    CreatePanel(receiver.Path());
    Connect();
    const QByteArray before = folder.read("Serial0.INI");
    ASSERT_TRUE(QFile::setPermissions(folder.path("Serial0.INI"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    TSettingForm *settingForm = form->SettingForm();
    settingForm->TSetSerialFrame1->ComboBox2->setEditText("19200");
    settingForm->TSetSerialFrame1Button1Click();
    ASSERT_TRUE(WaitForTitle(kReady));
    EXPECT_EQ(form->Line().Component()->BitRate(), 19200);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !messages.isEmpty(); }));
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(folder.path("Serial0.INI") + ": ")) << messages[0].toStdString();
    EXPECT_EQ(folder.read("Serial0.INI"), before);
}

// Closing hides the window and writes the files first; the serial line's
// fixed closing waits come after, from the event loop.
TEST_F(Connection, CloseLeavesTheLineClosingForAfterTheWindowIsGone)
{
    PtyReceiver receiver;
    CreatePanel(receiver.Path());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Connect();
    form->close();
    EXPECT_TRUE(form->isHidden());
    EXPECT_TRUE(folder.exists("QTX57_controller.ini"));
    EXPECT_FALSE(HandleClosed()); // not yet: the window went first
    EXPECT_FALSE(form->ReadTimer->isActive());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return HandleClosed(); }));
}

TEST_F(Connection, PortThatCannotBeOpenedReleasesTheButton)
{
    CreatePanel(folder.path("no-such-device"));
    form->FormShow();
    ASSERT_TRUE(WaitForTitle(kCannotOpen));
    EXPECT_FALSE(form->QTX57_connect_button->Push());
    EXPECT_FALSE(form->ReadTimer->isActive());
    EXPECT_EQ(messages.size(), 1);
    Tick(); // port closed: nothing happens
    EXPECT_EQ(form->windowTitle(), kCannotOpen);
}

TEST_F(Connection, RepliesDecodeIntoThePanel)
{
    CreatePanel(folder.path("no-such-device"));
    form->HandleReply("058407020\r");
    EXPECT_EQ(form->Core().Frequency(), 7'050'000);
    form->Core().SetFrequency(1);
    form->HandleReply("058407020\r"); // the same line again is decoded again
    EXPECT_EQ(form->Core().Frequency(), 7'050'000);
    form->HandleReply("000000075\r"); // mode digit 7 selects FAX, no shift
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 5);
    EXPECT_EQ(form->BandWidth_Selector->ItemIndex(), 4);
    EXPECT_EQ(form->Core().Frequency(), 0);
    form->HandleReply("0584\r"); // too short for a status line: ignored
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 5);
    EXPECT_EQ(form->Core().Poll().LastReceived, QByteArray("000000075\r"));
    form->HandleReply("C\r"); // not a lone "C"
    EXPECT_TRUE(form->Core().Poll().HandshakePending);
    form->HandleReply("C");
    EXPECT_FALSE(form->Core().Poll().HandshakePending);
    EXPECT_EQ(form->windowTitle(), kConnected);
}

// The emulator program, told never to answer the handshake: after 3 s without
// a "C" the title says so, the panel goes on asking, and the display keeps
// the stored tuning all along. The timers run for real here.
TEST_F(Connection, UnansweredHandshakeIsSaidWhileThePanelKeepsAsking)
{
    const QString log = folder.path("traffic.log");
    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--no-handshake", "--log", log}, &error)) << error.toStdString();
    folder.write("QTX57_controller.ini", kStoredTuning);
    CreatePanel(sim.path());
    form->FormShow();
    ASSERT_TRUE(WaitForTitle(kReady));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kNoAnswer; }));
    const qsizetype asked = QueriesLogged(log);
    EXPECT_GE(asked, 1);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return QueriesLogged(log) >= asked + 3; }));
    EXPECT_EQ(form->windowTitle(), kNoAnswer);
    EXPECT_TRUE(form->QTX57_connect_button->Push());
    EXPECT_EQ(Cells(), QByteArray("1420000"));
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 1);
    EXPECT_EQ(form->BandWidth_Selector->ItemIndex(), 2);
    EXPECT_EQ(titles, (QStringList{kReady, kNoAnswer}));
    EXPECT_TRUE(messages.isEmpty());
}

// An emulator that answers only the 25th "Q", well after the 3 s: the title
// says there is no answer, then goes back to the handshake's own title, and
// the first status line replaces the stored tuning on the display.
TEST_F(Connection, LateHandshakeAnswerBringsTheTitleBack)
{
    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--handshake-after", "25"}, &error)) << error.toStdString();
    folder.write("QTX57_controller.ini", kStoredTuning);
    CreatePanel(sim.path());
    form->FormShow();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kNoAnswer; }));
    EXPECT_EQ(Cells(), QByteArray("1420000"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kConnected; }));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
    EXPECT_EQ(Cells(), QByteArray(" 705000"));
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 0);
    EXPECT_EQ(titles, (QStringList{kReady, kNoAnswer, kConnected}));
}

// A receiver that falls silent while polled: after 3 s without a status line
// the title says so, "R" goes on, and the first status line that comes puts
// the connected title back.
TEST_F(Connection, SilentReceiverWhilePollingIsSaidUntilItAnswersAgain)
{
    PtyReceiver receiver;
    CreatePanel(receiver.Path());
    form->FormShow();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
    ASSERT_EQ(form->windowTitle(), kConnected);

    receiver.silent = true;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kNoAnswer; }));
    const qsizetype polls = receiver.received.count('R');
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= polls + 3; }));
    EXPECT_EQ(form->windowTitle(), kNoAnswer);

    ASSERT_TRUE(receiver.emulator.setFrame("051024121"));
    receiver.silent = false;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() == kConnected; }));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 14'200'000; }));
    EXPECT_EQ(titles, (QStringList{kReady, kConnected, kNoAnswer, kConnected}));
}

// The stored tuning is on the display from the window's creation, so the box
// that says the port cannot be opened has the stored frequency behind it, not
// the cells' design captions.
TEST_F(Connection, StoredTuningIsShownBehindTheFirstConnectsBox)
{
    folder.write("QTX57_controller.ini", kStoredTuning);
    CreatePanel(folder.path("no-such-device"));
    EXPECT_EQ(Cells(), QByteArray("1420000"));
    EXPECT_EQ(form->Mode_Selector->ItemIndex(), 1);
    EXPECT_EQ(form->BandWidth_Selector->ItemIndex(), 2);
    QByteArray behindTheBox;
    form->SetLineProblemSink([&](const QString &text) {
        messages.append(text);
        behindTheBox = Cells();
    });
    form->FormShow();
    ASSERT_TRUE(WaitForTitle(kCannotOpen));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(behindTheBox, QByteArray("1420000"));
}

} // namespace
