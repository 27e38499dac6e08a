#pragma once
// One rigctld client: reads its lines, answers each in order, and closes a
// client that sends bytes no client sends, a line over 1 KiB, or lets its
// unread answers pile up. A client never holds the event loop for long: a
// burst is answered a few lines per turn.
#include "rigctl/RigctlExecute.h"

#include <QObject>

class QTcpSocket;
class TRigctlPanel;

class TRigctlSession : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxLineBytes = 1024;         // without the line break
    static constexpr qint64 kMaxBacklogBytes = 64 * 1024;    // answers not yet taken
    static constexpr qsizetype kReadBufferBytes = 16 * 1024; // the rest waits in the kernel
    static constexpr int kLinesPerTurn = 32;

    // Takes the socket over (it becomes a child of the session). An unbuffered
    // socket saves a copy and a queued flush per answer; the session keeps
    // its own bounded input buffer either way.
    TRigctlSession(QTcpSocket *socket, TRigctlPanel &panel, QObject *parent = nullptr);

    // Ends the connection at once.
    void Abort();

signals:
    // The connection has ended; emitted once.
    void Finished(TRigctlSession *session);

private:
    void ServeLines();
    // Answers one line; false when the session must end.
    bool ServeLine(QByteArrayView line);
    void End();

    QTcpSocket *socket_;
    TRigctlPanel &panel_;
    TRigctlSessionState state_;
    QByteArray pending_; // received, not yet answered
    bool serveQueued_ = false;
    bool ended_ = false;
};
