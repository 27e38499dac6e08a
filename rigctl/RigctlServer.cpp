#include "rigctl/RigctlServer.h"

#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Hands each accepted descriptor on as it is: the sessions watch it directly.
class TDescriptorServer : public QTcpServer {
public:
    TDescriptorServer(std::function<void(qintptr)> accept, QObject *parent)
        : QTcpServer(parent), accept_(std::move(accept))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override { accept_(descriptor); }

private:
    std::function<void(qintptr)> accept_;
};

} // namespace

TRigctlServer::TRigctlServer(TRigctlPanel &panel, QObject *parent)
    : QObject(parent),
      panel_(panel),
      server_(new TDescriptorServer([this](qintptr descriptor) { AcceptClient(descriptor); }, this)),
      sweep_(new QTimer(this))
{
    sweep_->setInterval(kSweepMs);
    connect(sweep_, &QTimer::timeout, this, &TRigctlServer::CloseStalled);
}

TRigctlServer::~TRigctlServer()
{
    Close();
}

bool TRigctlServer::Listen(const QHostAddress &address, quint16 port, QString *error)
{
    Close();
    RaiseDescriptorLimit(kMaxSessions + 64); // room for every client beside the panel's own
    if (server_->listen(address, port)) {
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
    Close();
    if (!settings.Enabled)
        return true;
    const std::optional<QHostAddress> address = RigctlListenAddress(settings, error);
    if (!address)
        return false;
    if (settings.Port < 1 || settings.Port > 65535) {
        if (error)
            *error = QStringLiteral("rigctld server: port %1 is outside 1 to 65535").arg(settings.Port);
        return false;
    }
    return Listen(*address, quint16(settings.Port), error);
}

void TRigctlServer::Close()
{
    server_->close();
    sweep_->stop();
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

void TRigctlServer::AcceptClient(qintptr descriptor)
{
    auto socket = std::make_unique<TRigctlSocket>(descriptor);
    if (!socket->IsOpen())
        return; // the socket closes the connection
    if (sessions_.size() >= kMaxSessions)
        MakeRoom();
    auto *session = new TRigctlSession(std::move(socket), panel_, &state_, this, clock_);
    connect(session, &TRigctlSession::Finished, this, &TRigctlServer::SessionFinished);
    sessions_.append(session);
    emit SessionCountChanged(SessionCount());
}

void TRigctlServer::SessionFinished(TRigctlSession *session)
{
    if (!sessions_.removeOne(session))
        return;
    session->deleteLater();
    emit SessionCountChanged(SessionCount());
}

void TRigctlServer::MakeRoom()
{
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
        if (session->Stalled(now))
            session->Abort();
    }
}
