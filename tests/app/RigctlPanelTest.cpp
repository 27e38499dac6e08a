// The rigctld-compatible server on the running panel: Hamlib's own client
// tunes the receiver emulator through it, and its settings live in the
// panel's settings file.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include "app/CoreRigctlPanel.h"
#include "app/QTX57Main.h"
#include "rigctl/RigctlServer.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

class RigctlPanel : public ::testing::Test {
protected:
    void Open(quint16 port)
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                                        + "\r\nFlowControl=NONE\r\n");
        folder.write("QTX57_controller.ini", "[RIGCTLD]\r\nEnabled=1\r\nPort=" + QByteArray::number(port) + "\r\n");
        form = std::make_unique<TQTX57MainForm>();
        serial.Watch(*form);
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->FormShow();
        ASSERT_TRUE(WaitForConnectOutcome(*form));
        form->ReadTimer->stop();
        form->ReadTimerTimer();
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return !form->Core().Poll().HandshakePending; }));
        form->ReadTimerTimer(); // the receiver's tuning: 7 050 000 Hz LSB 3 kHz
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }));
        form->ReadTimer->start();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
    }
    QByteArray Rigctl(const QStringList &commands)
    {
        const TProgramResult r = RunProgram(
            "rigctl", QStringList{"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(port)} + commands);
        EXPECT_TRUE(r.Finished);
        return r.Out;
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    PtyReceiver receiver;
    std::unique_ptr<TQTX57MainForm> form;
    quint16 port = FreeLoopbackPort();
};

TEST_F(RigctlPanel, HamlibsClientTunesTheReceiverThroughThePanel)
{
    Open(port);
    ASSERT_TRUE(form->RigctlServer()->IsListening());
    EXPECT_TRUE(form->N11->isChecked());
    EXPECT_EQ(Rigctl({"f"}), QByteArray("7050000\n"));
    EXPECT_EQ(Rigctl({"m"}), QByteArray("LSB\n3000\n"));

    Rigctl({"F", "14074000"});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 14'074'000; }));
    EXPECT_EQ(receiver.emulator.frame(), QByteArray("052704120")); // 14 072 500 Hz, LSB shift
    EXPECT_EQ(Rigctl({"f"}), QByteArray("14074000\n"));

    Rigctl({"M", "PKTUSB", "-1"});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Tuning().Mode == 1; }));
    EXPECT_EQ(Rigctl({"m"}), QByteArray("USB\n3000\n"));
    EXPECT_TRUE(receiver.received.contains("\rR")); // each set as a recall: frame, CR, "R"

    form->close();
    EXPECT_TRUE(folder.read("QTX57_controller.ini").contains("[RIGCTLD]\r\nEnabled=1\r\n"));
}

// A set during a band scan ends the scan first, its button released as the
// program releases it, and answers success; the receiver then keeps the
// client's frequency: more than a scan period passes with polls alone.
TEST_F(RigctlPanel, ASetDuringABandScanEndsTheScanAndTheTuningStays)
{
    folder.write("ScanList.def", "40m=070000001207002000\r\n");
    Open(port);
    form->SpinEdit1->setValue(1);
    form->ScanList->setCurrentIndex(0);
    QTest::mouseClick(form->Scan_Button, Qt::LeftButton);
    ASSERT_TRUE(form->Scan_Button->Push());
    qsizetype mark = receiver.received.size();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.mid(mark).contains("\rR"); }, kGuardMs));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Tuning().Mode == 2; }, kGuardMs)); // CW, 1 kHz

    const std::unique_ptr<QTcpSocket> client = ConnectClient(port);
    ASSERT_TRUE(client);
    EXPECT_EQ(Exchange(*client, "F 14074000\n", 1), QByteArray("RPRT 0\n"));
    EXPECT_FALSE(form->Scan_Button->Push());
    EXPECT_FALSE(form->SCANTimer->isActive());
    const QByteArray wanted = *MakeFrame({14'074'000, 2, 1});
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 14'074'000; }, kGuardMs));
    EXPECT_EQ(receiver.emulator.frame(), wanted);

    mark = receiver.received.size();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.size() >= mark + 8; }, kGuardMs));
    const QByteArray after = receiver.received.mid(mark);
    EXPECT_EQ(after, QByteArray(after.size(), 'R'));
    EXPECT_EQ(receiver.emulator.frame(), wanted);
    EXPECT_EQ(Exchange(*client, "f\n", 1), QByteArray("14074000\n"));
}

TEST_F(RigctlPanel, APortInUseLeavesTheItemOffAndTheChoiceKept)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, port));
    Open(port);
    EXPECT_FALSE(form->RigctlServer()->IsListening());
    EXPECT_FALSE(form->N11->isChecked());
    form->close();
    EXPECT_TRUE(folder.read("QTX57_controller.ini").contains("Enabled=1\r\n"));
}

TEST(CoreRigctlPanel, SetsFollowTheTuningRequestsResults)
{
    TPanelCore core;
    TCoreRigctlPanel panel(core);
    core.SetTuning({7'050'000, 2, 1});
    EXPECT_EQ(panel.Tuning(), (PanelTuning{7'050'000, 2, 1}));
    EXPECT_EQ(panel.RequestTuning({14'074'000, 1, 2}), TRigSetResult::NotConnected); // no port
    EXPECT_EQ(core.Frequency(), 7'050'000);
}

} // namespace
