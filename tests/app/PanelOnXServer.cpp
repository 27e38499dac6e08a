// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelOnXServer.h"
#include "tests/support/ProgramCopy.h"

#include <QFile>
#include <QProcessEnvironment>

#include <csignal>

namespace {

const QString kLogName = QStringLiteral("traffic.log");

} // namespace

// The order matters: the panel's environment needs the display of the running X server, and
// Serial0.INI needs the path the simulator has once started. A failed ASSERT leaves this function
// at once, so no later step runs on a missing part.
void PanelOnXServer::SetUp()
{
    const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    ASSERT_FALSE(bin.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    ASSERT_TRUE(m_dir.isValid()) << m_dir.errorString().toStdString();
    QString error;
    ASSERT_TRUE(m_xvfb.start(&error)) << error.toStdString();
    const QStringList simArguments = SimArguments() + QStringList{"--log", ProgramFile(kLogName)};
    ASSERT_TRUE(m_sim.start(simArguments, &error)) << error.toStdString();
    ASSERT_TRUE(qtxtest::CopyProgram(bin, m_dir.path(), WithServersModule()));
    // An ASSERT that fails inside the helper returns only from the helper; this wrapper makes
    // SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(WriteProgramFile("Serial0.INI", "[SerialPort]\r\nPort=" + m_sim.path().toLocal8Bit()
                                                                + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                                                                  "StopBit=1\r\nFlowControl=NONE\r\n"));
    ASSERT_NO_FATAL_FAILURE(WriteProgramFiles());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_xvfb.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    m_panel.setProcessEnvironment(env);
    m_panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the forked child just before exec, so it has to be set before start() and
    // InPanelProcess() may make only async-signal-safe calls.
    m_panel.setChildProcessModifier([this] { InPanelProcess(); });
    m_panel.start(ProgramFile("qtx57_controller"), {});
    ASSERT_TRUE(m_panel.waitForStarted()) << m_panel.errorString().toStdString();

    x = std::make_unique<qtxtest::XClient>(m_xvfb.display());
    ASSERT_TRUE(x->isOpen()) << x->error().toStdString();
    // The assignment inside the condition keeps the id of the window found; 0 means not there yet
    // and the search is repeated.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return (m_window = x->findWindow("QTX57 CONTROLLER")) != 0; }, kBoundMs))
            << "the panel showed no window";
    x->focus(m_window); // as a window manager does for a new window
    // Polling: what the user does goes to the receiver at once.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return LogText().contains(" RX R"); }, kBoundMs))
            << "the panel did not poll; the log:\n" << LogText().constData();
}

void PanelOnXServer::TearDown()
{
    StopPanel();
}

void PanelOnXServer::WriteProgramFile(const QString &name, const QByteArray &bytes) const
{
    // WriteOnly truncates, so an existing file of that name is replaced; the destructor flushes
    // and closes it.
    QFile file(ProgramFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
}

QByteArray PanelOnXServer::ReadProgramFile(const QString &name) const
{
    QFile file(ProgramFile(name));
    // A file that cannot be opened reads as empty, so a wait on LogText() simply finds no match
    // and looks again.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PanelOnXServer::LogText() const
{
    return ReadProgramFile(kLogName);
}

QPoint PanelOnXServer::WindowOrigin() const
{
    return x->geometry(m_window).topLeft();
}

bool PanelOnXServer::StopPanel()
{
    if (m_panel.state() == QProcess::NotRunning)
        return true; // no pid to signal
    ::kill(pid_t(m_panel.processId()), SIGTERM);
    // False means the panel was still running kBoundMs after SIGTERM.
    return m_panel.waitForFinished(kBoundMs);
}

int PanelOnXServer::PanelExitCode() const
{
    // Exit codes are 0 to 255 here, so -1 cannot be mistaken for one; it stands for a panel still
    // running or ended by a signal.
    if (m_panel.state() != QProcess::NotRunning || m_panel.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_panel.exitCode();
}

void PanelOnXServer::SignalPanel(int signalNumber)
{
    // Without a running process processId() is 0, and kill(0, ...) would signal the test's own
    // process group.
    ASSERT_EQ(m_panel.state(), QProcess::Running);
    ::kill(pid_t(m_panel.processId()), signalNumber);
}

bool PanelOnXServer::WaitForPanelEnd(int ms)
{
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    return m_panel.state() == QProcess::NotRunning || m_panel.waitForFinished(ms);
}
