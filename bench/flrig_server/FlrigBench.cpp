// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark: the flrig-compatible server (flrig_bench_server, a panel that
// answers at once) beside the rigctld-compatible one (rigctl_bench_server),
// both on loopback and measured in the same run.
//   1. rig.get_vfo back to back on one kept-alive connection, against "f" on
//      the rigctld server, rounds alternating: median and p99 latency,
//      requests per second.
//   2. fldigi's polling: a client asking rig.get_vfo, get_smeter, get_notch,
//      cwio_get_wpm, get_mode and get_bw 4.6 times a second, against six
//      rigctld commands at the same rate: the server's CPU time (from /proc)
//      above an idle window.
//   3. Resident memory per idle client with --clients connected (each
//      answered once), against the rigctld server's.
// Prints figures and ratios (flrig / rigctld); asserts nothing.
// Usage: flrig_bench [--rounds N] [--requests N] [--cpu-rounds N] [--seconds S] [--clients N]
#include "bench/support/LoopbackBench.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

using namespace bench;

struct TOptions {
    int Rounds = 10;
    int Requests = 2000;
    int CpuRounds = 4;
    int Seconds = 5;
    int Clients = 1000;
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
    }
    return o;
}

// A request as fldigi's XmlRpc++ client writes it.
std::string Call(const std::string &method)
{
    const std::string body = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>" + method
                             + "</methodName>\r\n</methodCall>\r\n";
    return "POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\nContent-Type: text/xml\r\n"
           "Content-length: "
           + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string kResponseEnd = "</methodResponse>\r\n";

// One request of a server's kind: a call to the flrig server, a command line
// (answered by `lines` lines) to the rigctld one.
struct TAsk {
    std::string Request;
    int Lines = 0; // 0: an HTTP response
};

bool Ask(TClient &client, const TAsk &ask)
{
    return ask.Lines == 0 ? client.AskUntil(ask.Request, kResponseEnd) : client.Ask(ask.Request.c_str(), ask.Lines);
}

struct TLatency {
    std::vector<double> Micros;
    double Seconds = 0;
    bool Failed = false;
};

void LatencyRound(const TServer &server, const TAsk &ask, int requests, TLatency &into)
{
    TClient client(server.Port());
    if (!client.Ok() || !Ask(client, ask)) {
        into.Failed = true;
        return;
    }
    const auto roundStart = Clock::now();
    for (int i = 0; i < requests; ++i) {
        const auto t0 = Clock::now();
        if (!Ask(client, ask)) {
            into.Failed = true;
            return;
        }
        into.Micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    into.Seconds += std::chrono::duration<double>(Clock::now() - roundStart).count();
}

struct TCpu {
    double Idle = 0;
    double Polled = 0;
    long Answers = 0;
    int Rounds = 0;
    bool Failed = false;
};

// An idle window, then one client polls the six requests 4.6 times a second
// during the measured window.
void CpuUnderPolling(const TServer &server, const std::vector<TAsk> &poll, int seconds, TCpu &cpu)
{
    cpu.Idle += CpuPercent(server, seconds);
    std::atomic<bool> stop{false};
    std::atomic<long> answers{0};
    std::atomic<bool> failed{false};
    std::thread poller([&] {
        TClient client(server.Port());
        auto next = Clock::now();
        while (!stop) {
            std::this_thread::sleep_until(next);
            next += std::chrono::microseconds(1'000'000 * 10 / 46);
            for (const TAsk &ask : poll) {
                if (!client.Ok() || !Ask(client, ask)) {
                    failed = true;
                    return;
                }
                ++answers;
            }
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long before = answers;
    cpu.Polled += CpuPercent(server, seconds);
    cpu.Answers += answers - before;
    stop = true;
    poller.join();
    cpu.Failed = cpu.Failed || failed;
    ++cpu.Rounds;
}

double BytesPerClient(const TServer &server, const TAsk &ask, int count)
{
    const long before = server.RssBytes();
    std::vector<std::unique_ptr<TClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<TClient>(server.Port()));
        if (!clients.back()->Ok() || !Ask(*clients.back(), ask))
            return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return double(server.RssBytes() - before) / count;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const TOptions options = ParseOptions(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    TServer flrig("flrig", dir + "/flrig_bench_server", {"0"});
    TServer rigctl("rigctld", dir + "/rigctl_bench_server", {"0"});
    if (!flrig.Start(0) || !rigctl.Start(0)) {
        std::fprintf(stderr, "cannot start the servers\n");
        return 1;
    }
    const TAsk getVfo{Call("rig.get_vfo")};
    const TAsk f{"f\n", 1};

    TLatency latFlrig;
    TLatency latRigctl;
    for (int r = 0; r < options.Rounds; ++r) {
        if (r % 2) {
            LatencyRound(rigctl, f, options.Requests, latRigctl);
            LatencyRound(flrig, getVfo, options.Requests, latFlrig);
        } else {
            LatencyRound(flrig, getVfo, options.Requests, latFlrig);
            LatencyRound(rigctl, f, options.Requests, latRigctl);
        }
    }
    if (latFlrig.Failed || latRigctl.Failed)
        std::fprintf(stderr, "a latency round failed (flrig %d, rigctld %d)\n", latFlrig.Failed, latRigctl.Failed);
    const double med[2] = {Percentile(latFlrig.Micros, 0.5), Percentile(latRigctl.Micros, 0.5)};
    const double p99[2] = {Percentile(latFlrig.Micros, 0.99), Percentile(latRigctl.Micros, 0.99)};
    const double rate[2] = {double(latFlrig.Micros.size()) / latFlrig.Seconds,
                            double(latRigctl.Micros.size()) / latRigctl.Seconds};
    std::printf("rig.get_vfo (flrig) and \"f\" (rigctld) back to back, %d rounds x %d requests, alternating\n",
                options.Rounds, options.Requests);
    std::printf("  %-8s median %8.1f us  p99 %8.1f us  %9.0f requests/s\n", "flrig", med[0], p99[0], rate[0]);
    std::printf("  %-8s median %8.1f us  p99 %8.1f us  %9.0f requests/s\n", "rigctld", med[1], p99[1], rate[1]);
    std::printf("  ratio    median %.2fx  p99 %.2fx  rate %.2fx\n", Ratio(med[0], med[1]), Ratio(p99[0], p99[1]),
                Ratio(rate[0], rate[1]));

    const std::vector<TAsk> fldigiPoll{{Call("rig.get_vfo")},      {Call("rig.get_smeter")}, {Call("rig.get_notch")},
                                       {Call("rig.cwio_get_wpm")}, {Call("rig.get_mode")},   {Call("rig.get_bw")}};
    const std::vector<TAsk> rigctlPoll{{"f\n", 1}, {"m\n", 2}, {"v\n", 1}, {"t\n", 1}, {"s\n", 2}, {"\\get_powerstat\n", 1}};
    std::printf("\nCPU of the server process at fldigi's polling rate (six requests 4.6 times a second), %d rounds "
                "of %d s windows, alternating\n",
                options.CpuRounds, options.Seconds);
    TCpu cpuFlrig;
    TCpu cpuRigctl;
    for (int r = 0; r < options.CpuRounds; ++r) {
        CpuUnderPolling(flrig, fldigiPoll, options.Seconds, cpuFlrig);
        CpuUnderPolling(rigctl, rigctlPoll, options.Seconds, cpuRigctl);
    }
    const auto net = [](const TCpu &cpu) { return cpu.Rounds ? (cpu.Polled - cpu.Idle) / cpu.Rounds : 0; };
    for (const auto &[name, cpu] : {std::pair{"flrig", cpuFlrig}, std::pair{"rigctld", cpuRigctl}}) {
        const double rounds = std::max(1, cpu.Rounds);
        std::printf("  %-8s idle %.3f %%  polled %.3f %%  net %.3f %% of a core  (%ld answers, %.1f us each%s)\n",
                    name, cpu.Idle / rounds, cpu.Polled / rounds, net(cpu), cpu.Answers,
                    cpu.Answers ? net(cpu) / 100.0 * options.Seconds * rounds / double(cpu.Answers) * 1e6 : 0.0,
                    cpu.Failed ? ", the poller FAILED" : "");
    }
    std::printf("  ratio    net %.2fx\n", Ratio(net(cpuFlrig), net(cpuRigctl)));

    RaiseOwnDescriptorLimit(options.Clients + 64);
    std::printf("\nResident memory per idle client with %d connected\n", options.Clients);
    const double bytesFlrig = BytesPerClient(flrig, getVfo, options.Clients);
    const double bytesRigctl = BytesPerClient(rigctl, f, options.Clients);
    std::printf("  %-8s %8.0f bytes per client%s\n", "flrig", bytesFlrig, bytesFlrig < 0 ? " (FAILED)" : "");
    std::printf("  %-8s %8.0f bytes per client%s\n", "rigctld", bytesRigctl, bytesRigctl < 0 ? " (FAILED)" : "");
    std::printf("  ratio    %.2fx\n", Ratio(bytesFlrig, bytesRigctl));
    return 0;
}
