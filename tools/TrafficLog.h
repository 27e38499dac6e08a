// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulator's traffic log: one line per chunk, "<ms since start> <RX|TX> <bytes>",
// with the bytes escaped so that every line is printable ASCII.
#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QFile>

// Printable ASCII stays as it is; backslash, CR, LF and every other byte are escaped
// ("\\", "\r", "\n", "\xNN").
QByteArray EscapeBytes(QByteArrayView bytes);

class TrafficLog {
public:
    // Starts the clock; the log writes nothing until open() succeeds.
    TrafficLog();
    bool open(const QString &path, QString *error);
    void received(QByteArrayView bytes) { write("RX", bytes); }
    void sent(QByteArrayView bytes) { write("TX", bytes); }
    void note(QByteArrayView text) { write("--", text); }

private:
    void write(const char *direction, QByteArrayView bytes);

    QElapsedTimer m_clock;
    QFile m_file;
};
