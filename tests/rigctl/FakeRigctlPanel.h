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
    TRigSetResult RequestTuning(const PanelTuning &wanted) override
    {
        Requests.append(wanted);
        if (WhileRequested)
            WhileRequested();
        if (Result == TRigSetResult::Sent)
            Current = wanted;
        return Result;
    }
};
