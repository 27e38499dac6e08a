// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/rigctl/RigctlTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Runs child programs and loopback clients for the tests, waiting through WaitUntil so that a
// server in the same thread keeps answering meanwhile. StartOnFreePort proposes a port and
// ListensOn confirms which process holds it; TReferenceRigctld joins the two to bring up a real
// rigctld. The exchange functions write a request, then collect the reply until their end
// condition, a disconnect or the time limit, so a short reply comes back as it is for the caller
// to compare.
TProgramResult RunProgram(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    TProgramResult result;
    if (!process.waitForStarted(10000))
        return result;
    result.Finished = qtxtest::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, kGuardMs);
    if (!result.Finished) {
        // After a kill the exit code means nothing, so callers look at Finished first.
        process.kill();
        process.waitForFinished();
    }
    result.ExitCode = process.exitCode();
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}

// Another process can take the port between the probe's release and start(), so a failed start
// gets a new port, up to 20 times; 0 means none worked.
quint16 StartOnFreePort(const std::function<bool(quint16)> &start)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        quint16 port = 0;
        {
            // The inner scope closes the probe before start() runs; still open, it would hold the
            // port itself.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return 0;
            port = probe.serverPort();
        }
        if (start(port))
            return port;
    }
    return 0;
}

// From /proc/net/tcp and the process's descriptors (IPv4).
bool ListensOn(qint64 pid, quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QSet<QString> inodes;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Field 9 is the socket's inode, the number that the descriptor links below carry as
        // "socket:[n]"; the size check skips the empty last line.
        if (fields.size() > 9 && fields[1] == local && fields[3] == "0A") // 0A: LISTEN
            inodes.insert(QStringLiteral("socket:[%1]").arg(QString::fromLatin1(fields[9])));
    }
    if (inodes.isEmpty())
        return false;
    std::error_code error;
    for (const auto &fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        // A descriptor may close while the directory is being read; its link then fails to resolve
        // and is passed over.
        std::error_code unread;
        const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), unread);
        if (!unread && inodes.contains(QString::fromStdString(target.string())))
            return true;
    }
    return false;
}

TReferenceRigctld::TReferenceRigctld()
{
    port_ = StartOnFreePort([&](quint16 port) {
        process_.start("rigctld", {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port)});
        if (!process_.waitForStarted(kGuardMs)) {
            error_ = "rigctld did not start: " + process_.errorString();
            return false;
        }
        // Its own listener, not a connection that another test's server on
        // the same port would take as well.
        const bool listens = qtxtest::WaitUntil([&] {
            // A child that exits early ends the wait at once; the second state check then tells
            // that apart from listening.
            return process_.state() != QProcess::Running || ListensOn(process_.processId(), port);
        }, kGuardMs) && process_.state() == QProcess::Running;
        if (!listens) {
            error_ = "rigctld did not listen: " + QString::fromLocal8Bit(process_.readAllStandardError());
            // The next attempt starts the same QProcess again, which works only once this child
            // has ended.
            process_.kill();
            process_.waitForFinished();
        }
        return listens;
    });
    started_ = port_ != 0;
}

// Asks the child to end, and kills it if it is still running after 5 s, so no rigctld outlives the
// test.
TReferenceRigctld::~TReferenceRigctld()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
}

std::unique_ptr<QTcpSocket> ConnectClient(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    const bool connected = qtxtest::WaitUntil([&] {
        // Unconnected counts as an outcome too, so a refused connection fails at once instead of
        // using up the time limit.
        return socket->state() == QAbstractSocket::ConnectedState
            || socket->state() == QAbstractSocket::UnconnectedState;
    }, kGuardMs);
    EXPECT_TRUE(connected && socket->state() == QAbstractSocket::ConnectedState)
        << "cannot connect to port " << port;
    if (socket->state() != QAbstractSocket::ConnectedState)
        return nullptr;
    return socket;
}

QByteArray Exchange(QTcpSocket &socket, const QByteArray &text, int lines, int guardMs)
{
    QByteArray got;
    socket.write(text);
    socket.flush();
    qtxtest::WaitUntil([&] {
        got += socket.readAll();
        return got.count('\n') >= lines || socket.state() != QAbstractSocket::ConnectedState;
    }, guardMs);
    // The last read picks up bytes that arrived along with a disconnect.
    return got + socket.readAll();
}

// For replies known by their ending rather than their line count; the collected bytes must stop
// exactly at `end`.
QByteArray ExchangeUntil(QTcpSocket &socket, const QByteArray &text, const QByteArray &end)
{
    QByteArray got;
    socket.write(text);
    socket.flush();
    qtxtest::WaitUntil([&] {
        got += socket.readAll();
        return got.endsWith(end) || socket.state() != QAbstractSocket::ConnectedState;
    }, kGuardMs);
    return got;
}

// For replies of unknown length: a command with a known answer follows the text, and since answers
// come in order, that answer marks where the text's own replies stop. It is cut off before
// returning.
QByteArray ExchangeFenced(QTcpSocket &socket, const QByteArray &text)
{
    QByteArray got;
    const QByteArray fence = "get_powerstat:,Power Status: 1\nRPRT 0\n";
    socket.write(text + ",\\get_powerstat\n");
    socket.flush();
    qtxtest::WaitUntil([&] {
        got += socket.readAll();
        return got.endsWith(fence) || socket.state() != QAbstractSocket::ConnectedState;
    }, kGuardMs);
    EXPECT_TRUE(got.endsWith(fence)) << "no fence in: " << got.toStdString();
    got.chop(fence.size());
    return got;
}
