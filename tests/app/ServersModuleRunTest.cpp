// SPDX-License-Identifier: GPL-3.0-or-later
// The servers' module in the real program on an X server: with every
// server off the panel maps no networking; a server switched on from its
// menu item loads the module and answers; without the module the switch
// says why in a box, the item goes off again, and the panel runs on.
#include "LoopbackClient.h"
#include "PanelOnXServer.h"
#include "tests/support/ProgramCopy.h"

#include <QFile>

namespace {

class ServersModuleRun : public PanelOnXServer {
protected:
    // Both servers off, each on a port of its own once switched on.
    void WriteProgramFiles() override
    {
        WriteProgramFile("QTX57_controller.ini", "[RIGCTLD]\r\nEnabled=0\r\nAddress=127.0.0.1\r\nPort="
                                                     + QByteArray::number(m_rigctlPort)
                                                     + "\r\n[FLRIG]\r\nEnabled=0\r\nAddress=127.0.0.1\r\nPort="
                                                     + QByteArray::number(m_flrigPort) + "\r\n");
    }
    // What the panel's process has mapped now.
    QByteArray Maps() const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(PanelPid()));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray("<unreadable>");
    }
    // The popup menu's item the given number of places from its end
    // (1: the flrig-compatible server's, 2: the rigctld-compatible one's).
    void ChooseFromMenuEnd(int places)
    {
        x->moveTo(WindowOrigin() + QPoint(500, 60));
        x->click(3);
        for (int i = 0; i < places; ++i)
            x->key("Up");
        x->key("Return");
    }

    quint16 m_rigctlPort = qtxtest::UnusedLoopbackPort();
    quint16 m_flrigPort = qtxtest::UnusedLoopbackPort();
};

TEST_F(ServersModuleRun, NetworkingIsMappedOnlyOnceAServerIsSwitchedOn)
{
    ASSERT_NE(m_rigctlPort, 0);
    const QByteArray before = Maps();
    EXPECT_FALSE(before.contains("libQt6Network")) << "networking mapped with every server off";
    EXPECT_FALSE(before.contains(qtxtest::kServersModule));
    EXPECT_FALSE(before.contains("libcrypto"));

    ChooseFromMenuEnd(2); // the rigctld-compatible server on
    QByteArray answer;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !(answer = qtxtest::AskLoopbackFrequency(m_rigctlPort)).isEmpty(); }, kBoundMs))
        << "the server switched on does not answer";
    EXPECT_EQ(answer, "7050000\n");
    const QByteArray after = Maps();
    EXPECT_TRUE(after.contains("libQt6Network"));
    EXPECT_TRUE(after.contains(qtxtest::kServersModule));

    ASSERT_TRUE(StopPanel());
    EXPECT_EQ(PanelExitCode(), 0);
    EXPECT_TRUE(ReadProgramFile("QTX57_controller.ini").contains("[RIGCTLD]\r\nEnabled=1\r\n"));
}

class ServersModuleMissing : public ServersModuleRun {
protected:
    bool WithServersModule() const override { return false; }
    bool BoxOpen() const { return x->countWindows("qtx57_controller") >= 2; }
};

TEST_F(ServersModuleMissing, ASwitchSaysWhyInABoxAndThePanelRunsOn)
{
    ASSERT_NE(m_flrigPort, 0);
    ChooseFromMenuEnd(1); // the flrig-compatible server on
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return BoxOpen(); }, kBoundMs)) << "no box said why";
    EXPECT_TRUE(qtxtest::AskLoopbackFrequency(m_flrigPort).isEmpty());
    EXPECT_FALSE(Maps().contains("libQt6Network"));

    ASSERT_TRUE(StopPanel()); // the box goes as its Cancel would
    EXPECT_EQ(PanelExitCode(), 0);
    EXPECT_TRUE(ReadProgramFile("QTX57_controller.ini").contains("[FLRIG]\r\nEnabled=0\r\n")); // the item went off again
}

} // namespace
