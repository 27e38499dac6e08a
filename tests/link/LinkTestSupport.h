// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the link tests: private connections to the test's session bus,
// a recording sibling, stderr capture and the programs under test.
#include "tools/SiblingListener.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// A connection of its own to the session bus (a peer of its own on the bus),
// closed when it goes.
class BusPeer {
public:
    BusPeer();
    ~BusPeer();
    BusPeer(const BusPeer &) = delete;
    BusPeer &operator=(const BusPeer &) = delete;
    QDBusConnection &bus() { return m_bus; }

private:
    QString m_name;
    QDBusConnection m_bus;
};

struct Record {
    quint64 sender = 0;
    quint32 dwData = 0;
    QByteArray data;
    bool operator==(const Record &) const = default;
};

// A sibling window on a peer of its own that keeps every record it is given.
class RecordingSibling : public QObject {
public:
    explicit RecordingSibling(const QString &windowClass);
    // Takes the name; false when that failed.
    bool start();
    // Gives the name up, as a sibling program that ends.
    void stop();
    QString name() const { return m_name; }
    QList<Record> records;

private:
    BusPeer m_peer;
    QString m_name;
    std::unique_ptr<TSiblingListener> m_listener;
};

// Everything written to fd 2 while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    // Stops capturing (once) and gives what was written.
    QByteArray finish();

private:
    int m_saved = -1;
    int m_read = -1;
    QByteArray m_text;
};

// A program of the build, from QTX_TEST_BIN_DIR set by ctest.
QString programPath(const QString &name);
// A TCP port on 127.0.0.1 that was free a moment ago.
quint16 freePort();
