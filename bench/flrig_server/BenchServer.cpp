// SPDX-License-Identifier: GPL-3.0-or-later
// Hosts the flrig-compatible server on loopback with a panel that takes
// every tuning at once, for the benchmark and for trying clients by hand.
// Usage: flrig_bench_server [port]; prints the port it listens on.
#include "flrig/FlrigServer.h"

#include "bench/support/BenchServerMain.h"

int main(int argc, char **argv)
{
    return RunBenchServer<TFlrigServer>(argc, argv);
}
