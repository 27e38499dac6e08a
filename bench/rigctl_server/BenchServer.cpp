// SPDX-License-Identifier: GPL-3.0-or-later
// Hosts the rigctld-compatible server on loopback with a panel that takes
// every tuning at once, for the benchmark and for trying clients by hand.
// Usage: rigctl_bench_server [port]; prints the port it listens on.
#include "rigctl/RigctlServer.h"

#include "bench/support/InstantPanel.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const quint16 port = argc > 1 ? quint16(QByteArray(argv[1]).toUShort()) : 0;
    TInstantPanel panel;
    TRigctlServer server(panel);
    QString error;
    if (!server.Listen(QHostAddress::LocalHost, port, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%u\n", server.Port());
    std::fflush(stdout);
    return app.exec();
}
