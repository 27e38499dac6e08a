// The real program's rigctld-compatible server with "Address=::", in a network
// namespace of its own (where loopback is the only interface, so nothing is
// served beyond this machine): IPv4 and IPv6 clients are both answered.
#include "AppTestSupport.h"
#include "PtyReceiver.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kNoNamespace = 77;
constexpr quint16 kPort = 4532; // free in a namespace of its own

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

// "f" over one connection to the given loopback address; the answer, or
// empty when nothing answered within the bound.
QByteArray AskFrequency(int family, int boundMs)
{
    sockaddr_storage to{};
    socklen_t length = 0;
    if (family == AF_INET) {
        auto &v4 = reinterpret_cast<sockaddr_in &>(to);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(kPort);
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof v4;
    } else {
        auto &v6 = reinterpret_cast<sockaddr_in6 &>(to);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(kPort);
        v6.sin6_addr = in6addr_loopback;
        length = sizeof v6;
    }
    // The program may still be starting: try again until it listens.
    QByteArray answer;
    qtxtest::WaitUntil([&] {
        const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&to), length) == 0 && ::send(fd, "f\n", 2, MSG_NOSIGNAL) == 2) {
            char chunk[64];
            for (ssize_t got; !answer.contains('\n') && (got = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
                answer.append(chunk, got);
        }
        ::close(fd);
        return answer.contains('\n');
    }, boundMs, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 50))); });
    return answer;
}

TEST(RigctlProgram, AnyAddressServesBothFamilies)
{
    const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    ASSERT_FALSE(bin.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(bin + "/qtx57_controller", dir.filePath("qtx57_controller")));
    PtyReceiver receiver;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nFlowControl=NONE\r\n");
    write("QTX57_controller.ini", "[RIGCTLD]\r\nEnabled=1\r\nAddress=::\r\nPort=" + QByteArray::number(kPort) + "\r\n");

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setChildProcessModifier(OwnNetwork);
    child.start(dir.filePath("qtx57_controller"), {});
    ASSERT_TRUE(child.waitForStarted());
    if (child.waitForFinished(300) && child.exitCode() == kNoNamespace)
        GTEST_SKIP() << "no network namespace can be made here";
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000))
        << child.readAllStandardError().constData();

    // A thread of the test joins the program's network namespace to be its client.
    QByteArray overIPv4, overIPv6;
    bool joined = false;
    std::atomic<bool> done = false;
    std::thread client([&] {
        const QByteArray path = "/proc/" + QByteArray::number(child.processId()) + "/ns/net";
        const int ns = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        joined = ns >= 0 && ::setns(ns, CLONE_NEWNET) == 0;
        if (ns >= 0)
            ::close(ns);
        if (joined) {
            overIPv4 = AskFrequency(AF_INET, 10000);
            overIPv6 = AskFrequency(AF_INET6, 10000);
        }
        done = true;
    });
    // The receiver on its pty is served by this thread meanwhile.
    qtxtest::WaitUntil([&] { return done.load(); }, 30000);
    client.join();
    if (!joined) { // a namespace of another user's: only root may join it
        ::kill(pid_t(child.processId()), SIGTERM);
        child.waitForFinished(30000);
        GTEST_SKIP() << "this test may not join the program's network namespace";
    }
    EXPECT_EQ(overIPv4.toStdString(), "7050000\n");
    EXPECT_EQ(overIPv6.toStdString(), "7050000\n");

    ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
}

} // namespace
