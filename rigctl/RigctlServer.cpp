#include "rigctl/RigctlServer.h"

#include "rigctl/RigctlSession.h"

#include <QTcpServer>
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
      server_(new TDescriptorServer([this](qintptr descriptor) { AcceptClient(descriptor); }, this))
{
}

TRigctlServer::~TRigctlServer()
{
    Close();
}

bool TRigctlServer::Listen(const QHostAddress &address, quint16 port, QString *error)
{
    Close();
    if (server_->listen(address, port))
        return true;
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
    if (!socket->IsOpen() || sessions_.size() >= kMaxSessions)
        return; // the socket closes the connection
    auto *session = new TRigctlSession(std::move(socket), panel_, &state_, this);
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
