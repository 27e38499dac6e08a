// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/XvfbServer.h"
#include "tests/support/WaitUntil.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace qtxtest {

namespace {

constexpr int kStartBoundMs = 20000;
constexpr int kStopBoundMs = 10000;

QString ErrnoText(const char *what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// The first line written on fd (the display number), or empty when the
// writer closes it or nothing comes within the bound.
QByteArray ReadLine(int fd)
{
    QByteArray line;
    bool open = true;
    WaitUntil([&] { return !open || line.contains('\n'); }, kStartBoundMs, [&](int ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return;
        char buffer[32];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            line.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            open = false;
    });
    return line.contains('\n') ? line.left(line.indexOf('\n')).trimmed() : QByteArray();
}

} // namespace

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start(QString *error, const QString &screen)
{
    if (m_pid > 0) {
        *error = QStringLiteral("already started");
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        *error = QStringLiteral("Xvfb is not installed");
        return false;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        *error = ErrnoText("pipe2");
        return false;
    }
    // The server's end of the pipe stays open across exec: a copy without close-on-exec.
    const int serverEnd = ::fcntl(ends[1], F_DUPFD, 3);
    ::close(ends[1]);
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    // Everything the child needs is made before the fork.
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> words{path, "-displayfd", QByteArray::number(serverEnd), "-nolisten", "tcp",
                                  "-screen", "0", screen.toLatin1()};
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = serverEnd < 0 || devNull < 0 ? -1 : ::fork();
    if (pid == 0) {
        // It ends with the test: a test process that dies leaves no server
        // holding the output pipes a test runner waits on.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            _exit(127);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::execv(path.constData(), argv.data());
        _exit(127);
    }
    if (pid < 0)
        *error = ErrnoText("starting Xvfb");
    m_pid = pid;
    if (serverEnd >= 0)
        ::close(serverEnd);
    if (devNull >= 0)
        ::close(devNull);
    const QByteArray number = pid > 0 ? ReadLine(ends[0]) : QByteArray();
    ::close(ends[0]);
    if (pid > 0 && number.isEmpty()) {
        *error = QStringLiteral("Xvfb named no display");
        stop();
    }
    if (!number.isEmpty())
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
    return !m_display.isEmpty();
}

void XvfbServer::stop()
{
    if (m_pid <= 0)
        return;
    const auto ended = [this] {
        const pid_t r = ::waitpid(m_pid, nullptr, WNOHANG);
        return r == m_pid || (r < 0 && errno == ECHILD);
    };
    ::kill(m_pid, SIGTERM);
    if (!WaitWithoutEvents(ended, kStopBoundMs)) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    m_display.clear();
}

} // namespace qtxtest
