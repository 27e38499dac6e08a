// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark: the panel's own rigctld-compatible server (qtx57_controller run
// off-screen from a folder of its own, connected over a pty to the receiver
// emulator, its server enabled in its settings file) against Hamlib's
// rigctld with the dummy rig, both on loopback and both measured in the same
// run. (rigctl_bench_server, the server over a panel that answers at once,
// serves the flrig bench and trying clients by hand.)
//   1. "f" back to back on one connection, rounds alternating between the two
//      servers: median and p99 latency, requests per second.
//   2. Four clients polling "f" and "m" at 10 Hz each: the server process's
//      CPU time (all its threads, from /proc) against an idle window, in
//      rounds alternating between the two servers.
//   3. Many clients: the server process's resident memory per idle client
//      with --clients connected, and the time a new client waits for its
//      "f" while --slow clients send one byte a second, against the same
//      with none of them.
// Prints figures and ratios (ours / rigctld); asserts nothing.
// Usage: rigctl_bench [--rounds N] [--requests N] [--cpu-rounds N] [--seconds S]
//                     [--clients N] [--slow N]
//   (--seconds: the length of each idle and each polled window)
#include "tests/support/ProgramCopy.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/support/LoopbackBench.h"

namespace {

using namespace bench;

struct TOptions {
    int Rounds = 10;
    int Requests = 2000;
    int CpuRounds = 4;
    int Seconds = 5;
    int Clients = 1000;
    int Slow = 200;
};

TOptions ParseOptions(int argc, char **argv)
{
    TOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (name == "--rounds")
            o.Rounds = value;
        else if (name == "--requests")
            o.Requests = value;
        else if (name == "--cpu-rounds")
            o.CpuRounds = value;
        else if (name == "--seconds")
            o.Seconds = value;
        else if (name == "--clients")
            o.Clients = value;
        else if (name == "--slow")
            o.Slow = value;
    }
    return o;
}

struct TLatency {
    std::vector<double> Micros;
    double Seconds = 0;
    bool Failed = false;
};

void LatencyRound(const TServer &server, int requests, TLatency &into)
{
    TClient client(server.Port());
    if (!client.Ok() || !client.Ask("f\n", 1)) { // warm the connection
        into.Failed = true;
        return;
    }
    const auto roundStart = Clock::now();
    for (int i = 0; i < requests; ++i) {
        const auto t0 = Clock::now();
        if (!client.Ask("f\n", 1)) {
            into.Failed = true;
            return;
        }
        into.Micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    into.Seconds += std::chrono::duration<double>(Clock::now() - roundStart).count();
}

// Sums over the rounds; the shares are the rounds' mean.
struct TCpu {
    double Idle = 0;
    double Polled = 0;
    long Answers = 0;
    int Rounds = 0;
    bool Failed = false;
};

// One round: an idle window, then four clients poll "f" and "m" at 10 Hz each
// during the measured window.
void CpuUnderPolling(const TServer &server, int seconds, TCpu &cpu)
{
    cpu.Idle += CpuPercent(server, seconds);
    std::atomic<bool> stop{false};
    std::atomic<long> answers{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> pollers;
    for (int i = 0; i < 4; ++i) {
        pollers.emplace_back([&, i] {
            TClient client(server.Port());
            auto next = Clock::now() + std::chrono::milliseconds(25 * i);
            while (!stop) {
                std::this_thread::sleep_until(next);
                next += std::chrono::milliseconds(100);
                if (!client.Ok() || !client.Ask("f\n", 1) || !client.Ask("m\n", 2)) {
                    failed = true;
                    return;
                }
                answers += 2;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // all connected and polling
    const long before = answers;
    cpu.Polled += CpuPercent(server, seconds);
    cpu.Answers += answers - before;
    stop = true;
    for (std::thread &t : pollers)
        t.join();
    cpu.Failed = cpu.Failed || failed;
    ++cpu.Rounds;
}

// Resident memory per idle client, with `count` clients connected (each
// answered once, so its session exists); bytes.
double BytesPerClient(const TServer &server, int count)
{
    const long before = server.RssBytes();
    std::vector<std::unique_ptr<TClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<TClient>(server.Port()));
        if (!clients.back()->Ok() || !clients.back()->Ask("f\n", 1))
            return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return double(server.RssBytes() - before) / count;
}

// A new client's connect and "f", in milliseconds: the median and the worst
// of `samples`, while `slow` clients send one byte a second each.
struct TNewClient {
    double Median = 0;
    double Worst = 0;
    int Unanswered = 0; // connections reset or closed before the answer
};

TNewClient NewClientBesideSlowOnes(const TServer &server, int slow, int samples)
{
    std::vector<std::unique_ptr<TClient>> slowClients;
    for (int i = 0; i < slow; ++i)
        slowClients.push_back(std::make_unique<TClient>(server.Port()));
    std::atomic<bool> stop{false};
    std::thread sender([&] {
        for (int second = 0; !stop; ++second) {
            const char byte = second % 2 ? '\n' : 'f';
            for (auto &client : slowClients) {
                (void)!::send(client->Descriptor(), &byte, 1, MSG_NOSIGNAL);
                char drain[256];
                while (::recv(client->Descriptor(), drain, sizeof drain, MSG_DONTWAIT) > 0) {
                }
            }
            for (int i = 0; i < 10 && !stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(slow > 0 ? 3 : 0));
    TNewClient result;
    std::vector<double> millis;
    for (int i = 0; i < samples; ++i) {
        const auto t0 = Clock::now();
        TClient client(server.Port());
        if (client.Ok() && client.Ask("f\n", 1))
            millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        else
            ++result.Unanswered;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    sender.join();
    result.Median = Percentile(millis, 0.5);
    result.Worst = Percentile(millis, 1.0);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const TOptions options = ParseOptions(argc, argv);

    // The panel: a copy in a folder of its own (its program folder), on the
    // emulator's pty, with its server on a free port.
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir folder;
    QProcess sim;
    sim.setProgram(bin + "/qtx57-sim");
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start();
    if (!folder.isValid() || !sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "cannot start the receiver emulator\n");
        return 1;
    }
    const QByteArray pty = sim.readLine().trimmed();
    const uint16_t ourPort = FreeLoopbackPort();
    const QString panel = folder.filePath("qtx57_controller");
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    if (!qtxtest::CopyProgram(bin, folder.path())
        || !write("Serial0.INI", "[SerialPort]\r\nPort=" + pty + "\r\nFlowControl=NONE\r\n")
        || !write("QTX57_controller.ini",
                  "[RIGCTLD]\r\nEnabled=1\r\nPort=" + QByteArray::number(ourPort) + "\r\n")) {
        std::fprintf(stderr, "cannot set up the panel's folder\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("DBUS_SESSION_BUS_ADDRESS"); // the link stays silent
    TServer ours("panel", panel, {}, env);
    const uint16_t refPort = FreeLoopbackPort();
    TServer theirs("rigctld", "rigctld", {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(refPort)});
    if (!ours.Start(ourPort) || !theirs.Start(refPort)) {
        std::fprintf(stderr, "cannot start the servers (is libhamlib-utils installed?)\n");
        return 1;
    }

    TLatency latOurs;
    TLatency latTheirs;
    for (int r = 0; r < options.Rounds; ++r) {
        LatencyRound(r % 2 ? theirs : ours, options.Requests, r % 2 ? latTheirs : latOurs);
        LatencyRound(r % 2 ? ours : theirs, options.Requests, r % 2 ? latOurs : latTheirs);
    }
    if (latOurs.Failed || latTheirs.Failed)
        std::fprintf(stderr, "a latency round failed (ours %d, rigctld %d)\n", latOurs.Failed, latTheirs.Failed);

    const double medOurs = Percentile(latOurs.Micros, 0.5);
    const double medTheirs = Percentile(latTheirs.Micros, 0.5);
    const double p99Ours = Percentile(latOurs.Micros, 0.99);
    const double p99Theirs = Percentile(latTheirs.Micros, 0.99);
    const double rateOurs = double(latOurs.Micros.size()) / latOurs.Seconds;
    const double rateTheirs = double(latTheirs.Micros.size()) / latTheirs.Seconds;

    std::printf("\"f\" back to back, %d rounds x %d requests each, alternating\n", options.Rounds,
                options.Requests);
    std::printf("  %-8s median %8.1f us  p99 %8.1f us  %9.0f requests/s\n", "ours", medOurs, p99Ours, rateOurs);
    std::printf("  %-8s median %8.1f us  p99 %8.1f us  %9.0f requests/s\n", "rigctld", medTheirs, p99Theirs,
                rateTheirs);
    std::printf("  ratio    median %.2fx  p99 %.2fx  rate %.2fx (goal: median and p99 <= 1.0x)\n",
                Ratio(medOurs, medTheirs), Ratio(p99Ours, p99Theirs), Ratio(rateOurs, rateTheirs));

    std::printf("\nCPU of the server process, %d rounds of %d s windows, alternating, four clients polling \"f\" "
                "and \"m\" at 10 Hz\n",
                options.CpuRounds, options.Seconds);
    TCpu cpuOurs;
    TCpu cpuTheirs;
    for (int r = 0; r < options.CpuRounds; ++r) {
        CpuUnderPolling(r % 2 ? theirs : ours, options.Seconds, r % 2 ? cpuTheirs : cpuOurs);
        CpuUnderPolling(r % 2 ? ours : theirs, options.Seconds, r % 2 ? cpuOurs : cpuTheirs);
    }
    const auto net = [](const TCpu &cpu) { return cpu.Rounds ? (cpu.Polled - cpu.Idle) / cpu.Rounds : 0; };
    for (const auto &[name, cpu] : {std::pair{"ours", cpuOurs}, std::pair{"rigctld", cpuTheirs}}) {
        const double rounds = std::max(1, cpu.Rounds);
        std::printf("  %-8s idle %.3f %%  polled %.3f %%  net %.3f %% of a core  (%ld answers, %.1f us each%s)\n",
                    name, cpu.Idle / rounds, cpu.Polled / rounds, net(cpu), cpu.Answers,
                    cpu.Answers ? net(cpu) / 100.0 * options.Seconds * rounds / double(cpu.Answers) * 1e6 : 0.0,
                    cpu.Failed ? ", a poller FAILED" : "");
    }
    std::printf("  ratio    net %.2fx (goal: ours under 0.5 %% of a core)\n", Ratio(net(cpuOurs), net(cpuTheirs)));

    RaiseOwnDescriptorLimit(options.Clients + options.Slow + 64);
    std::printf("\nMany clients: resident memory per idle client with %d connected\n", options.Clients);
    const double bytesOurs = BytesPerClient(ours, options.Clients);
    const double bytesTheirs = BytesPerClient(theirs, options.Clients);
    std::printf("  %-8s %8.0f bytes per client%s\n", "ours", bytesOurs, bytesOurs < 0 ? " (FAILED)" : "");
    std::printf("  %-8s %8.0f bytes per client%s\n", "rigctld", bytesTheirs, bytesTheirs < 0 ? " (FAILED)" : "");
    std::printf("  ratio    %.2fx\n", Ratio(bytesOurs, bytesTheirs));

    std::printf("\nA new client's connect and \"f\", beside %d clients sending one byte a second, and beside none\n",
                options.Slow);
    for (TServer *server : {&ours, &theirs}) {
        const TNewClient alone = NewClientBesideSlowOnes(*server, 0, 20);
        const TNewClient beside = NewClientBesideSlowOnes(*server, options.Slow, 20);
        std::printf("  %-8s alone median %.2f ms worst %.2f ms; beside them median %.2f ms worst %.2f ms "
                    "(%.2fx the median alone); unanswered %d and %d of 20\n",
                    server->Name(), alone.Median, alone.Worst, beside.Median, beside.Worst,
                    Ratio(beside.Median, alone.Median), alone.Unanswered, beside.Unanswered);
    }
    return 0;
}
