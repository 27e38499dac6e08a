// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the server benchmarks share: a blocking loopback client, a server
// program under test with its CPU time and memory from /proc, and the
// figures' arithmetic.
#include <QDir>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// A blocking loopback client that reads answers line by line.
class TClient {
public:
    explicit TClient(uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~TClient() { ::close(fd_); }
    TClient(const TClient &) = delete;
    TClient &operator=(const TClient &) = delete;

    bool Ok() const { return ok_; }
    int Descriptor() const { return fd_; }

    // Sends a request and reads until its answer ends with `end` (kept
    // alive: what follows stays for the next one).
    bool AskUntil(const std::string &request, const std::string &end)
    {
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
            return false;
        for (;;) {
            const size_t at = buffer_.find(end);
            if (at != std::string::npos) {
                buffer_.erase(0, at + end.size());
                return true;
            }
            char chunk[4096];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            buffer_.append(chunk, size_t(got));
        }
    }

    // Sends a command and reads `lines` answer lines.
    bool Ask(const char *command, int lines)
    {
        const size_t n = std::strlen(command);
        if (::send(fd_, command, n, MSG_NOSIGNAL) != ssize_t(n))
            return false;
        while (lines > 0) {
            const size_t eol = buffer_.find('\n');
            if (eol != std::string::npos) {
                buffer_.erase(0, eol + 1);
                --lines;
                continue;
            }
            char chunk[4096];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            buffer_.append(chunk, size_t(got));
        }
        return true;
    }

private:
    int fd_;
    bool ok_ = false;
    std::string buffer_;
};

// A server program under test, with its CPU time from /proc.
class TServer {
public:
    TServer(const char *name, const QString &program, const QStringList &args,
            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
        : name_(name)
    {
        process_.setProgram(program);
        process_.setArguments(args);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~TServer()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished();
    }
    const char *Name() const { return name_; }
    uint16_t Port() const { return port_; }

    // Starts it; the port is given, or (port 0) read from its first output line.
    bool Start(uint16_t port)
    {
        process_.start();
        if (!process_.waitForStarted(5000))
            return false;
        if (port == 0) {
            if (!process_.waitForReadyRead(5000))
                return false;
            port = uint16_t(process_.readLine().trimmed().toUShort());
        }
        port_ = port;
        for (int i = 0; i < 100; ++i) {
            if (TClient(port_).Ok())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // CPU time of all its threads so far, in nanoseconds.
    uint64_t CpuNs() const
    {
        uint64_t total = 0;
        const QString tasks = QString("/proc/%1/task").arg(process_.processId());
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            std::ifstream in((tasks + "/" + task + "/schedstat").toStdString());
            uint64_t runNs = 0;
            if (in >> runNs)
                total += runNs;
        }
        return total;
    }

    // Resident memory now, in bytes.
    long RssBytes() const
    {
        std::ifstream in(QString("/proc/%1/status").arg(process_.processId()).toStdString());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("VmRSS:", 0) == 0)
                return std::atol(line.c_str() + 6) * 1024;
        }
        return 0;
    }

private:
    const char *name_;
    QProcess process_;
    uint16_t port_ = 0;
};

inline uint16_t FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

inline double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// CPU share of one core over a window, in percent.
inline double CpuPercent(const TServer &server, int seconds)
{
    const uint64_t before = server.CpuNs();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double wall = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return 100.0 * double(server.CpuNs() - before) / wall;
}

inline double Ratio(double ours, double theirs)
{
    return theirs > 0 ? ours / theirs : 0;
}

inline void RaiseOwnDescriptorLimit(int wanted)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < rlim_t(wanted)) {
        limit.rlim_cur = std::min(rlim_t(wanted), limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace bench
