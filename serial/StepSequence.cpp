// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/StepSequence.h"

#include <QTimer>

// Runs queued steps in order, with one single-shot timer for the waits between them, so no wait
// blocks the thread. Append starts an idle queue at once, within the caller's own call; RunFront
// drops or repeats the front step according to its result; Cancel empties the queue.
TStepSequence::TStepSequence(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &TStepSequence::RunFront);
}

void TStepSequence::Append(std::initializer_list<Step> steps)
{
    const bool idle = steps_.empty();
    steps_.insert(steps_.end(), steps);
    // The inStep_ test matters when a running step cancels and then appends: the queue looks idle,
    // but the loop already running picks the new steps up.
    if (idle && !inStep_)
        RunFront();
}

void TStepSequence::Cancel()
{
    steps_.clear();
    timer_->stop();
    ++generation_;
}

// A step may append, or cancel and append others; these then run at once.
void TStepSequence::RunFront()
{
    while (!steps_.empty()) {
        // A copy, because the step may call Cancel and so destroy the queue's own entry while it
        // runs.
        const Step step = steps_.front();
        const quint64 generation = generation_;
        inStep_ = true;
        const TNext next = step();
        inStep_ = false;
        // Cancel was called during the step, so the front is no longer this step: its result is
        // ignored and nothing is popped.
        if (generation != generation_)
            continue;
        if (!next.again)
            steps_.pop_front();
        if (steps_.empty())
            return;
        if (next.waitMs > 0) {
            timer_->start(next.waitMs);
            return;
        }
    }
}
