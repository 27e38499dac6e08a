// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel for the server tests: a tuning to answer from, the requests it got,
// and the outcome to give them. A sent request becomes the current tuning.
#include "rigctl/RigctlPanel.h"

#include <QList>
#include <functional>

class TFakeRigctlPanel : public TRigctlPanel {
public:
    PanelTuning Current{7050000, 0, 2}; // LSB, 3 kHz
    TRigSetResult Result = TRigSetResult::Sent;
    QList<PanelTuning> Requests;
    std::function<void()> WhileRequested; // runs inside each request

    PanelTuning Tuning() const override { return Current; }
    // Counts the mode changes seen at each call: a test reads between two.
    uint64_t ModeChanges() const override
    {
        if (Current.Mode != modeSeen_) {
            modeSeen_ = Current.Mode;
            ++modeChanges_;
        }
        return modeChanges_;
    }
    TRigSetResult RequestTuning(const PanelTuning &wanted) override
    {
        Requests.append(wanted);
        if (WhileRequested)
            WhileRequested();
        if (Result == TRigSetResult::Sent)
            Current = wanted;
        return Result;
    }

private:
    mutable int modeSeen_ = Current.Mode;
    mutable uint64_t modeChanges_ = 0;
};
