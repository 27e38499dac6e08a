// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's rigctld-compatible server, as clients meet it: with
// "Address=::" in a network namespace of its own (where loopback is the only
// interface, so nothing is served beyond this machine) IPv4 and IPv6 clients
// are both answered; 200 clients sending a byte a second leave a new client
// answered at once.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "tests/rigctl/RigctlTestSupport.h"
#include "tests/support/ProgramCopy.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kNoNamespace = 77;

// In the program's child before its exec: a network namespace of its own
// with its loopback up.
void OwnNetwork()
{
    if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        ::_exit(kNoNamespace);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    if (fd < 0 || ::ioctl(fd, SIOCGIFFLAGS, &request) != 0)
        ::_exit(kNoNamespace);
    request.ifr_flags = short(request.ifr_flags | IFF_UP);
    if (::ioctl(fd, SIOCSIFFLAGS, &request) != 0)
        ::_exit(kNoNamespace);
    ::close(fd);
}

// The loopback address of a family, at port.
std::pair<sockaddr_storage, socklen_t> Loopback(int family, quint16 port)
{
    sockaddr_storage to{};
    if (family == AF_INET) {
        auto &v4 = reinterpret_cast<sockaddr_in &>(to);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return {to, socklen_t(sizeof v4)};
    }
    auto &v6 = reinterpret_cast<sockaddr_in6 &>(to);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    v6.sin6_addr = in6addr_loopback;
    return {to, socklen_t(sizeof v6)};
}

// A blocking connection to loopback; -1 when refused.
int Connect(int family, quint16 port)
{
    const auto [to, length] = Loopback(family, port);
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval limit{30, 0}; // a hang guard, not a timing check
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&to), length) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// "f" over a new connection; the answer line, or empty.
QByteArray AskFrequency(int family, quint16 port)
{
    QByteArray answer;
    const int fd = Connect(family, port);
    if (fd >= 0 && ::send(fd, "f\n", 2, MSG_NOSIGNAL) == 2) {
        char chunk[64];
        for (ssize_t got; !answer.contains('\n') && (got = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, got);
    }
    if (fd >= 0)
        ::close(fd);
    return answer;
}

// The program in a folder of its own, its receiver on a pty, its server on.
class RigctlProgram : public ::testing::Test {
protected:
    void Start(const QByteArray &address, quint16 port, const std::function<void()> &inChild = {})
    {
        const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
        ASSERT_FALSE(bin.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
        QFile::remove(dir.filePath("qtx57_controller")); // a start again on another port
        QFile::remove(dir.filePath(qtxtest::kServersModule));
        ASSERT_TRUE(qtxtest::CopyProgram(bin, dir.path(), withServersModule));
        Write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nFlowControl=NONE\r\n");
        Write("QTX57_controller.ini", "[QTX57]\r\nLANGUAGE=ja\r\n[RIGCTLD]\r\nEnabled=1\r\nAddress=" + address
                                          + "\r\nPort=" + QByteArray::number(port) + "\r\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        if (inChild)
            program.setChildProcessModifier(inChild);
        program.start(dir.filePath("qtx57_controller"), {});
        ASSERT_TRUE(program.waitForStarted());
    }
    // Its window is up and it polls the receiver.
    bool Polling()
    {
        return qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000);
    }
    void TearDown() override
    {
        if (program.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(program.processId()), SIGTERM);
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0);
    }
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    PtyReceiver receiver;
    QProcess program;
    bool withServersModule = true;
};

TEST_F(RigctlProgram, AnyAddressServesBothFamilies)
{
    constexpr quint16 kPort = 4532; // free in a namespace of its own
    Start("::", kPort, OwnNetwork);
    if (program.waitForFinished(300) && program.exitCode() == kNoNamespace)
        GTEST_SKIP() << "no network namespace can be made here";
    ASSERT_TRUE(Polling()) << program.readAllStandardError().constData();

    // A thread of the test joins the program's network namespace to be its client.
    QByteArray overIPv4, overIPv6;
    bool joined = false;
    std::atomic<bool> done = false;
    std::thread client([&] {
        const QByteArray path = "/proc/" + QByteArray::number(program.processId()) + "/ns/net";
        const int ns = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        joined = ns >= 0 && ::setns(ns, CLONE_NEWNET) == 0;
        if (ns >= 0)
            ::close(ns);
        // The program may still be starting its server: ask until it answers.
        for (int i = 0; joined && i < 100 && overIPv4.isEmpty(); ++i) {
            overIPv4 = AskFrequency(AF_INET, kPort);
            if (overIPv4.isEmpty())
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (joined)
            overIPv6 = AskFrequency(AF_INET6, kPort);
        done = true;
    });
    // The receiver on its pty is served by this thread meanwhile.
    qtxtest::WaitUntil([&] { return done.load(); }, 30000);
    client.join();
    if (!joined) // a namespace of another user's: only root may join it
        GTEST_SKIP() << "this test may not join the program's network namespace";
    EXPECT_EQ(overIPv4.toStdString(), "7050000\n");
    EXPECT_EQ(overIPv6.toStdString(), "7050000\n");
}

// Without its servers' module (none beside it, none installed) the program
// says at start why the server it has on cannot listen, and runs on.
TEST_F(RigctlProgram, WithoutTheServersModuleAServerOnSaysWhyAndThePanelRuns)
{
    withServersModule = false;
    Start("127.0.0.1", 4532);
    ASSERT_TRUE(Polling()) << program.readAllStandardError().constData();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("rigctld互換サーバーを開始できません: サーバーのモジュールが見つかりません: ")
                              + dir.filePath(qtxtest::kServersModule)))
        << said.toStdString();
    // The setting stays as the user made it.
    QFile settings(dir.filePath("QTX57_controller.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("[RIGCTLD]\r\nEnabled=1\r\n"));
}

// The program's server on a port it holds itself (its own listener, seen in
// /proc), polling its receiver.
quint16 StartOnOwnPort(QProcess &program, const std::function<void(quint16)> &start)
{
    return StartOnFreePort([&](quint16 port) {
        start(port);
        const bool holds = qtxtest::WaitUntil([&] {
            return program.state() != QProcess::Running || ListensOn(program.processId(), port);
        }, 30000) && program.state() == QProcess::Running;
        if (!holds) {
            program.kill();
            program.waitForFinished();
        }
        return holds;
    });
}

// 200 clients each in the middle of a line ("f" sent, its line break not yet)
// leave a new client answered while all of them wait; each of them is
// answered once its line ends.
TEST_F(RigctlProgram, ANewClientBesideTwoHundredSlowOnesIsAnsweredAtOnce)
{
    constexpr int kSlow = 200;
    const quint16 port = StartOnOwnPort(program, [&](quint16 free) { Start("127.0.0.1", free); });
    ASSERT_NE(port, 0) << "the program held no loopback port";
    ASSERT_TRUE(Polling()) << program.readAllStandardError().constData();
    ASSERT_FALSE(AskFrequency(AF_INET, port).isEmpty());

    // The clients run on a thread of their own; this one serves the receiver.
    std::atomic<bool> done = false;
    int connected = 0;
    std::vector<QByteArray> extra, slowAnswers(kSlow);
    std::thread clients([&] {
        std::vector<int> fds;
        for (int i = 0; i < kSlow; ++i) {
            fds.push_back(Connect(AF_INET, port));
            connected += fds.back() >= 0;
            if (fds.back() >= 0)
                (void)!::send(fds.back(), "f", 1, MSG_NOSIGNAL);
        }
        for (int round = 0; round < 5; ++round)
            extra.push_back(AskFrequency(AF_INET, port));
        // Every line ends first, then the answers are read: no line stays
        // unfinished for the round trips of the others (the server closes
        // one held over 10 s).
        for (int fd : fds) {
            if (fd >= 0)
                (void)!::send(fd, "\n", 1, MSG_NOSIGNAL);
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i] < 0)
                continue;
            char chunk[64];
            for (ssize_t got; !slowAnswers[i].contains('\n') && (got = ::recv(fds[i], chunk, sizeof chunk, 0)) > 0;)
                slowAnswers[i].append(chunk, got);
            ::close(fds[i]);
        }
        done = true;
    });
    qtxtest::WaitUntil([&] { return done.load(); }, 120000);
    clients.join();
    EXPECT_EQ(connected, kSlow);
    EXPECT_EQ(extra, std::vector<QByteArray>(5, "7050000\n"));
    EXPECT_EQ(std::count(slowAnswers.begin(), slowAnswers.end(), QByteArray("7050000\n")), kSlow)
        << "slow clients left unanswered";
}

} // namespace
