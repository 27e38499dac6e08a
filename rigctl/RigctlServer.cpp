// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlServer.h"

#include "common/DescriptorReserve.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>

// Takes TCP clients from one listening socket and keeps a session for each. A notifier on that
// socket drives AcceptPending, and a timer that runs while listening drives CloseStalled. Every
// forced end goes through the session's Abort, whose Finished signal leads to SessionFinished,
// where the session leaves the list and is scheduled for deletion.
TRigctlServer::TRigctlServer(TRigctlPanel &panel, QObject *parent)
    : QObject(parent), panel_(panel), server_(new QTcpServer(this)), sweep_(new QTimer(this))
{
    sweep_->setInterval(kSweepMs);
    connect(sweep_, &QTimer::timeout, this, &TRigctlServer::CloseStalled);
}

TRigctlServer::~TRigctlServer()
{
    // Sessions point to state_ and clock_, so they are ended while those members still exist.
    Close();
}

bool TRigctlServer::Listen(const QHostAddress &address, quint16 port, QString *error)
{
    Close();
    reserveReported_ = false;
    RaiseDescriptorLimit(kMaxSessions + 64); // room for every client beside the panel's own
    if (server_->listen(address, port)) {
        // The connections are taken here, not by QTcpServer: it would try
        // again and again, at full speed, while the process has no
        // descriptor left for them.
        server_->pauseAccepting();
        accepting_ = new QSocketNotifier(server_->socketDescriptor(), QSocketNotifier::Read, this);
        connect(accepting_, &QSocketNotifier::activated, this, &TRigctlServer::AcceptPending);
        sweep_->start();
        return true;
    }
    if (error) {
        *error = QStringLiteral("rigctld server: cannot listen on %1:%2: %3")
                     .arg(address.toString())
                     .arg(port)
                     .arg(server_->errorString());
    }
    return false;
}

bool TRigctlServer::Apply(const TRigctlSettings &settings, QString *error)
{
    // Closing comes first, so settings that fail the checks below leave the server closed, not
    // listening as before.
    Close();
    if (!settings.Enabled)
        return true;
    const std::optional<QHostAddress> address = RigctlListenAddress(settings, error);
    if (!address)
        return false;
    // Checked before the cast to quint16, which would turn 65536 into 0 and so listen on any free
    // port.
    if (settings.Port < 1 || settings.Port > 65535) {
        if (error)
            *error = QStringLiteral("rigctld server: port %1 is outside 1 to 65535").arg(settings.Port);
        return false;
    }
    return Listen(*address, quint16(settings.Port), error);
}

void TRigctlServer::Close()
{
    // The notifier goes before the socket it watches is closed, so it never watches a dead
    // descriptor.
    delete accepting_;
    accepting_ = nullptr;
    server_->close();
    sweep_->stop();
    // Abort comes back through SessionFinished, which removes from sessions_; the loop needs a
    // copy that does not change under it.
    const QList<TRigctlSession *> sessions = sessions_;
    for (TRigctlSession *session : sessions)
        session->Abort();
}

bool TRigctlServer::IsListening() const
{
    return server_->isListening();
}

QHostAddress TRigctlServer::Address() const
{
    return server_->serverAddress();
}

quint16 TRigctlServer::Port() const
{
    return server_->serverPort();
}

int TRigctlServer::SessionCount() const
{
    return int(sessions_.size());
}

void TRigctlServer::AcceptPending()
{
    // accepting_ is tested each round because ending a session emits SessionCountChanged, and a
    // receiver that calls Close there deletes the notifier. Clients beyond the limit per turn wait
    // for the next activation.
    for (int n = 0; n < kAcceptsPerTurn && accepting_; ++n) {
        qint64 accepted = AcceptConnection(server_->socketDescriptor());
        if (accepted >= 0 && !descriptors::LeavesReserve(qintptr(accepted))) {
            descriptors::SayReserveReached("rigctld server", &reserveReported_);
            if (sessions_.isEmpty()) {
                CloseConnection(qintptr(accepted)); // the program's own files hold the rest
                PauseAccepting();
                return;
            }
            MakeRoom(); // its descriptor is free at once
            accepted = descriptors::MoveOutOfReserve(qintptr(accepted));
            if (accepted < 0)
                continue;
        }
        if (accepted >= 0) {
            AcceptClient(qintptr(accepted));
        } else if (accepted == kNoDescriptorLeft && !sessions_.isEmpty()) {
            MakeRoom(); // its descriptor is free at once
        } else if (accepted == kNoDescriptorLeft) {
            PauseAccepting();
            return;
        } else {
            return; // none waiting
        }
    }
}

// Nothing to make room with: wait a moment rather than spin.
void TRigctlServer::PauseAccepting()
{
    accepting_->setEnabled(false);
    // With the notifier as its context, the timer's call is dropped if Close deletes the notifier
    // first.
    QTimer::singleShot(kResumeAcceptMs, accepting_, [notifier = accepting_] { notifier->setEnabled(true); });
}

void TRigctlServer::AcceptClient(qintptr descriptor)
{
    auto socket = std::make_unique<TRigctlSocket>(descriptor);
    if (!socket->IsOpen())
        return; // the socket closes the connection
    if (sessions_.size() >= kMaxSessions)
        MakeRoom();
    // The session gets state_ by address, so a mode name set by one client reads back for the
    // others.
    auto *session = new TRigctlSession(std::move(socket), panel_, &state_, this, clock_);
    connect(session, &TRigctlSession::Finished, this, &TRigctlServer::SessionFinished);
    sessions_.append(session);
    emit SessionCountChanged(SessionCount());
}

void TRigctlServer::SessionFinished(TRigctlSession *session)
{
    if (!sessions_.removeOne(session))
        return;
    // Deleted later because this runs inside the session's own Finished signal.
    session->deleteLater();
    emit SessionCountChanged(SessionCount());
}

void TRigctlServer::MakeRoom()
{
    // With clients last heard at 5000, 3000 and 9000, the second is ended; on a tie it is the one
    // that connected first.
    const auto quietest = std::min_element(sessions_.begin(), sessions_.end(),
        [](const TRigctlSession *a, const TRigctlSession *b) { return a->LastHeard() < b->LastHeard(); });
    if (quietest != sessions_.end())
        (*quietest)->Abort(); // its Finished takes it off the list
}

void TRigctlServer::CloseStalled()
{
    const qint64 now = clock_();
    const QList<TRigctlSession *> sessions = sessions_;
    for (TRigctlSession *session : sessions) {
        // A wait begun at 2000 is not over the limit at 12000, but is at 12001. An aborted session
        // stays valid for this loop, as its deletion waits for the event loop.
        if (session->Stalled(now))
            session->Abort();
    }
}
