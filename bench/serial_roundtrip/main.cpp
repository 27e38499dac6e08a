// SPDX-License-Identifier: GPL-3.0-or-later
// Round trip, 5 Hz polling cost and bulk rate over one pty pair, side by
// side: (1) raw termios with poll(), (2) QSerialPort on a Qt event loop,
// (3) TCommX handing the status line to a handler on the main thread.
// An in-process responder answers each "R" with a 9-character frame and CR.
// Prints figures and ratios; asserts nothing.
#include "serial/CommX.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Nine characters and a CR make ten bytes. kFrameLen is given apart because sizeof would also
// count the closing NUL and give 11.
constexpr char kFrame[] = "051024121\r";
constexpr int kFrameLen = 10;
constexpr int kBackToBack = 300;
constexpr int kPaced = 25;
constexpr int kRounds = 3;
constexpr qsizetype kBulk = 1 << 20;

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Running totals since the process or thread began, so only the difference between two readings
// means anything.
struct Usage {
    double cpuUs = 0;
    long switches = 0;
};

// Adds user and system time in microseconds, and voluntary and involuntary switches. For example,
// 1 s and 250 000 us of user time with no system time gives 1 250 000. RUSAGE_SELF covers all
// threads of the process, RUSAGE_THREAD just the calling one.
Usage Take(int who)
{
    rusage r{};
    getrusage(who, &r);
    return {r.ru_utime.tv_sec * 1e6 + r.ru_utime.tv_usec + r.ru_stime.tv_sec * 1e6 +
                r.ru_stime.tv_usec,
            r.ru_nvcsw + r.ru_nivcsw};
}

// The far end on the pty master: answers "R" with a frame, or swallows bulk.
class Responder {
public:
    Responder()
    {
        char name[128] = {};
        int slave = -1;
        if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) {
            std::perror("openpty");
            std::exit(1);
        }
        // Raw mode keeps the line discipline from echoing bytes back or translating the CR that
        // ends a frame.
        termios t{};
        tcgetattr(master_, &t);
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
        // The client opens the slave again by its path, so this descriptor is not needed.
        close(slave);
        path_ = name;
        // The pipe has to exist before the thread starts, since Run() polls its read end from the
        // first pass.
        pipe2(stop_, O_CLOEXEC);
        thread_ = std::thread([this] { Run(); });
    }
    ~Responder()
    {
        // Run() waits in poll() without a timeout, so a byte in the pipe is what wakes it to
        // leave. The descriptors are closed after the join, when the thread can no longer be using
        // them.
        char c = 0;
        (void)write(stop_[1], &c, 1);
        thread_.join();
        close(master_);
        close(stop_[0]);
        close(stop_[1]);
    }
    const std::string &Path() const { return path_; }
    qint64 BulkReceived() const { return bulk_; }
    void ResetBulk() { bulk_ = 0; }
    // The snapshot reaches to the last chunk the thread finished. The lock keeps the two fields
    // from the same reading.
    Usage ThreadUsage() const
    {
        std::lock_guard lock(usageLock_);
        return usage_;
    }

private:
    void Run()
    {
        char buf[65536];
        for (;;) {
            pollfd p[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            poll(p, 2, -1);
            // Looked at before the master is read, so a stop request wins over waiting data.
            if (p[1].revents)
                break;
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n > 0) {
                // A chunk made of nothing but "R" is taken as requests, and each gets its own
                // frame: "RR" gives n = 2, r = 2 and two frames. With any other byte in it the
                // whole chunk counts as bulk, which is why the bulk data is all 'x'.
                qint64 r = 0;
                for (ssize_t i = 0; i < n; ++i)
                    r += buf[i] == 'R';
                if (n == r) {
                    for (qint64 i = 0; i < r; ++i)
                        (void)write(master_, kFrame, kFrameLen);
                } else {
                    bulk_ += n;
                }
            }
            // A thread can read RUSAGE_THREAD just for itself, so the figure is published here for
            // the main thread to fetch.
            std::lock_guard lock(usageLock_);
            usage_ = Take(RUSAGE_THREAD);
        }
    }

    int master_ = -1;
    int stop_[2] = {-1, -1};
    std::string path_;
    std::atomic<qint64> bulk_{0};
    mutable std::mutex usageLock_;
    Usage usage_;
    std::thread thread_;
};

// Latencies of all rounds are pooled in the vectors, while the three plain numbers are sums over
// the rounds that main() divides by kRounds.
struct Result {
    std::vector<double> b2b, paced;
    double cpuPercent = 0, wakeupsPerSec = 0, bulkMiBps = 0;
};

// One polling client under test.
class Client {
public:
    // Virtual because main() destroys the clients through a pointer to this base.
    virtual ~Client() = default;
    virtual const char *Name() const = 0;
    // Sends "R" and returns when the whole frame is back.
    virtual void RoundTrip() = 0;
    // Sends kBulk bytes; returns when they are queued or written.
    virtual void SendBulk(const QByteArray &data) = 0;
    // Lets the client's machinery run for a moment (event loop).
    virtual void Idle(int ms) = 0;
};

class RawClient final : public Client {
public:
    explicit RawClient(const std::string &path)
    {
        // Non-blocking, so that waiting happens in poll() alone. O_NOCTTY keeps the pty from
        // becoming the controlling terminal of the process.
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        cfsetspeed(&t, B9600);
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~RawClient() override { close(fd_); }
    const char *Name() const override { return "raw termios"; }
    void RoundTrip() override
    {
        (void)write(fd_, "R", 1);
        // A frame may come in pieces, say 4 bytes and then 6, so reads are added up until ten have
        // arrived.
        int got = 0;
        char buf[64];
        while (got < kFrameLen) {
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, -1);
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n > 0)
                got += int(n);
        }
    }
    void SendBulk(const QByteArray &data) override
    {
        qsizetype done = 0;
        while (done < data.size()) {
            // A short write moves done by what was taken. When the pty is full the write fails and
            // poll() waits for room before the same bytes are tried again.
            const ssize_t n = write(fd_, data.constData() + done,
                                    size_t(std::min<qsizetype>(2048, data.size() - done)));
            if (n > 0) {
                done += n;
            } else {
                pollfd p{fd_, POLLOUT, 0};
                poll(&p, 1, -1);
            }
        }
    }
    void Idle(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    int fd_ = -1;
};

class QtClient final : public Client {
public:
    explicit QtClient(const std::string &path)
    {
        port_.setPortName(QString::fromStdString(path));
        // The same nominal rate as the raw client. A pty does not pace its bytes by it.
        port_.setBaudRate(9600);
        if (!port_.open(QIODevice::ReadWrite)) {
            std::fprintf(stderr, "QSerialPort: %s\n", qPrintable(port_.errorString()));
            std::exit(1);
        }
        // Counts bytes without looking at them, and ends the wait in RoundTrip() at the tenth.
        QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
            got_ += int(port_.readAll().size());
            if (got_ >= kFrameLen)
                loop_.quit();
        });
    }
    const char *Name() const override { return "QSerialPort"; }
    void RoundTrip() override
    {
        got_ = 0;
        port_.write("R", 1);
        loop_.exec();
    }
    // This queues the data in the port object. The bytes leave while the event loop runs, which
    // Measure() provides by calling Idle().
    void SendBulk(const QByteArray &data) override { port_.write(data); }
    void Idle(int ms) override
    {
        QTimer::singleShot(ms, &loop_, &QEventLoop::quit);
        loop_.exec();
    }

private:
    QSerialPort port_;
    QEventLoop loop_;
    int got_ = 0;
};

class CommXClient final : public Client {
public:
    explicit CommXClient(const std::string &path)
    {
        comm_.SetDevicePath(QString::fromStdString(path));
        comm_.SetFlowCtrl(cfcNone);
        // Puts lines together across calls: "05102" and then "4121\r" reach OnLine() as one line
        // of ten bytes. The loop runs to got, as fewer than n bytes may be read.
        comm_.SetOnReceive([this](TCustomCommX *c, int32_t n) {
            QByteArray buf(n, '\0');
            const int32_t got = c->ReadBytes(buf.data(), n);
            for (int32_t i = 0; i < got; ++i) {
                pending_ += buf[i];
                if (buf[i] == '\r') {
                    OnLine(pending_);
                    pending_.clear();
                }
            }
        });
        comm_.Open(); // its fixed wait is outside the measured loops
    }
    ~CommXClient() override { comm_.Close(); }
    const char *Name() const override { return "TCommX"; }
    void RoundTrip() override
    {
        // Cleared before the send, because the answer could be handled before SendText() returns.
        // A quit() then would find no running loop, and exec() would wait for a line already seen,
        // hence the test.
        lineSeen_ = false;
        comm_.SendText("R");
        if (!lineSeen_)
            loop_.exec();
    }
    // A send never waits for the transmit queue: pieces go out as room frees.
    void SendBulk(const QByteArray &data) override
    {
        // No piece is larger than the transmit buffer length. A refused piece is offered again
        // from the same position after a millisecond of event loop, and a closed port ends the
        // send.
        const qsizetype piece = comm_.BufLenTrans();
        for (qsizetype at = 0; at < data.size();) {
            const QByteArray part = data.sliced(at, std::min(piece, data.size() - at));
            if (comm_.SendText(part))
                at += part.size();
            else if (comm_.IsOpen())
                Idle(1);
            else
                return;
        }
    }
    void Idle(int ms) override
    {
        QTimer::singleShot(ms, &loop_, &QEventLoop::quit);
        loop_.exec();
    }

private:
    // A line of another length, such as a broken frame, does not end the round trip.
    void OnLine(const QByteArray &line)
    {
        if (line.size() == kFrameLen) {
            lineSeen_ = true;
            loop_.quit();
        }
    }

    TCommX comm_;
    QEventLoop loop_;
    QByteArray pending_;
    bool lineSeen_ = false;
};

// Nearest rank on a sorted copy, so the caller's order stays. For 900 values and p = 0.99, 0.99 *
// 899 + 0.5 = 890.51 picks index 890. Needs at least one value, since size() - 1 wraps on an empty
// vector.
double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// Adds one round to r and overwrites nothing, so the same Result can be passed for every round.
void Measure(Client &client, Responder &responder, Result &r)
{
    for (int i = 0; i < 20; ++i) // warm up
        client.RoundTrip();
    for (int i = 0; i < kBackToBack; ++i) {
        const auto t0 = Clock::now();
        client.RoundTrip();
        r.b2b.push_back(Us(Clock::now() - t0));
    }
    // 5 Hz polling: latency, CPU and wake-ups of the panel side.
    const Usage p0 = Take(RUSAGE_SELF), q0 = responder.ThreadUsage();
    const auto start = Clock::now();
    for (int i = 0; i < kPaced; ++i) {
        const auto t0 = Clock::now();
        client.RoundTrip();
        r.paced.push_back(Us(Clock::now() - t0));
        // Deadlines count from the common start, so delays do not add up: 200 ms for the first,
        // 5000 ms for the 25th. A late round trip gives a negative rest, which is raised to 0.
        const auto next = start + std::chrono::milliseconds(200 * (i + 1));
        client.Idle(int(std::max<int64_t>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count())));
    }
    const double secs = Us(Clock::now() - start) / 1e6;
    const Usage p1 = Take(RUSAGE_SELF), q1 = responder.ThreadUsage();
    // The process total includes the responder thread, so its share is taken off. With 50 000 us
    // in all, 20 000 of them the responder's, over 5 s, the result is 0.6 % of one core.
    r.cpuPercent += ((p1.cpuUs - p0.cpuUs) - (q1.cpuUs - q0.cpuUs)) / (secs * 1e6) * 100.0;
    r.wakeupsPerSec += double((p1.switches - p0.switches) - (q1.switches - q0.switches)) / secs;
    // Bulk: until the far end has every byte.
    const QByteArray bulk(kBulk, 'x');
    responder.ResetBulk();
    const auto b0 = Clock::now();
    client.SendBulk(bulk);
    // SendBulk() may return with data still queued, so the clock runs until the responder has
    // counted it all. Idle(0) lets the Qt-based clients go on sending.
    while (responder.BulkReceived() < kBulk)
        client.Idle(0);
    r.bulkMiBps += double(kBulk) / (1 << 20) / (Us(Clock::now() - b0) / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the event loops and timers of the clients are used.
    QCoreApplication app(argc, argv);
    Result results[3];
    for (int round = 0; round < kRounds; ++round) {
        // The clients take turns within each round, so a slow change in machine load touches all
        // three alike.
        for (int mode = 0; mode < 3; ++mode) {
            // Each run gets a fresh pty pair, and the responder outlives the client that talks to
            // it.
            Responder responder;
            std::unique_ptr<Client> client;
            if (mode == 0)
                client = std::make_unique<RawClient>(responder.Path());
            else if (mode == 1)
                client = std::make_unique<QtClient>(responder.Path());
            else
                client = std::make_unique<CommXClient>(responder.Path());
            Measure(*client, responder, results[mode]);
            client.reset();
        }
        // Progress goes to stderr, leaving stdout to the results.
        std::fprintf(stderr, "round %d done\n", round + 1);
    }
    const char *names[3] = {"raw termios", "QSerialPort", "TCommX"};
    struct Fig {
        double b2bMed, b2bP99, pacedMed, pacedP99, cpu, wake, bulk;
    } f[3];
    for (int m = 0; m < 3; ++m) {
        Result &r = results[m];
        // Percentiles are taken over the pooled samples of all rounds, not averaged from one
        // percentile per round.
        f[m] = {Percentile(r.b2b, 0.5), Percentile(r.b2b, 0.99), Percentile(r.paced, 0.5),
                Percentile(r.paced, 0.99), r.cpuPercent / kRounds, r.wakeupsPerSec / kRounds,
                r.bulkMiBps / kRounds};
    }
    std::printf("%d rounds; %d back-to-back and %d paced (200 ms) round trips per round; "
                "bulk %lld bytes\n\n",
                kRounds, kBackToBack, kPaced, static_cast<long long>(kBulk));
    std::printf("%-12s %10s %10s %10s %10s %9s %9s %10s\n", "", "b2b med", "b2b p99",
                "paced med", "paced p99", "cpu %", "wake/s", "bulk MiB/s");
    for (int m = 0; m < 3; ++m)
        std::printf("%-12s %8.1fus %8.1fus %8.1fus %8.1fus %9.4f %9.1f %10.1f\n", names[m],
                    f[m].b2bMed, f[m].b2bP99, f[m].pacedMed, f[m].pacedP99, f[m].cpu, f[m].wake,
                    f[m].bulk);
    // Index 2 is TCommX, divided by each of the other two. Above 1 means more time, CPU or
    // wake-ups, but for bulk it means a higher rate.
    for (int base = 0; base < 2; ++base) {
        std::printf("\nTCommX / %s: b2b med %.2fx, b2b p99 %.2fx, paced med %.2fx, paced p99 "
                    "%.2fx, cpu %.2fx, wake-ups %.2fx, bulk %.2fx\n",
                    names[base], f[2].b2bMed / f[base].b2bMed, f[2].b2bP99 / f[base].b2bP99,
                    f[2].pacedMed / f[base].pacedMed, f[2].pacedP99 / f[base].pacedP99,
                    f[2].cpu / f[base].cpu, f[2].wake / f[base].wake, f[2].bulk / f[base].bulk);
    }
    // Differences in microseconds, printed with their sign: a negative one means TCommX was
    // quicker than raw termios.
    std::printf("\nTCommX added to raw: b2b med %+.1fus, b2b p99 %+.1fus, paced med %+.1fus\n",
                f[2].b2bMed - f[0].b2bMed, f[2].b2bP99 - f[0].b2bP99, f[2].pacedMed - f[0].pacedMed);
    return 0;
}
