// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flrig-compatible XML-RPC server: flrig's interface over HTTP/1.1 on a
// TCP port (12345 by default), answered from the panel's tuning; beside the
// rigctld-compatible server and under its rules: loopback unless the
// settings name another address, many clients at once, each in order, a
// client holding an unfinished request for over 10 s closed, the client
// quiet for longest giving way when every place is taken or descriptors run
// out; no client holds a descriptor of the program's reserve
// (common/DescriptorReserve.h). Runs on the thread that owns the panel.
#include "common/RigctlSettings.h"
#include "flrig/FlrigMethods.h"
#include "flrig/FlrigSession.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QTimer;
class TRigctlPanel;

class TFlrigServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSessions = 1000;
    static constexpr int kSweepMs = 1000;
    static constexpr int kResumeAcceptMs = 50; // out of descriptors with no client to close

    explicit TFlrigServer(TRigctlPanel &panel, QObject *parent = nullptr);
    ~TFlrigServer() override;

    // Listens on address:port (port 0: any free port); closes first. False,
    // with a message in error, on failure.
    bool Listen(const QHostAddress &address, quint16 port, QString *error = nullptr);
    // Closes, then listens as the settings say when they are enabled.
    bool Apply(const TRigctlSettings &settings, QString *error = nullptr);
    // Stops listening and ends every client's connection.
    void Close();

    bool IsListening() const;
    quint16 Port() const;
    int SessionCount() const;

    // Tests: the clock the sessions are timed by, and the sweep's tick.
    void SetClock(TFlrigClock clock) { clock_ = std::move(clock); }
    void CloseStalled();

signals:
    void SessionCountChanged(int count);

private:
    void AcceptPending();
    void AcceptFailed();
    QTcpSocket *OutOfReserve(QTcpSocket *socket);
    void SessionFinished(TFlrigSession *session);
    void MakeRoom();

    TRigctlPanel &panel_;
    TFlrigClock clock_;
    QTcpServer *server_;
    QTimer *sweep_;
    QList<TFlrigSession *> sessions_;
    bool reserveReported_ = false;
    TFlrigState state_;
};

// The address the server listens on, from its settings: empty or
// "localhost" is loopback, "::" every address of both families; nullopt (and
// a message in error) for text that is not an IP address.
std::optional<QHostAddress> FlrigListenAddress(const TRigctlSettings &settings, QString *error = nullptr);
