// gtest entry point for tests on a real X server. Each run starts a private
// Xvfb that listens on no TCP port and picks a free display itself, naming it
// through -displayfd (so runs in parallel never collide), runs the tests
// there on the xcb platform with a QApplication, and ends the server.
// Listing the tests starts no server.
#include <QApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int StartBoundMs = 20000;

class PrivateXServer {
public:
    PrivateXServer()
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives a test that crashed
            ::fcntl(pipeFds[1], F_SETFD, 0);
            const std::string fd = std::to_string(pipeFds[1]);
            ::execl(QTX_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                    "tcp", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        if (m_pid > 0)
            m_display = readDisplay(pipeFds[0]);
        ::close(pipeFds[0]);
    }

    ~PrivateXServer()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }

    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // ":N" once the server is up, else empty.
    const std::string &Display() const { return m_display; }

private:
    // The display number Xvfb writes, with a newline, once it accepts clients.
    static std::string readDisplay(int fd)
    {
        std::string number;
        pollfd waitFor{fd, POLLIN, 0};
        while (::poll(&waitFor, 1, StartBoundMs) > 0) {
            char c = 0;
            if (::read(fd, &c, 1) != 1)
                return {};
            if (c == '\n')
                return number.empty() ? std::string() : ":" + number;
            number += c;
        }
        return {};
    }

    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    PrivateXServer server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "Xvfb (%s) did not start\n", QTX_XVFB);
        return 1;
    }
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
