#pragma once
// The rigctld-compatible server: Hamlib's network protocol on a TCP port,
// answered from the panel's tuning. Serves many clients at once, each in
// order; runs on the thread that owns the panel.
#include "rigctl/RigctlExecute.h"
#include "rigctl/RigctlSettings.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class TRigctlPanel;
class TRigctlSession;

class TRigctlServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSessions = 64; // further clients are closed at once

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

signals:
    void SessionCountChanged(int count);

private:
    void AcceptClient(qintptr descriptor);
    void SessionFinished(TRigctlSession *session);

    TRigctlPanel &panel_;
    QTcpServer *server_;
    QList<TRigctlSession *> sessions_;
    TRigctlServerState state_;
};
