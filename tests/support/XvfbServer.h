// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private X server for tests: Xvfb on a display number it picks itself
// (-displayfd), listening on its local socket only. start() returns once the
// server accepts connections; the server ends with the object.
#include <QString>

#include <sys/types.h>

namespace qtxtest {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // False, with *error set, when Xvfb did not start or named no display.
    bool start(QString *error, const QString &screen = QStringLiteral("1024x768x24"));
    // ":N", for DISPLAY; empty until started.
    const QString &display() const { return m_display; }
    void stop();

private:
    pid_t m_pid = -1;
    QString m_display;
};

} // namespace qtxtest
