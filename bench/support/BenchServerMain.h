// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main of a bench server: hosts Server (the rigctld- or flrig-compatible
// one) on loopback with a panel that takes every tuning at once, for the
// benchmarks and for trying clients by hand. Usage: <program> [port]; prints
// the port it listens on.
#include "bench/support/InstantPanel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <cstdio>

template <class Server>
int RunBenchServer(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const quint16 port = argc > 1 ? quint16(QByteArray(argv[1]).toUShort()) : 0;
    TInstantPanel panel;
    Server server(panel);
    QString error;
    if (!server.Listen(QHostAddress::LocalHost, port, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%u\n", server.Port());
    std::fflush(stdout);
    return app.exec();
}
