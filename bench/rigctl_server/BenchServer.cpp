// SPDX-License-Identifier: GPL-3.0-or-later
// Hosts the rigctld-compatible server on loopback with a panel that takes
// every tuning at once, for the benchmark and for trying clients by hand.
// Usage: rigctl_bench_server [port]; prints the port it listens on.
#include "rigctl/RigctlServer.h"

#include "bench/support/BenchServerMain.h"

int main(int argc, char **argv)
{
    return RunBenchServer<TRigctlServer>(argc, argv);
}
