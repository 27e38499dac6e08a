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
#include <QAction>
#include <QTcpServer>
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
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        settingForm = std::make_unique<TSettingForm>(form.get());
        form->SetSettingForm(settingForm.get());
        form->FormShow();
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
        settingForm.reset();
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
    std::unique_ptr<TSettingForm> settingForm;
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
