// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window manager (openbox) on a test's X server, for tests of what users
// see under one: frames around windows, the manager's own placement and focus.
// start() returns once the manager owns the screen's WM_S0 selection; the
// manager ends with the object. Started through QProcess, whose fork a
// process under ThreadSanitizer may not make: tests skip it there.
#include <QProcess>
#include <QString>

namespace qtxtest {

class WindowManager {
public:
    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // False, with *error set, when openbox is missing, ended or never took
    // over the screen within boundMs.
    bool start(const QString &display, QString *error, int boundMs = 30000);
    void stop();

private:
    QProcess m_process;
};

// Whether a window manager runs on the display (owns WM_S0).
bool WindowManagerRuns(const QString &display);

// Starts the manager on a server that has no client yet. Such a server can
// drop its first client, and resets when its last one leaves: a connection of
// our own is held meanwhile, and openbox is tried thrice.
bool StartOnNewServer(WindowManager &manager, const QString &display, QString *error);

} // namespace qtxtest
