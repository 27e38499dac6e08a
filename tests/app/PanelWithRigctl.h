// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window started from its files on a pty receiver, with the rigctl
// and flrig servers enabled on free loopback ports.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include "app/QTX57Main.h"
#include "servers/Servers.h"
#include <gtest/gtest.h>
#include <memory>

class PanelWithRigctl : public ::testing::Test {
protected:
    // Writes the line and server settings, shows the window and waits for
    // the connect's outcome.
    void Start()
    {
        // Both servers on ports of their own: a port another process took
        // meanwhile is given up, with the window, for the next one.
        port = StartOnFreePort([&](quint16 rigctl) {
            flrigPort = StartOnFreePort([&](quint16 flrig) {
                if (flrig == rigctl)
                    return false;
                StartOn(rigctl, flrig);
                if (ServersHold(rigctl, flrig))
                    return true;
                form->close();
                form.reset();
                return false;
            });
            return flrigPort != 0;
        });
        ASSERT_NE(port, 0) << "no loopback ports for the servers";
        ASSERT_TRUE(WaitForConnectOutcome(*form));
    }
    void StartOn(quint16 rigctl, quint16 flrig)
    {
        const QString port = linePath.isEmpty() ? receiver.Path() : linePath;
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + port.toLocal8Bit()
                                        + "\r\nFlowControl=NONE\r\n");
        folder.write("QTX57_controller.ini", "[RIGCTLD]\r\nEnabled=1\r\nPort=" + QByteArray::number(rigctl)
                                                 + "\r\n[FLRIG]\r\nEnabled=1\r\nPort=" + QByteArray::number(flrig)
                                                 + "\r\n");
        form = std::make_unique<TQTX57MainForm>();
        serial.Watch(*form);
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->FormShow();
    }
    bool ServersHold(quint16 rigctl, quint16 flrig) const
    {
        using TServer = TServers::TServer;
        const TServers *servers = form->Servers();
        return servers && servers->IsListening(TServer::Rigctl) && servers->Port(TServer::Rigctl) == rigctl
            && servers->IsListening(TServer::Flrig) && servers->Port(TServer::Flrig) == flrig;
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    PtyReceiver receiver;
    QString linePath; // the port the panel opens; the pty receiver's when empty
    std::unique_ptr<TQTX57MainForm> form;
    quint16 port = 0;
    quint16 flrigPort = 0;
};
