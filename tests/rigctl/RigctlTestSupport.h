// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the server tests: the bound of their waits, running a program
// without blocking the server, a reference rigctld, and a client.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <functional>
#include <memory>

// The bound of the server tests' waits (qtxtest::WaitUntil): a hang guard,
// not a timing check.
inline constexpr int kGuardMs = 30000;

struct TProgramResult {
    bool Finished = false;
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// Runs a program to its end while the event loop keeps serving.
TProgramResult RunProgram(const QString &program, const QStringList &args);

// A loopback port for a server a test cannot start on port 0 itself (one its
// settings name: the window's, the program's, a reference rigctld): the port
// the kernel gives a socket bound to port 0, read back and let go; then
// start(port) starts the server there and says whether that server holds it
// (it listens there, or the process owns the listener). A port another
// process took in between is left for the next one, so no test talks to a
// server of someone else's. 0 when no attempt held.
quint16 StartOnFreePort(const std::function<bool(quint16)> &start);

// Whether process pid holds a socket listening on 127.0.0.1:port.
bool ListensOn(qint64 pid, quint16 port);

// Hamlib's rigctld with the dummy rig on a free loopback port.
class TReferenceRigctld {
public:
    TReferenceRigctld();
    ~TReferenceRigctld();
    bool Started() const { return started_; }
    quint16 Port() const { return port_; }
    QString Error() const { return error_; }

private:
    QProcess process_;
    quint16 port_ = 0;
    bool started_ = false;
    QString error_;
};

// A connected client socket, or null (with a failed expectation).
std::unique_ptr<QTcpSocket> ConnectClient(quint16 port);

// Sends text and reads until the answer holds `lines` line breaks.
QByteArray Exchange(QTcpSocket &socket, const QByteArray &text, int lines, int guardMs = kGuardMs);

// Sends text and reads until the answer ends with `end`.
QByteArray ExchangeUntil(QTcpSocket &socket, const QByteArray &text, const QByteArray &end);

// Sends text, then ",\get_powerstat" as a fence; the bytes before the fence's
// answer: the whole answer, without knowing its length. Not for rigctld 4.5,
// which keeps a separator for later "+" commands of every client.
QByteArray ExchangeFenced(QTcpSocket &socket, const QByteArray &text);
