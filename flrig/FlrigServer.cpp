// SPDX-License-Identifier: GPL-3.0-or-later
#include "flrig/FlrigServer.h"

#include "common/DescriptorReserve.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace {

// Steady rather than wall time, so a change of the system clock can neither make a client look
// stalled nor reorder who has been quiet longest.
qint64 SteadyMs()
{
    using namespace std::chrono;
    return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CloseDescriptor(qintptr descriptor)
{
    ::close(int(descriptor));
}

} // namespace

TFlrigServer::TFlrigServer(TRigctlPanel &panel, QObject *parent)
    : QObject(parent), panel_(panel), clock_(&SteadyMs), server_(new QTcpServer(this)), sweep_(new QTimer(this))
{
    server_->setMaxPendingConnections(kMaxSessions);
    sweep_->setInterval(kSweepMs);
    connect(sweep_, &QTimer::timeout, this, &TFlrigServer::CloseStalled);
    connect(server_, &QTcpServer::newConnection, this, &TFlrigServer::AcceptPending);
    connect(server_, &QTcpServer::acceptError, this, &TFlrigServer::AcceptFailed);
}

TFlrigServer::~TFlrigServer()
{
    // Ends the sessions while sessions_ still exists; QObject's destructor deletes the child
    // objects after the members are gone.
    Close();
}

bool TFlrigServer::Listen(const QHostAddress &address, quint16 port, QString *error)
{
    Close();
    reserveReported_ = false;
    if (server_->listen(address, port)) {
        sweep_->start();
        return true;
    }
    if (error) {
        *error = QStringLiteral("flrig server: cannot listen on %1:%2: %3")
                     .arg(address.toString())
                     .arg(port)
                     .arg(server_->errorString());
    }
    return false;
}

bool TFlrigServer::Apply(const TRigctlSettings &settings, QString *error)
{
    // Closing comes before the checks, so disabled or unusable settings leave the server off, not
    // running on its old address.
    Close();
    if (!settings.Enabled)
        return true;
    const std::optional<QHostAddress> address = FlrigListenAddress(settings, error);
    if (!address)
        return false;
    // The range is checked before the cast to quint16, which would wrap 65536 to 0, and Listen
    // takes 0 as any free port.
    if (settings.Port < 1 || settings.Port > 65535) {
        if (error)
            *error = QStringLiteral("flrig server: port %1 is outside 1 to 65535").arg(settings.Port);
        return false;
    }
    return Listen(*address, quint16(settings.Port), error);
}

void TFlrigServer::Close()
{
    server_->close();
    sweep_->stop();
    // Abort reaches SessionFinished within the call and takes the session out of sessions_, so the
    // loop runs over a copy.
    const QList<TFlrigSession *> sessions = sessions_;
    for (TFlrigSession *session : sessions)
        session->Abort();
}

bool TFlrigServer::IsListening() const
{
    return server_->isListening();
}

quint16 TFlrigServer::Port() const
{
    return server_->serverPort();
}

int TFlrigServer::SessionCount() const
{
    return int(sessions_.size());
}

void TFlrigServer::AcceptPending()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        // Comes before the count check, since OutOfReserve may itself close a session and free a
        // place.
        if (!descriptors::LeavesReserve(socket->socketDescriptor()) && !(socket = OutOfReserve(socket)))
            continue;
        // At 1000 sessions MakeRoom brings the list to 999 before it returns, so the append below
        // ends at 1000 again.
        if (sessions_.size() >= kMaxSessions)
            MakeRoom();
        auto *session = new TFlrigSession(socket, panel_, state_, clock_, this);
        connect(session, &TFlrigSession::Finished, this, &TFlrigServer::SessionFinished);
        sessions_.append(session);
        emit SessionCountChanged(SessionCount());
    }
}

// A client whose descriptor stands in the program's reserve: the client quiet
// for longest gives way and the new one moves down into its number; with
// none to give way it is turned away. Null when it is.
QTcpSocket *TFlrigServer::OutOfReserve(QTcpSocket *socket)
{
    descriptors::SayReserveReached("flrig server", &reserveReported_);
    qintptr lower = -1;
    if (!sessions_.isEmpty()) {
        MakeRoom(); // its descriptor is free at once
        lower = descriptors::CopyOutOfReserve(socket->socketDescriptor());
    }
    // The copy has to be taken before this delete, while the old descriptor is still open.
    delete socket; // closes the descriptor in the reserve
    if (lower < 0)
        return nullptr;
    auto *moved = new QTcpSocket(server_);
    // On failure the new socket has not taken lower over, so the descriptor is closed by hand.
    if (!moved->setSocketDescriptor(lower)) {
        delete moved;
        CloseDescriptor(lower);
        return nullptr;
    }
    return moved;
}

// Out of descriptors: QTcpServer has paused; the client quiet for longest
// makes room, or with none the server waits a moment rather than spin.
void TFlrigServer::AcceptFailed()
{
    if (!server_->isListening())
        return;
    if (!sessions_.isEmpty()) {
        MakeRoom();
        server_->resumeAccepting();
        return;
    }
    // With server_ as the context, the timer's call is dropped if that object is destroyed first.
    QTimer::singleShot(kResumeAcceptMs, server_, [server = server_] { server->resumeAccepting(); });
}

void TFlrigServer::SessionFinished(TFlrigSession *session)
{
    if (!sessions_.removeOne(session))
        return;
    // Deletion waits for the event loop, because Finished is emitted from inside the session's own
    // End and its callers have yet to return.
    session->deleteLater();
    emit SessionCountChanged(SessionCount());
}

void TFlrigServer::MakeRoom()
{
    // Compares the times of the last input, so an idle client goes before a busy one; among equals
    // the earliest accepted goes. With 500, 200 and 200 the second is ended.
    const auto quietest = std::min_element(sessions_.begin(), sessions_.end(),
        [](const TFlrigSession *a, const TFlrigSession *b) { return a->LastHeard() < b->LastHeard(); });
    if (quietest != sessions_.end())
        (*quietest)->Abort();
}

void TFlrigServer::CloseStalled()
{
    const qint64 now = clock_();
    const QList<TFlrigSession *> sessions = sessions_;
    for (TFlrigSession *session : sessions) {
        if (session->Stalled(now))
            session->Abort();
    }
}

std::optional<QHostAddress> FlrigListenAddress(const TRigctlSettings &settings, QString *error)
{
    const QByteArray text = settings.Address.trimmed();
    if (text.isEmpty() || text.compare("localhost", Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    if (!address.setAddress(QString::fromLatin1(text))) {
        if (error)
            *error = QStringLiteral("flrig server: \"%1\" is not an IP address").arg(QString::fromLatin1(text));
        return std::nullopt;
    }
    if (address == QHostAddress(QHostAddress::AnyIPv6))
        return QHostAddress(QHostAddress::Any);
    return address;
}
