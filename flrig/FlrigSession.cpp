// SPDX-License-Identifier: GPL-3.0-or-later
#include "flrig/FlrigSession.h"

#include "flrig/FlrigHttp.h"

#include <QTcpSocket>

namespace {
// The most a client may have sent and not yet had answered.
constexpr qsizetype kMaxInputBytes = kFlrigMaxHeadBytes + kFlrigMaxBodyBytes + 4;
} // namespace

// The clock is held by reference, so it must outlive the session, and one set later on the server
// also times sessions already open. lastHeard_ starts at the present, so a fresh client does not
// count as long quiet.
TFlrigSession::TFlrigSession(QTcpSocket *socket, TRigctlPanel &panel, TFlrigState &state, const TFlrigClock &clock,
                             QObject *parent)
    : QObject(parent), socket_(socket), panel_(panel), state_(state), clock_(clock), lastHeard_(clock_())
{
    socket_->setParent(this);
    socket_->setReadBufferSize(kMaxInputBytes);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket_, &QTcpSocket::readyRead, this, &TFlrigSession::Serve);
    connect(socket_, &QTcpSocket::disconnected, this, &TFlrigSession::End);
    // Errors end the session at once, except a peer's close with bytes still unread, which is left
    // to the disconnected signal.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError || socket_->bytesAvailable() == 0)
            End();
    });
    // Bytes that came before the connects above raise no new readyRead. Serving is queued because
    // the server connects Finished after this constructor returns.
    if (socket_->bytesAvailable() > 0)
        QueueServe();
}

TFlrigSession::~TFlrigSession() = default;

void TFlrigSession::Abort()
{
    if (ended_)
        return;
    // This may already run End through disconnected; the call below covers a socket that was not
    // connected, and ended_ keeps Finished to one emission.
    socket_->abort();
    End();
}

void TFlrigSession::QueueServe()
{
    if (serveQueued_)
        return;
    serveQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared first, so that Serve can queue the next turn.
        serveQueued_ = false;
        Serve();
    }, Qt::QueuedConnection);
}

void TFlrigSession::Serve()
{
    if (ended_ || closing_)
        return;
    const qint64 room = kMaxInputBytes - input_.size();
    if (room > 0 && socket_->bytesAvailable() > 0) {
        input_ += socket_->read(room);
        lastHeard_ = clock_();
    }
    int served = 0;
    // With 40 whole requests in input_, three turns answer 16, 16 and 8, and other clients get
    // their turn in between.
    while (served < kRequestsPerTurn && ServeOne())
        ++served;
    if (ended_ || closing_)
        return;
    if (socket_->bytesToWrite() > kMaxBacklogBytes)
        return Abort();
    if (input_.isEmpty()) {
        input_ = QByteArray(); // an idle client keeps no buffer
        waitingSince_ = -1;
    } else if (waitingSince_ < 0 || served > 0) {
        waitingSince_ = clock_(); // an unfinished request began with this read
    }
    // readyRead does not repeat for bytes already in the socket's buffer, so leftovers need a turn
    // of their own.
    if (served == kRequestsPerTurn || (socket_->bytesAvailable() > 0 && input_.size() < kMaxInputBytes))
        QueueServe();
}

bool TFlrigSession::ServeOne()
{
    if (input_.isEmpty())
        return false;
    const TFlrigHttpTake take = TakeFlrigRequest(input_);
    switch (take.Kind) {
    case TFlrigHttpTake::TKind::NeedMore:
        // A full buffer without a whole request could never complete, since Serve would have no
        // room to read more.
        if (input_.size() >= kMaxInputBytes) {
            Send(FlrigHttpError(413));
            CloseWhenSent();
        }
        return false;
    case TFlrigHttpTake::TKind::Error:
        Send(FlrigHttpError(take.Status));
        CloseWhenSent();
        return false;
    case TFlrigHttpTake::TKind::Request:
        break;
    }
    input_.remove(0, take.Used);
    Send(FlrigHttpResponse(AnswerFlrigBody(take.Request.Body, panel_, state_), take.Request.KeepAlive));
    if (!take.Request.KeepAlive) {
        CloseWhenSent();
        return false;
    }
    return !ended_;
}

void TFlrigSession::Send(const QByteArray &bytes)
{
    if (!ended_)
        socket_->write(bytes);
}

void TFlrigSession::CloseWhenSent()
{
    closing_ = true;
    input_ = QByteArray();
    // The stall timer now covers the last answer: a client that leaves it untaken for over 10 s is
    // aborted by the sweep.
    waitingSince_ = socket_->bytesToWrite() > 0 ? clock_() : -1;
    socket_->disconnectFromHost(); // once the answer is out; "disconnected" ends the session
    if (socket_->state() == QAbstractSocket::UnconnectedState)
        End();
}

void TFlrigSession::End()
{
    if (ended_)
        return;
    ended_ = true;
    socket_->disconnect(this);
    emit Finished(this);
}
