// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WindowManager.h"

#include "tests/support/WaitUntil.h"

#include <QProcessEnvironment>
#include <X11/Xlib.h>

namespace qtxtest {

namespace {

// Whether a window manager owns the selection of the display's first screen.
bool ManagerRuns(const QString &display)
{
    Display *connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection)
        return false;
    const Atom selection = XInternAtom(connection, "WM_S0", False);
    // The server keeps the owner, so this is a snapshot: None before a manager has claimed the
    // screen and again once its connection is gone.
    const bool owned = XGetSelectionOwner(connection, selection) != None;
    XCloseDisplay(connection);
    return owned;
}

} // namespace

bool WindowManagerRuns(const QString &display)
{
    return ManagerRuns(display);
}

bool StartOnNewServer(WindowManager &manager, const QString &display, QString *error)
{
    Display *held = nullptr;
    // Retries until the server accepts a connection or the default 10 seconds pass; held then
    // stays null and the attempts below are made all the same.
    WaitWithoutEvents([&] { return (held = XOpenDisplay(display.toLocal8Bit().constData())) != nullptr; });
    bool started = false;
    // A failed start() leaves no openbox running, so m_process can be used again. *error may keep
    // an earlier attempt's reason after a later success; only the return value tells.
    for (int attempt = 0; attempt < 3 && !started; ++attempt)
        started = manager.start(display, error);
    // Released only after the attempts: once openbox has started, its own connection keeps the
    // server from resetting.
    if (held)
        XCloseDisplay(held);
    return started;
}

WindowManager::~WindowManager()
{
    stop();
}

bool WindowManager::start(const QString &display, QString *error, int boundMs)
{
    // setProcessEnvironment() replaces the whole environment, so the current one is copied and
    // only DISPLAY changed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    m_process.setProcessEnvironment(env);
    // It holds none of the test's output pipes (ctest waits for those to
    // close), so a test that dies leaves no run waiting for it.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted()) {
        *error = QStringLiteral("openbox: ") + m_process.errorString();
        return false;
    }
    // The wait also ends when openbox exits, so true alone is no success and the state is checked
    // again below. Pausing in waitForFinished() notices an exit at once.
    const bool runs = WaitUntil(
        [&] { return m_process.state() != QProcess::Running || ManagerRuns(display); }, boundMs,
        [&](int ms) { m_process.waitForFinished(ms); });
    if (runs && m_process.state() == QProcess::Running)
        return true;
    *error = m_process.state() == QProcess::Running ? QStringLiteral("openbox took no screen")
                                                    : QStringLiteral("openbox ended at start");
    stop();
    return false;
}

void WindowManager::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A second, forced end for a process that ignores the request; the wait after kill() lets
    // QProcess collect it.
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

} // namespace qtxtest
