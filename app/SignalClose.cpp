// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SignalClose.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
// The handler may read this at any moment, hence the type; -1 means there is no pipe to write to.
volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void OnSignal(int signalNumber)
{
    // The interrupted code may be about to look at errno, which write() can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (g_writeEnd >= 0)
        [[maybe_unused]] ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TSignalClose::TSignalClose(QObject *parent) : QObject(parent)
{
    // Non-blocking at both ends: a full pipe cannot hang the handler, and ReadPipe's loop ends
    // once the pipe is empty.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "qtx57_controller: signal pipe: %s\n", std::strerror(errno));
        return;
    }
    // Set before the handlers are installed, so the first signal already finds the pipe.
    g_writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TSignalClose::ReadPipe);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TSignalClose::~TSignalClose()
{
    // The handlers go first and the descriptors last, so a later signal does not write to a closed
    // number.
    for (int number : kSignals)
        std::signal(number, SIG_DFL);
    g_writeEnd = -1;
    for (int &fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TSignalClose::ReadPipe()
{
    unsigned char bytes[16];
    ssize_t count;
    // Bytes come out in the order written: SIGINT then SIGTERM emits 2, then 15.
    while ((count = ::read(m_pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit Requested(bytes[i]);
    }
}
