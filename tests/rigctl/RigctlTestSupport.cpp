#include "tests/rigctl/RigctlTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <QTcpServer>
#include <gtest/gtest.h>

TProgramResult RunProgram(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    TProgramResult result;
    if (!process.waitForStarted(10000))
        return result;
    result.Finished = qtxtest::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, kGuardMs);
    if (!result.Finished) {
        process.kill();
        process.waitForFinished();
    }
    result.ExitCode = process.exitCode();
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}

quint16 FreeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TReferenceRigctld::TReferenceRigctld()
{
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
        port_ = FreeLoopbackPort();
        process_.start("rigctld", {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)});
        if (!process_.waitForStarted(10000)) {
            error_ = "rigctld did not start: " + process_.errorString();
            return;
        }
        started_ = qtxtest::WaitUntil([&] {
            if (process_.state() != QProcess::Running)
                return true;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            return probe.waitForConnected(200);
        }, 10000) && process_.state() == QProcess::Running;
        if (!started_) {
            error_ = "rigctld did not listen: " + QString::fromLocal8Bit(process_.readAllStandardError());
            process_.kill();
            process_.waitForFinished();
        }
    }
}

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
    return got + socket.readAll();
}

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
