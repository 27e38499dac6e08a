// SPDX-License-Identifier: GPL-3.0-or-later
// The real program against the real emulator behind a symlink: the emulator
// ends (its pty hangs up) and starts again on the same link, and the panel
// connects again by itself, with a new handshake and polling.
#include "AppTestSupport.h"
#include "tests/tools/SimRunner.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <csignal>

namespace {

QByteArray ReadLog(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether process pid has path open.
bool HoldsFile(qint64 pid, const QString &path)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QStringList entries = fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &fd) { return QFileInfo(fds.filePath(fd)).symLinkTarget() == path; });
}

TEST(ReconnectRun, EmulatorStartedAgainOnTheSameLinkIsReconnectedWithoutAClick)
{
    const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    ASSERT_FALSE(bin.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    QTemporaryDir dir;
    const QString program = dir.filePath("qtx57_controller");
    ASSERT_TRUE(QFile::copy(bin + "/qtx57_controller", program));
    const QString link = dir.filePath("receiver");
    const QString firstLog = dir.filePath("first.log"), secondLog = dir.filePath("second.log");

    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--link", link, "--log", firstLog}, &error)) << error.toStdString();
    QFile serial(dir.filePath("Serial0.INI"));
    ASSERT_TRUE(serial.open(QIODevice::WriteOnly));
    serial.write("[SerialPort]\r\nPort=" + link.toLocal8Bit()
                 + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n");
    serial.close();

    QProcess panel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    panel.setProcessEnvironment(env);
    panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    panel.start(program, {});
    ASSERT_TRUE(panel.waitForStarted());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return ReadLog(firstLog).contains(" RX R"); }, 30000));

    const QString pty = QFileInfo(link).symLinkTarget();
    ASSERT_TRUE(HoldsFile(panel.processId(), pty)) << pty.toStdString();
    ASSERT_EQ(sim.stop(), 0); // the pty hangs up, the link goes
    ASSERT_FALSE(QFileInfo::exists(link));
    // The panel has seen the hang-up once it lets the old pty go; from then
    // on it looks for the device at its own interval.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !HoldsFile(panel.processId(), pty); }, 30000));

    SimRunner again;
    ASSERT_TRUE(again.start({"--link", link, "--log", secondLog}, &error)) << error.toStdString();
    // No click: the handshake, then polling on the new pty.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return ReadLog(secondLog).contains(" RX R"); }, 30000))
        << ReadLog(secondLog).constData();
    const QByteArray log = ReadLog(secondLog);
    EXPECT_LT(log.indexOf(" RX Q"), log.indexOf(" RX R")) << log.constData();
    EXPECT_GE(log.indexOf(" RX Q"), 0);

    ::kill(pid_t(panel.processId()), SIGTERM);
    ASSERT_TRUE(panel.waitForFinished(30000));
    EXPECT_EQ(panel.exitCode(), 0);
}

} // namespace
