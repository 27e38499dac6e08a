// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The longest time the event loop does not turn, per phase: a 0 ms timer
// fires once on every turn of the loop, and the meter keeps the largest
// interval between two firings. A phase change (from anywhere, also from an
// event handler) closes the interval in progress into the phase it began in.
// The harness's own blocking steps (starting and ending the emulator) are
// left out with Skip().
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <algorithm>
#include <map>
#include <utility>

class StallMeter : public QObject {
public:
    StallMeter()
    {
        m_clock.start();
        m_timer.setInterval(0);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { Turn(); });
    }

    // Starts measuring the named phase; the gap in progress goes to the one before.
    void Phase(const QString &name)
    {
        Close();
        m_phase = name;
        if (!m_timer.isActive())
            m_timer.start();
    }
    // Ends measuring; the gap in progress goes to the current phase.
    void Stop()
    {
        Close();
        m_phase.clear();
        m_timer.stop();
    }
    // Runs a step of the harness itself; its time counts for no phase.
    void Skip(const std::function<void()> &step)
    {
        Close();
        step();
        m_last = m_clock.nsecsElapsed();
    }
    // Called on every turn after the gap is taken (a phase's end condition).
    void SetOnTurn(std::function<void()> onTurn) { m_onTurn = std::move(onTurn); }

    const QString &Current() const { return m_phase; }
    // The phase's longest gap so far, in ms; the phase starts from nothing again.
    double TakeLargestMs(const QString &phase) { return double(std::exchange(m_largest[phase], 0)) / 1e6; }

private:
    void Close()
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (!m_phase.isEmpty() && m_last > 0)
            m_largest[m_phase] = std::max(m_largest[m_phase], now - m_last);
        m_last = now;
    }
    void Turn()
    {
        Close();
        if (m_onTurn)
            m_onTurn();
    }

    QElapsedTimer m_clock;
    QTimer m_timer;
    QString m_phase;
    qint64 m_last = 0;
    std::map<QString, qint64> m_largest;
    std::function<void()> m_onTurn;
};
