// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rigctld-compatible server: Hamlib's network protocol on a TCP port,
// answered from the panel's tuning. Serves many clients at once, each in
// order; runs on the thread that owns the panel. A client that holds an
// unfinished line for over 10 s is closed (a quiet one is not); when every
// place is taken, the client quiet for longest gives way to a new one. No
// client holds a descriptor of the program's reserve (common/DescriptorReserve.h).
#include "rigctl/RigctlExecute.h"
#include "rigctl/RigctlSession.h"
#include "rigctl/RigctlSettings.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTcpServer;
class QTimer;
class TRigctlPanel;

class TRigctlServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSessions = 1000;
    static constexpr int kSweepMs = 1000; // how often stalled clients are looked for
    static constexpr int kResumeAcceptMs = 50; // out of descriptors with no client to close
    static constexpr int kAcceptsPerTurn = 64;

    explicit TRigctlServer(TRigctlPanel &panel, QObject *parent = nullptr);
    ~TRigctlServer() override;

    // Listens on address:port (port 0: any free port, see Port()); closes
    // first if already listening. False, with a message in error, on failure.
    bool Listen(const QHostAddress &address, quint16 port, QString *error = nullptr);
    // Closes, then listens as the settings say when they are enabled. False,
    // with a message, for a bad address or port or when listening fails.
    bool Apply(const TRigctlSettings &settings, QString *error = nullptr);
    // Stops listening and ends every client's connection.
    void Close();

    bool IsListening() const;
    QHostAddress Address() const;
    quint16 Port() const;
    int SessionCount() const;

    // Tests: the clock the sessions are timed by, and the sweep's tick.
    void SetClock(TRigctlClock clock) { clock_ = std::move(clock); }
    void CloseStalled();

signals:
    void SessionCountChanged(int count);

private:
    // Takes the waiting connections; out of descriptors, the client quiet
    // for longest makes room.
    void AcceptPending();
    void AcceptClient(qintptr descriptor);
    void PauseAccepting();
    void SessionFinished(TRigctlSession *session);
    // Ends the session quiet for longest, to make room.
    void MakeRoom();

    TRigctlPanel &panel_;
    TRigctlClock clock_ = SteadyRigctlClock();
    QTcpServer *server_;
    QSocketNotifier *accepting_ = nullptr; // on the listening socket while it listens
    QTimer *sweep_;
    QList<TRigctlSession *> sessions_;
    TRigctlServerState state_;
    bool reserveReported_ = false;
};
