// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/RigctldForwarder.h"

#include <QTcpSocket>

// Keeps one tuning on the wire and at most one waiting, with Qt signals driving the rest. Forward
// and Connected call SendNext, which writes the commands and starts the answer timer; ReadAnswers
// ticks off the replies and calls SendNext again after the last. Socket errors, a disconnect and
// the answer timeout all end in Drop, whose retry timer leads to Reconnect.
TRigctldForwarder::TRigctldForwarder(const QString &host, quint16 port, QObject *parent)
    : QObject(parent), m_host(host), m_port(port), m_socket(new QTcpSocket(this))
{
    m_retry.setSingleShot(true);
    m_answerWait.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &TRigctldForwarder::Reconnect);
    connect(&m_answerWait, &QTimer::timeout, this,
        [this] { Drop(QStringLiteral("no answer within %1 ms").arg(AnswerWaitMs)); });
    connect(m_socket, &QTcpSocket::connected, this, &TRigctldForwarder::Connected);
    connect(m_socket, &QTcpSocket::readyRead, this, &TRigctldForwarder::ReadAnswers);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { Drop(m_socket->errorString()); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { Drop(QStringLiteral("connection closed")); });
}

void TRigctldForwarder::Start()
{
    Reconnect();
}

void TRigctldForwarder::Forward(const TrcvTuning &tuning)
{
    m_waiting = tuning;
    SendNext();
}

QString TRigctldForwarder::Peer() const
{
    return QStringLiteral("rigctld %1:%2").arg(m_host).arg(m_port);
}

void TRigctldForwarder::Connected()
{
    emit Note(Peer() + (m_lost ? QStringLiteral(": connected again") : QStringLiteral(": connected")));
    m_lost = false;
    m_retryMs = RetryFirstMs;
    SendNext();
}

void TRigctldForwarder::Drop(const QString &reason)
{
    if (m_retry.isActive())
        return; // this loss is being handled already
    m_retry.start(m_retryMs); // first, so the abort's own signals find it running
    m_answerWait.stop();
    if (!m_lost)
        emit Note(Peer() + QStringLiteral(": ") + reason + QStringLiteral("; trying again"));
    m_lost = true;
    // Doubled after the timer has started, so the pauses run 250, 500, 1000, 2000, 4000 and then
    // 8000 ms until Connected sets the first one again.
    m_retryMs = std::min(m_retryMs * 2, RetryLastMs);
    if (m_onWire && !m_waiting)
        m_waiting = m_onWire;
    // Both commands of the tuning go again, even if the first was already answered.
    m_onWire.reset();
    m_unanswered.clear();
    m_socket->abort();
}

void TRigctldForwarder::Reconnect()
{
    m_socket->abort();
    m_socket->connectToHost(m_host, m_port);
}

void TRigctldForwarder::SendNext()
{
    if (m_onWire || !m_waiting || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_onWire = m_waiting;
    m_waiting.reset();
    const QByteArray commands = RigctldCommands(*m_onWire);
    // Without trimmed the final newline would add a third, empty entry that no answer matches, and
    // the wait would time out.
    m_unanswered = commands.trimmed().split('\n');
    m_socket->write(commands);
    m_answerWait.start(AnswerWaitMs);
}

// rigctld answers each set command with "RPRT <code>", 0 for success.
void TRigctldForwarder::ReadAnswers()
{
    // An incomplete line stays in the socket's buffer until more data arrives.
    while (m_socket->canReadLine()) {
        const QByteArray line = m_socket->readLine().trimmed();
        if (m_unanswered.isEmpty() || !line.startsWith("RPRT "))
            continue; // nothing of ours is waiting for it
        const QByteArray command = m_unanswered.takeFirst();
        // A refusal still counts as an answer: it is noted, and the command is not repeated.
        if (line != "RPRT 0")
            emit Note(Peer() + QStringLiteral(" refused \"%1\": %2")
                                   .arg(QString::fromLatin1(command), QString::fromLatin1(line)));
        if (m_unanswered.isEmpty()) {
            m_answerWait.stop();
            m_onWire.reset();
            SendNext();
        }
    }
}
