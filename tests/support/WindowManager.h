// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window manager on a test's X server, as a desktop has one: openbox with
// its stock configuration, its own home for caches and settings. It frames
// every top-level window (a title bar and borders added after the window is
// mapped), places windows that ask for no place and gives new windows the
// focus. start() returns once openbox has taken the screen (its
// _NET_SUPPORTING_WM_CHECK window is up); it ends with the object.
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace qtxtest {

class WindowManager {
public:
    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // False, with *error set, when openbox is missing or did not take the screen.
    bool start(const QString &display, QString *error);
    void stop();

private:
    bool startOnce(const QString &display, QString *error, bool *endedAtStart);

    pid_t m_pid = -1;
    QTemporaryDir m_home;
};

// Whether a window manager runs on the display: the root window names a
// supporting window that names itself (EWMH).
bool WindowManagerRuns(const QString &display);

} // namespace qtxtest
