#include "rigctl/RigctlSession.h"

#include <QTcpSocket>

namespace {

// Printable ASCII and tab; CR and LF are taken off before.
bool IsCommandText(QByteArrayView line)
{
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\r') || u >= 0x7f)
            return false;
    }
    return true;
}

} // namespace

TRigctlSession::TRigctlSession(QTcpSocket *socket, TRigctlPanel &panel, QObject *parent)
    : QObject(parent), socket_(socket), panel_(panel)
{
    socket_->setParent(this);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket_, &QTcpSocket::readyRead, this, &TRigctlSession::ServeLines);
    connect(socket_, &QTcpSocket::disconnected, this, &TRigctlSession::End);
    connect(socket_, &QTcpSocket::errorOccurred, this, &TRigctlSession::End);
    if (socket_->state() != QAbstractSocket::ConnectedState)
        QMetaObject::invokeMethod(this, &TRigctlSession::End, Qt::QueuedConnection);
    else if (socket_->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TRigctlSession::ServeLines, Qt::QueuedConnection);
}

void TRigctlSession::Abort()
{
    if (ended_)
        return;
    socket_->abort();
    End();
}

void TRigctlSession::ServeLines()
{
    serveQueued_ = false;
    if (ended_ || state_.Quit)
        return;
    if (const qsizetype room = kReadBufferBytes - pending_.size(); room > 0)
        pending_ += socket_->read(room);

    qsizetype start = 0;
    for (int n = 0; n < kLinesPerTurn; ++n) {
        const qsizetype eol = pending_.indexOf('\n', start);
        if (eol < 0)
            break;
        const QByteArrayView line = QByteArrayView(pending_).sliced(start, eol - start);
        start = eol + 1;
        if (!ServeLine(line))
            return;
    }
    pending_.remove(0, start);
    if (!pending_.contains('\n') && pending_.size() > kMaxLineBytes + 1)
        return Abort(); // a line over the limit
    socket_->flush();
    if (socket_->bytesToWrite() > kMaxBacklogBytes)
        return Abort();
    const bool more = pending_.contains('\n') || socket_->bytesAvailable() > 0;
    if (more && !serveQueued_) {
        serveQueued_ = true;
        QMetaObject::invokeMethod(this, &TRigctlSession::ServeLines, Qt::QueuedConnection);
    }
}

bool TRigctlSession::ServeLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > kMaxLineBytes || !IsCommandText(line)) {
        Abort();
        return false;
    }
    const QByteArray answer = AnswerRigctlLine(line, panel_, state_);
    if (!answer.isEmpty())
        socket_->write(answer);
    if (state_.Quit) {
        socket_->disconnectFromHost();
        return false;
    }
    return true;
}

void TRigctlSession::End()
{
    if (ended_)
        return;
    ended_ = true;
    emit Finished(this);
}
