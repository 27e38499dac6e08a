// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of the real qtx57-sim program through its pseudo-terminal.
#include "tests/tools/SimRunner.h"
#include "tests/support/PtyPair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

TEST(SimProgram, AnswersThroughItsPtyAndSurvivesAReconnect)
{
    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({}, &error)) << error.toStdString();
    ASSERT_TRUE(sim.path().startsWith(QStringLiteral("/dev/pts/"))) << sim.path().toStdString();

    LineClient line;
    ASSERT_TRUE(line.open(sim.path()));
    ASSERT_TRUE(line.send("Q"));
    EXPECT_EQ(line.receive(1), "C");
    ASSERT_TRUE(line.send("R"));
    EXPECT_EQ(line.receive(10), "058407020\r");

    // A tuning split over two writes, then the status asked in the same write.
    ASSERT_TRUE(line.send("0052"));
    ASSERT_TRUE(line.send("53012\rR"));
    EXPECT_EQ(line.receive(10), "005253012\r");

    // The panel closes the port and opens it again: the emulator still answers
    // and kept its tuning.
    line.close();
    ASSERT_TRUE(line.open(sim.path()));
    ASSERT_TRUE(line.send("R"));
    EXPECT_EQ(line.receive(10), "005253012\r");

    EXPECT_EQ(sim.stop(), 0);
}

TEST(SimProgram, OptionsLinkAndLog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("receiver"));
    const QString logFile = dir.filePath(QStringLiteral("traffic.log"));

    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--frame", "000000345", "--handshake-after", "2", "--link", link, "--log", logFile},
                          &error))
        << error.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.path());

    LineClient line;
    ASSERT_TRUE(line.open(link));
    // The first query goes unanswered: the status line comes first.
    ASSERT_TRUE(line.send("QR"));
    EXPECT_EQ(line.receive(10), "000000345\r");
    ASSERT_TRUE(line.send("Q"));
    EXPECT_EQ(line.receive(1), "C");
    line.close();

    EXPECT_EQ(sim.stop(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "link left behind";

    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains(" RX QR\n")) << text.constData();
    EXPECT_TRUE(text.contains(" TX 000000345\\r\n")) << text.constData();
    EXPECT_TRUE(text.contains(" TX C\n")) << text.constData();
}

// Opens path in a process of its own running as uid (so no capability of the
// test's user bypasses a lock); with exclusive, sets exclusive use and ends
// without clearing it, as a killed panel does. True when all of it worked.
bool openAs(const QString &path, uid_t uid, bool exclusive)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(uid) != 0 || setuid(uid) != 0)
            _exit(2);
        const int fd = open(name.constData(), O_RDWR | O_NOCTTY);
        _exit(fd >= 0 && (!exclusive || ioctl(fd, TIOCEXCL) == 0) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// True when uid may run path (every folder on the way searchable, the file
// executable, the file system not mounted noexec), asked in a process of its own.
bool runnableAs(const QString &path, uid_t uid)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(uid) != 0 || setuid(uid) != 0)
            _exit(2);
        _exit(access(name.constData(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A fresh folder open to every user, holding a copy of the emulator, for runs
// as another user: the build folder may be out of that user's reach (a clone
// under /root, a private temporary folder). The system's temporary folder is
// tried first, then the usual shared ones.
class SharedProgramCopy {
public:
    explicit SharedProgramCopy(uid_t user) : m_user(user)
    {
        const QString candidates[] = {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp"),
                                      QStringLiteral("/dev/shm")};
        for (const QString &base : candidates) {
            m_tried += base + QLatin1Char(' ');
            auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/qtx57-sim-XXXXXX"));
            if (!dir->isValid())
                continue;
            const QString copy = dir->filePath(QStringLiteral("qtx57-sim"));
            QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7777));
            if (!QFile::copy(SimRunner::builtProgramPath(), copy)
                || !QFile::setPermissions(copy, QFileDevice::Permissions(0x7575)))
                continue;
            if (runnableAs(copy, user)) {
                m_dir = std::move(dir);
                m_program = copy;
                return;
            }
        }
    }
    bool isValid() const { return m_dir != nullptr; }
    QString program() const { return m_program; }
    QString filePath(const QString &name) const { return m_dir->filePath(name); }
    // Why no copy could be made, for the skip message.
    QString reason() const
    {
        return QStringLiteral("no folder where user %1 may run a copy of %2 (tried %3)")
            .arg(QString::number(m_user), SimRunner::builtProgramPath(), m_tried.trimmed());
    }

private:
    uid_t m_user;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    QString m_tried;
};

TEST(SimProgram, MovesToANewPtyWhenADeadPeerLeftItLocked)
{
    // As root, run the emulator and the dead panel as nobody: root may open a
    // locked terminal anyway, a user may not.
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    const SharedProgramCopy folder(user);
    if (!folder.isValid())
        GTEST_SKIP() << folder.reason().toStdString();
    const QString link = folder.filePath(QStringLiteral("receiver"));
    SimRunner sim;
    sim.setProgramPath(folder.program());
    QString error;
    ASSERT_TRUE(sim.start({"--link", link}, &error, user)) << error.toStdString();

    ASSERT_TRUE(openAs(link, user, true));
    const QString moved = sim.nextPath();
    ASSERT_FALSE(moved.isEmpty()) << "no new pty after the lock";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), moved);
    EXPECT_TRUE(openAs(link, user, false)) << "still locked";

    LineClient line;
    ASSERT_TRUE(line.open(link));
    ASSERT_TRUE(line.send("R"));
    EXPECT_EQ(line.receive(10), "058407020\r");
    line.close();
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(SimProgram, ServesAGivenDeviceAndEndsWhenItGoes)
{
    qtxtest::PtyPair pty; // close-on-exec: the emulator must not inherit our end
    ASSERT_TRUE(pty.IsOpen()) << pty.Error().toStdString();
    const QString slavePath = pty.Path();

    SimRunner sim;
    QString error;
    ASSERT_TRUE(sim.start({"--device", slavePath}, &error)) << error.toStdString();
    EXPECT_EQ(sim.path(), slavePath);

    ASSERT_TRUE(pty.Write("R"));
    EXPECT_EQ(pty.Read(10), "058407020\r");

    pty.CloseMaster(); // the device goes away: the emulator ends with an error
    ASSERT_TRUE(sim.waitForExit()) << "still running after its device went";
    EXPECT_EQ(sim.exitCode(), 1);
    EXPECT_TRUE(sim.standardError().contains("gone"));
}

TEST(SimProgram, RefusesBadOptions)
{
    const QStringList cases[] = {
        {"--frame", "12345"},
        {"--handshake-after", "0"},
        {"--handshake-after", "x"},
        {"--device", "/dev/null", "--link", "/tmp/x"},
        {"stray"},
    };
    for (const QStringList &arguments : cases) {
        QProcess process;
        process.start(SimRunner::builtProgramPath(), arguments);
        ASSERT_TRUE(process.waitForFinished(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(process.readAllStandardError().isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << arguments.join(' ').toStdString();
    }
}

} // namespace
