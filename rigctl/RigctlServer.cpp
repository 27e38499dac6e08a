#include "rigctl/RigctlServer.h"

#include "rigctl/RigctlSession.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <unistd.h>

namespace {

// Hands out unbuffered sockets: an answer goes to the kernel in its write call.
class TUnbufferedTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState,
                                         QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            delete socket;
            ::close(int(descriptor));
            return;
        }
        addPendingConnection(socket);
    }
};

} // namespace

TRigctlServer::TRigctlServer(TRigctlPanel &panel, QObject *parent)
    : QObject(parent), panel_(panel), server_(new TUnbufferedTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &TRigctlServer::AcceptClients);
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

void TRigctlServer::AcceptClients()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        if (sessions_.size() >= kMaxSessions) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *session = new TRigctlSession(socket, panel_, this);
        connect(session, &TRigctlSession::Finished, this, &TRigctlServer::SessionFinished);
        sessions_.append(session);
        emit SessionCountChanged(SessionCount());
    }
}

void TRigctlServer::SessionFinished(TRigctlSession *session)
{
    if (!sessions_.removeOne(session))
        return;
    session->deleteLater();
    emit SessionCountChanged(SessionCount());
}
