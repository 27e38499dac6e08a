// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal pair for tests and benchmarks: the caller plays the far
// end on the master side, the code under test opens the slave by its path.
// Both descriptors are close-on-exec, the master is non-blocking, and both
// are closed when the pair goes.
#include "tests/support/WaitUntil.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace qtxtest {

class PtyPair {
public:
    // Hold keeps the slave from openpty open, so the master never reads EIO
    // (and a write never fails) before the code under test opens the slave.
    enum class SlaveEnd { Close, Hold };

    explicit PtyPair(SlaveEnd slave = SlaveEnd::Close)
    {
        char name[128] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
            m_error = QStringLiteral("openpty: ") + QString::fromLocal8Bit(std::strerror(errno));
            m_master = m_slave = -1;
            return;
        }
        m_path = QString::fromLocal8Bit(name);
        ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
        ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        if (slave == SlaveEnd::Close)
            Close(m_slave);
    }
    ~PtyPair() { HangUp(); }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // False when openpty failed; Error() says why.
    bool IsOpen() const { return !m_path.isEmpty(); }
    const QString &Error() const { return m_error; }
    const QString &Path() const { return m_path; }
    int Master() const { return m_master; }

    // The caller's own descriptor of the slave, to set and read its termios
    // beside the code under test: the held one, else opened by path
    // (non-blocking) and held from then on.
    int OpenSlave()
    {
        if (m_slave < 0 && IsOpen())
            m_slave = ::open(m_path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        return m_slave;
    }

    // The master goes: the slave's users see a hang-up.
    void CloseMaster() { Close(m_master); }
    // The device goes away, as a pulled USB adapter does: both ends close.
    void HangUp()
    {
        Close(m_master);
        Close(m_slave);
    }

    // Writes all bytes to the master, running the event loop while the pty is
    // full; false if the master is closed or fails, or the bound passed.
    bool Write(QByteArrayView bytes, int boundMs = 10000)
    {
        qsizetype done = 0;
        bool failed = false;
        WaitUntil([&] {
            while (!failed && done < bytes.size()) {
                const ssize_t n = ::write(m_master, bytes.data() + done, size_t(bytes.size() - done));
                if (n > 0)
                    done += n;
                else if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    return false;
                else
                    failed = true;
            }
            return true;
        }, boundMs);
        return !failed && done == bytes.size();
    }

    // Reads from the master until at least count bytes came or the bound
    // passed, running the event loop meanwhile; everything that came (more
    // than count if more was there).
    QByteArray Read(qsizetype count, int boundMs = 10000)
    {
        QByteArray got;
        WaitUntil([&] {
            char buffer[4096];
            ssize_t n = 0;
            while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
                got.append(buffer, n);
            return got.size() >= count;
        }, boundMs);
        return got;
    }

private:
    static void Close(int &fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QString m_error;
};

} // namespace qtxtest
