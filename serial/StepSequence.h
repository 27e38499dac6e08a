// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TStepSequence: steps that run one after another on the event loop, each
// after the wait the step before it asked for, so the thread never sleeps
// through a wait. Steps appended while a sequence runs follow its last step.
#include <QObject>
#include <deque>
#include <functional>

class QTimer;

class TStepSequence : public QObject {
public:
    // What follows a step: the next step, the same step again, after waitMs.
    struct TNext {
        bool again = false;
        int waitMs = 0;
    };
    using Step = std::function<TNext()>;

    static TNext Next(int waitMs = 0) { return {false, waitMs}; }
    static TNext Again(int waitMs) { return {true, waitMs}; }

    explicit TStepSequence(QObject *parent = nullptr);

    // The first step of an idle sequence runs at once, inside this call.
    void Append(std::initializer_list<Step> steps);
    // Drops the steps not yet run.
    void Cancel();
    bool Running() const { return !steps_.empty(); }

private:
    void RunFront();

    std::deque<Step> steps_;
    QTimer *timer_;
    bool inStep_ = false;
    quint64 generation_ = 0; // counts the cancels
};
