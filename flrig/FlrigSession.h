// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One client of the flrig-compatible server: HTTP/1.1 requests, one after
// another on a kept-alive connection, each answered in order. The rules of
// the rigctld-compatible server's clients hold: a request over the bounds is
// answered with an error and the connection closes; a client that lets its
// unread answers pile up is closed; one that holds an unfinished request for
// over 10 s is closed by the server's sweep (a quiet one is not); a burst is
// answered a few requests per turn of the event loop.
#include "flrig/FlrigMethods.h"

#include <QByteArray>
#include <QObject>
#include <functional>

class QTcpSocket;
class TRigctlPanel;

using TFlrigClock = std::function<qint64()>; // milliseconds on a steady clock

class TFlrigSession : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBacklogBytes = 256 * 1024; // answers not yet taken
    static constexpr int kRequestsPerTurn = 16;
    static constexpr qint64 kMaxUnfinishedMs = 10000;

    // Takes the connected socket over (and its parent).
    TFlrigSession(QTcpSocket *socket, TRigctlPanel &panel, TFlrigState &state, const TFlrigClock &clock,
                  QObject *parent = nullptr);
    ~TFlrigSession() override;

    void Abort();
    qint64 LastHeard() const { return lastHeard_; }
    bool Stalled(qint64 now) const { return waitingSince_ >= 0 && now - waitingSince_ > kMaxUnfinishedMs; }

signals:
    void Finished(TFlrigSession *session); // emitted once

private:
    void Serve();
    void QueueServe();
    // Answers the first request of the input; false when none is whole or
    // the connection is to close.
    bool ServeOne();
    void Send(const QByteArray &bytes);
    void CloseWhenSent();
    void End();

    QTcpSocket *socket_;
    TRigctlPanel &panel_;
    TFlrigState &state_;
    const TFlrigClock &clock_;
    QByteArray input_;
    qint64 lastHeard_ = 0;
    qint64 waitingSince_ = -1;
    bool serveQueued_ = false;
    bool closing_ = false;
    bool ended_ = false;
};
