// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program on a private X server for a test: a private Xvfb, the
// receiver emulator on a pty with a traffic log, the built program copied into
// a temporary program folder whose Serial0.INI names the emulator's pty, and
// an XTest client that has found the panel's window and focused it. SetUp
// returns once the panel polls the receiver; TearDown ends the panel.
#include "tests/support/WaitUntil.h"
#include "tests/support/XClient.h"
#include "tests/support/XvfbServer.h"
#include "tests/tools/SimRunner.h"

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class PanelOnXServer : public ::testing::Test {
protected:
    static constexpr int kBoundMs = 30000;

    void SetUp() override;
    void TearDown() override;

    // The emulator's options; the traffic log is added to them.
    virtual QStringList SimArguments() const { return {}; }
    // Writes the files the panel is to find in its folder at start.
    virtual void WriteProgramFiles() {}
    // Whether the servers' module is copied beside the program.
    virtual bool WithServersModule() const { return true; }
    // Runs in the panel's process before it starts (limits, for example);
    // only what is safe between fork and exec.
    virtual void InPanelProcess() const {}

    QString ProgramFile(const QString &name) const { return m_dir.filePath(name); }
    void WriteProgramFile(const QString &name, const QByteArray &bytes) const;
    // The file's bytes; empty when it cannot be read.
    QByteArray ReadProgramFile(const QString &name) const;
    // What the emulator's traffic log holds so far.
    QByteArray LogText() const;
    // The top left corner of the panel's window on the screen.
    QPoint WindowOrigin() const;
    // Sends the panel SIGTERM if it runs; false when it did not end within the bound.
    bool StopPanel();
    // How the panel ended: its exit code, or -1 while it runs or after a crash.
    int PanelExitCode() const;
    // The running panel's process id.
    qint64 PanelPid() const { return m_panel.processId(); }
    // Sends the panel a signal; it must run.
    void SignalPanel(int signalNumber);
    // Waits for the panel to end by itself; false when it still runs after ms.
    bool WaitForPanelEnd(int ms);

private:
    QTemporaryDir m_dir;
    qtxtest::XvfbServer m_xvfb;
    SimRunner m_sim;
    QProcess m_panel;
    qtxtest::XClient::WindowId m_window = 0;

protected:
    // The test's mouse and keyboard; declared last, to close before the server ends.
    std::unique_ptr<qtxtest::XClient> x;
};
