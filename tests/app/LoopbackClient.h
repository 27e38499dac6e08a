// SPDX-License-Identifier: GPL-3.0-or-later
// A plain-socket client of the real program's servers on loopback, for tests
// that run the program in a process of its own: a port free now and a
// frequency asked over a new connection.
#pragma once
#include <QByteArray>
#include <QRandomGenerator>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qtxtest {

inline sockaddr_in LoopbackAt(quint16 port)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return at;
}

// A connection to loopback at port; -1 when refused.
inline int ConnectLoopback(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = LoopbackAt(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A loopback port free now, below the range the kernel hands out to
// connections and to binds of port 0, so no other test's socket takes it
// before the program listens there: tried at random until one binds; 0 when
// none did.
inline quint16 UnusedLoopbackPort()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint16 port = quint16(20000 + QRandomGenerator::global()->bounded(12000));
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in at = LoopbackAt(port);
        const bool free = ::bind(fd, reinterpret_cast<const sockaddr *>(&at), sizeof at) == 0;
        ::close(fd);
        if (free)
            return port;
    }
    return 0;
}

// "f" asked on a new connection; the answer line, empty when none came.
inline QByteArray AskLoopbackFrequency(quint16 port)
{
    const int fd = ConnectLoopback(port);
    QByteArray answer;
    if (fd < 0)
        return answer;
    (void)!::send(fd, "f\n", 2, MSG_NOSIGNAL);
    const timeval wait{10, 0}; // a hang guard, not a timing check
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char chunk[64];
    for (ssize_t got; !answer.contains('\n') && (got = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
        answer.append(chunk, got);
    ::close(fd);
    return answer;
}

} // namespace qtxtest
