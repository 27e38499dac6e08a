// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/SimRunner.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

// Bounds the wait for a path line and also the waits for the program's end, so stop() can take
// twice this long.
constexpr int StartWaitMs = 10000;
constexpr int ReceiveWaitMs = 5000;

// Resets the variable to -1, the mark for a closed descriptor throughout, so closing twice is
// harmless.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A descriptor closed when it goes out of scope unless released.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { closeFd(fd_); }
    Fd(const Fd &) = delete;
    // Closes what it held and leaves the source at -1, so one owner closes each descriptor.
    // Assigning an empty Fd therefore closes early.
    Fd &operator=(Fd &&other) noexcept
    {
        closeFd(fd_);
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// Close-on-exec keeps these ends out of the program: only the copies dup2 makes on 0, 1 and 2
// survive exec.
bool makePipe(Fd (&ends)[2])
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    ends[0] = Fd(fds[0]);
    ends[1] = Fd(fds[1]);
    return true;
}

// Appends what fd has without blocking; false at its end (or on an error).
bool drain(int fd, QByteArray &into)
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN means empty for now, with the writer still there. This relies on fd being
        // non-blocking; otherwise the last read would hang.
        return n < 0 && errno == EAGAIN;
    }
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(const char *program, char *const argv[], int devNull, int out, int err,
                            int report, std::optional<uid_t> runAs)
{
    // The signal mask and ignored signals survive exec, so without this reset the program would
    // inherit the test's; a blocked SIGTERM would defeat stop().
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    // The group is changed before the user, since a process that has given up root may no longer
    // change its group.
    if (dup2(devNull, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0
        || (runAs && (setgid(*runAs) != 0 || setuid(*runAs) != 0))) {
        const int e = errno;
        (void)!::write(report, &e, sizeof e);
        _exit(127);
    }
    execv(program, argv);
    const int e = errno;
    (void)!::write(report, &e, sizeof e);
    _exit(127);
}

} // namespace

SimRunner::~SimRunner()
{
    if (running())
        stop();
    closePipes();
}

QString SimRunner::builtProgramPath()
{
    QString dir = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return dir + QStringLiteral("/qtx57-sim");
}

bool SimRunner::start(const QStringList &arguments, QString *error, std::optional<uid_t> runAs)
{
    // Nothing here resets m_pid when the program ends, so a second start() is refused even after
    // stop().
    if (m_pid > 0) {
        *error = QStringLiteral("already started");
        return false;
    }
    const int execError = spawn(arguments, runAs);
    if (execError != 0) {
        *error = programPath() + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(execError));
        return false;
    }
    m_path = readPathLine();
    if (m_path.isEmpty()) {
        *error = QStringLiteral("no pty path printed; stderr: ") + QString::fromLocal8Bit(standardError());
        return false;
    }
    return true;
}

int SimRunner::spawn(const QStringList &arguments, std::optional<uid_t> runAs)
{
    // Everything the child needs is made before the fork.
    const QByteArray program = QFile::encodeName(programPath());
    std::vector<QByteArray> words{program};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    // argv points into the arrays held by words, so words must stay unchanged until the fork.
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    Fd out[2], err[2], report[2];
    if (!makePipe(out) || !makePipe(err) || !makePipe(report))
        return errno;
    const Fd devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (devNull.get() < 0)
        return errno;
    const pid_t pid = fork();
    if (pid < 0)
        return errno;
    if (pid == 0)
        execChild(program.constData(), argv.data(), devNull.get(), out[1].get(), err[1].get(),
                  report[1].get(), runAs);
    m_pid = pid;
    m_ended = false;
    m_status = 0;
    // The read ends pass to this object; the parent's write ends close on return. Left open, they
    // would keep the pipes from ever reporting their end.
    m_out = out[0].release();
    m_err = err[0].release();
    fcntl(m_out, F_SETFL, O_NONBLOCK);
    fcntl(m_err, F_SETFL, O_NONBLOCK);
    m_pidFd = int(::syscall(SYS_pidfd_open, pid, 0)); // readable once the program ends
    // Saved now because later calls overwrite errno, and looked at only after the child's own
    // error, which takes precedence.
    const int pidFdError = m_pidFd < 0 ? errno : 0;

    // The report pipe closes at exec; an errno on it means the child failed.
    report[1] = Fd();
    int childError = 0;
    ssize_t n;
    // Reads 0 bytes once exec has succeeded, or the child's errno, such as 2 (ENOENT) for a
    // missing program.
    while ((n = ::read(report[0].get(), &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    if (n > 0) {
        // Reaps the child, which exits with 127 right after its report.
        waitForEnd(StartWaitMs);
        return childError;
    }
    if (pidFdError != 0) {
        stop();
        return pidFdError;
    }
    return 0;
}

QString SimRunner::nextPath()
{
    const QString path = readPathLine();
    if (!path.isEmpty())
        m_path = path;
    return path;
}

QString SimRunner::readPathLine()
{
    // Also gives up once both pipes have closed, as no line can come any more.
    qtxtest::WaitUntil([&] { return m_outBuffer.contains('\n') || (m_out < 0 && m_err < 0); },
                       StartWaitMs, [&](int ms) { pump(ms); });
    const qsizetype end = m_outBuffer.indexOf('\n');
    if (end < 0)
        return {};
    const QByteArray line = m_outBuffer.left(end).trimmed();
    // Later lines stay buffered: of "/dev/pts/4\n/dev/pts/5\n" the first call returns /dev/pts/4,
    // the next /dev/pts/5.
    m_outBuffer.remove(0, end + 1);
    return QFile::decodeName(line);
}

bool SimRunner::pump(int timeoutMs)
{
    // poll() skips negative descriptors, so a pipe already closed needs no special case.
    pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    if (m_out < 0 && m_err < 0)
        return false;
    if (::poll(fds, 2, timeoutMs) < 0 && errno != EINTR)
        return false;
    // revents is also set on a hang-up without data; drain() then reads the end and the pipe is
    // closed. After EINTR it is still 0 and nothing is read.
    if (m_out >= 0 && fds[0].revents && !drain(m_out, m_outBuffer))
        closeFd(m_out);
    if (m_err >= 0 && fds[1].revents && !drain(m_err, m_errBuffer))
        closeFd(m_err);
    return m_out >= 0 || m_err >= 0;
}

bool SimRunner::waitForEnd(int timeoutMs)
{
    if (m_pid <= 0)
        return false;
    // A reaped pid may be reused by the system, so it must not be waited for again.
    if (m_ended)
        return true;
    const auto ended = [&] {
        // Keep the pipes flowing so the program never blocks on a full one.
        if (m_out >= 0)
            drain(m_out, m_outBuffer);
        if (m_err >= 0)
            drain(m_err, m_errBuffer);
        int status = 0;
        const pid_t r = waitpid(m_pid, &status, WNOHANG);
        // ECHILD means there is no child left to wait for: it counts as ended, with status 0.
        if (r != m_pid && !(r < 0 && errno == ECHILD))
            return false;
        m_ended = true;
        m_status = r == m_pid ? status : 0;
        closeFd(m_pidFd);
        return true;
    };
    return qtxtest::WaitUntil(ended, timeoutMs, [&](int ms) {
        // The pidfd wakes the wait as soon as the program ends; without one, the state is checked
        // about every 10 ms.
        if (m_pidFd >= 0) {
            pollfd p{m_pidFd, POLLIN, 0};
            (void)::poll(&p, 1, ms);
        } else {
            usleep(10000);
        }
    });
}

int SimRunner::stop()
{
    if (!running())
        return exitCode();
    ::kill(m_pid, SIGTERM);
    if (!waitForEnd(StartWaitMs)) {
        ::kill(m_pid, SIGKILL);
        waitForEnd(StartWaitMs);
        return -1;
    }
    return exitCode();
}

bool SimRunner::waitForExit()
{
    return waitForEnd(StartWaitMs);
}

int SimRunner::exitCode() const
{
    // Gives -1 while the program runs and when a signal ended it.
    return m_ended && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
}

QByteArray SimRunner::standardError()
{
    if (m_err >= 0 && !drain(m_err, m_errBuffer))
        closeFd(m_err);
    // Hands the text over and empties the buffer, so the next call returns only what came since.
    return std::exchange(m_errBuffer, {});
}

void SimRunner::closePipes()
{
    closeFd(m_out);
    closeFd(m_err);
    closeFd(m_pidFd);
}

bool LineClient::open(const QString &path)
{
    close();
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    termios t{};
    // Raw mode stops the terminal from echoing, holding input until a newline and turning the
    // frame's carriage return into a newline.
    if (tcgetattr(m_fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(m_fd, TCSANOW, &t);
    }
    return true;
}

void LineClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool LineClient::send(QByteArrayView bytes)
{
    // A partial write counts as failure; the rest is not sent.
    return m_fd >= 0 && ::write(m_fd, bytes.data(), size_t(bytes.size())) == bytes.size();
}

QByteArray LineClient::receive(qsizetype count)
{
    QByteArray got;
    bool open = m_fd >= 0;
    // May return more than count, since a read takes whatever is there up to 256 bytes, or less
    // when the time runs out or the line closes.
    const auto complete = [&] { return !open || got.size() >= count; };
    qtxtest::WaitUntil(complete, ReceiveWaitMs, [&](int ms) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return;
        char buffer[256];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            open = false;
    });
    return got;
}
