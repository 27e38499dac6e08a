// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window started from its files on a pty receiver, with the rigctl
// and flrig servers enabled on free loopback ports.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include "app/QTX57Main.h"
#include <gtest/gtest.h>
#include <memory>

class PanelWithRigctl : public ::testing::Test {
protected:
    // Writes the line and server settings, shows the window and waits for
    // the connect's outcome.
    void Start()
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                                        + "\r\nFlowControl=NONE\r\n");
        folder.write("QTX57_controller.ini", "[RIGCTLD]\r\nEnabled=1\r\nPort=" + QByteArray::number(port)
                                                 + "\r\n[FLRIG]\r\nEnabled=1\r\nPort=" + QByteArray::number(flrigPort)
                                                 + "\r\n");
        form = std::make_unique<TQTX57MainForm>();
        serial.Watch(*form);
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->FormShow();
        ASSERT_TRUE(WaitForConnectOutcome(*form));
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
    std::unique_ptr<TQTX57MainForm> form;
    quint16 port = FreeLoopbackPort();
    quint16 flrigPort = FreeLoopbackPort();
};
