// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bounded waits for tests. The bound only keeps a broken test from hanging;
// no result depends on it.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace qtxtest {

// Checks done() until it holds or boundMs have passed, calling pause(ms)
// between checks with the time left (at most 100 ms). Returns done().
template <typename Predicate, typename Pause>
bool WaitUntil(Predicate done, int boundMs, Pause pause)
{
    QDeadlineTimer deadline(boundMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        pause(int(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
    }
    return true;
}

// The same, running the event loop between checks (objects given to
// deleteLater() go too, as in a running loop).
template <typename Predicate>
bool WaitUntil(Predicate done, int boundMs = 10000)
{
    return WaitUntil(done, boundMs, [](int) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    });
}

// The same without running the event loop: events posted meanwhile stay on
// their way (for checks that another thread got on without the GUI thread).
template <typename Predicate>
bool WaitWithoutEvents(Predicate done, int boundMs = 10000)
{
    return WaitUntil(done, boundMs, [](int) { QThread::msleep(1); });
}

} // namespace qtxtest
