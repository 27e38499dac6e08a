// SPDX-License-Identifier: GPL-3.0-or-later
// A sibling for the link tests that is stuck in its CopyData handler: it owns
// org.qtx57.Window.<CLASS>, prints "ready" once it does, and for every record
// prints "entered <data>" and then waits for one byte on the gate (a FIFO)
// before it answers.
//
//     link_test_stuck_sibling CLASS GATE
#include "tools/SiblingListener.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: link_test_stuck_sibling CLASS GATE\n");
        return 2;
    }
    const int gate = open(argv[2], O_RDONLY | O_CLOEXEC);
    if (gate < 0) {
        std::perror(argv[2]);
        return 1;
    }
    TSiblingListener listener(QDBusConnection::sessionBus(), QString::fromLatin1(argv[1]));
    QObject::connect(&listener, &TSiblingListener::Received, &app,
        [gate](quint64, quint32, const QByteArray &data) {
            std::printf("entered %s\n", data.constData());
            std::fflush(stdout);
            char byte = 0;
            while (read(gate, &byte, 1) < 0 && errno == EINTR) {
            }
        });
    QString error;
    if (!listener.Start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
