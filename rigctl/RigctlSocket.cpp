// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlSocket.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

qint64 Outcome(ssize_t result)
{
    if (result >= 0)
        return qint64(result);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return TRigctlSocket::kWouldBlock;
    return TRigctlSocket::kEnded;
}

} // namespace

TRigctlSocket::TRigctlSocket(qintptr descriptor) : descriptor_(descriptor)
{
    const int fd = int(descriptor_);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        Close(); // a blocking socket would stall every client
        return;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

TRigctlSocket::~TRigctlSocket()
{
    Close();
}

qint64 TRigctlSocket::Read(char *into, qint64 size)
{
    if (!IsOpen())
        return kEnded;
    const qint64 got = Outcome(::recv(int(descriptor_), into, size_t(size), 0));
    return got == 0 ? kEnded : got;
}

qint64 TRigctlSocket::Write(const char *from, qint64 size)
{
    if (!IsOpen())
        return kEnded;
    if (size == 0)
        return 0;
    return Outcome(::send(int(descriptor_), from, size_t(size), MSG_NOSIGNAL));
}

void TRigctlSocket::Close()
{
    if (descriptor_ < 0)
        return;
    ::close(int(descriptor_));
    descriptor_ = -1;
}

void RaiseDescriptorLimit(int wanted)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= rlim_t(wanted))
        return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? rlim_t(wanted) : std::min(rlim_t(wanted), limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

qint64 AcceptConnection(qintptr listening)
{
    for (;;) {
        const int fd = ::accept4(int(listening), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            return fd;
        switch (errno) {
        case EINTR:
        case ECONNABORTED: // gone before it was taken: the next one
            continue;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            return kNoDescriptorLeft;
        default:
            return kNoConnectionWaiting;
        }
    }
}

void CloseConnection(qintptr descriptor)
{
    ::close(int(descriptor));
}
