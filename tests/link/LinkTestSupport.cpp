// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/link/LinkTestSupport.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// Gives link tests their own bus identities, a sibling that records what it receives, and a look
// at what reaches stderr. RecordingSibling listens on its own BusPeer and works only between
// start() and stop(), while its records outlive the listener.
BusPeer::BusPeer()
    : m_name([] {
          // Qt hands back the existing connection for a name already in use, so each peer needs a
          // new one.
          static std::atomic<int> count{0};
          return QStringLiteral("link-test-peer-%1").arg(++count);
      }()),
      m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
{
}

BusPeer::~BusPeer()
{
    QDBusConnection::disconnectFromBus(m_name);
}

RecordingSibling::RecordingSibling(const QString &windowClass)
    : m_listener(std::make_unique<TSiblingListener>(m_peer.bus(), windowClass))
{
    // Copied so that name() still answers after stop() has destroyed the listener.
    m_name = m_listener->Name();
    connect(m_listener.get(), &TSiblingListener::Received, this,
        [this](quint64 sender, quint32 dwData, const QByteArray &data) { records.append({sender, dwData, data}); });
}

bool RecordingSibling::start()
{
    QString error;
    return m_listener->Start(&error);
}

void RecordingSibling::stop()
{
    m_listener.reset();
}

StderrCapture::StderrCapture()
{
    int fds[2];
    // Non-blocking, so the read loop in finish() ends even if another process still holds the
    // write end.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[1]);
    m_read = fds[0];
}

StderrCapture::~StderrCapture()
{
    finish();
}

QByteArray StderrCapture::finish()
{
    if (m_read < 0)
        return m_text;
    // Pushes buffered text into the pipe before fd 2 is switched back.
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(m_read, buffer, sizeof buffer)) > 0)
        m_text.append(buffer, n);
    close(m_read);
    m_read = -1;
    return m_text;
}

QString programPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("QTX_TEST_BIN_DIR", QCoreApplication::applicationDirPath());
    return dir + u'/' + name;
}

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}
