// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the programs that render the README's pictures share.
#include <QApplication>
#include <QElapsedTimer>

// Lets the windows run for ms: connects, status lines, paints.
inline void RunEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}
