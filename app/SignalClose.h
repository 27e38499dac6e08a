// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread. The
// handler only writes the signal number to a pipe; a socket notifier on the
// other end raises Requested from the event loop. One instance at a time.
#include <QObject>

class QSocketNotifier;

class TSignalClose : public QObject {
    Q_OBJECT
public:
    explicit TSignalClose(QObject *parent = nullptr);
    ~TSignalClose() override; // restores the default handlers

    bool Installed() const { return m_notifier != nullptr; }

signals:
    void Requested(int signalNumber);

private:
    void ReadPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
