#include "tests/tools/SimRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int StartWaitMs = 10000;
constexpr int ReceiveWaitMs = 5000;
} // namespace

SimRunner::~SimRunner()
{
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

QString SimRunner::programPath()
{
    QString dir = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return dir + QStringLiteral("/qtx57-sim");
}

bool SimRunner::start(const QStringList &arguments, QString *error, std::optional<uid_t> runAs)
{
    if (runAs) {
        const uid_t uid = *runAs;
        m_process.setChildProcessModifier([uid] {
            if (setgid(uid) != 0 || setuid(uid) != 0)
                _exit(127);
        });
    }
    m_process.start(programPath(), arguments);
    if (!m_process.waitForStarted(StartWaitMs)) {
        *error = programPath() + QStringLiteral(": ") + m_process.errorString();
        return false;
    }
    m_path = readPathLine();
    if (m_path.isEmpty()) {
        *error = QStringLiteral("no pty path printed; stderr: ")
            + QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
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
    QDeadlineTimer deadline(StartWaitMs);
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    return m_process.canReadLine() ? QFile::decodeName(m_process.readLine().trimmed()) : QString();
}

int SimRunner::stop()
{
    m_process.terminate();
    if (!m_process.waitForFinished(StartWaitMs)) {
        m_process.kill();
        m_process.waitForFinished(StartWaitMs);
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

bool LineClient::open(const QString &path)
{
    close();
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    termios t{};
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
    return m_fd >= 0 && ::write(m_fd, bytes.data(), size_t(bytes.size())) == bytes.size();
}

QByteArray LineClient::receive(qsizetype count)
{
    QByteArray got;
    QDeadlineTimer deadline(ReceiveWaitMs);
    while (m_fd >= 0 && got.size() < count && !deadline.hasExpired()) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            break;
    }
    return got;
}
