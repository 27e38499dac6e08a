// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WindowManager.h"
#include "tests/support/WaitUntil.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace qtxtest {

namespace {

constexpr int kStartBoundMs = 20000;
constexpr int kStopBoundMs = 10000;

int IgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names; 0 when none.
Window SupportingWindow(Display *display, Window window)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char *data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &rest, &data)
            == Success
        && data && type == XA_WINDOW && format == 32 && count == 1)
        named = Window(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return named;
}

bool Runs(Display *x)
{
    const Window supporting = SupportingWindow(x, DefaultRootWindow(x));
    return supporting && SupportingWindow(x, supporting) == supporting;
}

// A connection to the display, kept while openbox starts: a new server may
// refuse a client at first, and resets when its last client leaves.
struct TProbe {
    explicit TProbe(const QString &display)
    {
        WaitWithoutEvents([&] { return (x = XOpenDisplay(display.toLocal8Bit().constData())) != nullptr; },
                          kStartBoundMs);
    }
    ~TProbe()
    {
        if (x)
            XCloseDisplay(x);
    }
    Display *x = nullptr;
};

} // namespace

bool WindowManagerRuns(const QString &display)
{
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    Display *x = XOpenDisplay(display.toLocal8Bit().constData());
    bool runs = false;
    if (x) {
        runs = Runs(x);
        XCloseDisplay(x);
    }
    XSetErrorHandler(previous);
    return runs;
}

WindowManager::~WindowManager()
{
    stop();
}

bool WindowManager::start(const QString &display, QString *error)
{
    // A first connection can be dropped while the new server settles; openbox
    // then ends at once, saying "Failed to open the display". Tried thrice.
    for (int attempt = 1;; ++attempt) {
        bool ended = false;
        if (startOnce(display, error, &ended))
            return true;
        if (!ended || attempt == 3)
            return false;
    }
}

bool WindowManager::startOnce(const QString &display, QString *error, bool *endedAtStart)
{
    if (m_pid > 0) {
        *error = QStringLiteral("already started");
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (program.isEmpty()) {
        *error = QStringLiteral("openbox is not installed");
        return false;
    }
    if (!m_home.isValid()) {
        *error = QStringLiteral("no folder for openbox's files");
        return false;
    }
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    const TProbe probe(display);
    if (!probe.x) {
        XSetErrorHandler(previous);
        *error = QStringLiteral("cannot open display ") + display;
        return false;
    }
    // Everything the child needs is made before the fork.
    const QByteArray path = QFile::encodeName(program);
    const QByteArray home = QFile::encodeName(m_home.path());
    std::vector<QByteArray> words{path, "--sm-disable"};
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> environment{"DISPLAY=" + display.toLocal8Bit(), "HOME=" + home,
                                        "XDG_CONFIG_HOME=" + home + "/config", "XDG_CACHE_HOME=" + home + "/cache",
                                        "XDG_DATA_HOME=" + home + "/data", "PATH=/usr/bin:/bin"};
    std::vector<char *> envp;
    for (QByteArray &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const QByteArray logPath = home + "/openbox.log";
    const int log = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    const pid_t pid = devNull < 0 || log < 0 ? -1 : ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that is killed takes openbox along
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO); // openbox says on stdout why it cannot start
        ::dup2(log, STDERR_FILENO);
        ::execve(path.constData(), argv.data(), envp.data());
        _exit(127);
    }
    if (devNull >= 0)
        ::close(devNull);
    if (log >= 0)
        ::close(log);
    if (pid < 0) {
        XSetErrorHandler(previous);
        *error = QStringLiteral("openbox could not be started");
        return false;
    }
    m_pid = pid;
    int status = 0;
    const auto gone = [&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; };
    bool ended = false;
    const bool runs = WaitWithoutEvents([&] { return (ended = ended || gone()) || (probe.x && Runs(probe.x)); },
                                        kStartBoundMs)
                      && !ended;
    XSetErrorHandler(previous);
    if (ended)
        m_pid = -1;
    *endedAtStart = ended;
    if (!runs) {
        QFile messages(QString::fromLocal8Bit(logPath));
        const QString said = messages.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(messages.read(4096)).trimmed()
                                                                 : QString();
        const QString end = WIFSIGNALED(status) ? QStringLiteral(" by signal %1").arg(WTERMSIG(status))
                                                : QStringLiteral(" with status %1").arg(WEXITSTATUS(status));
        *error = (ended ? QStringLiteral("openbox ended at its start") + end : QStringLiteral("openbox did not take the screen"))
                 + (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        stop();
    }
    return runs;
}

void WindowManager::stop()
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
}

} // namespace qtxtest
