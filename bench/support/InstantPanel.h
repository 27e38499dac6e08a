// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel for the server benchmarks that takes every tuning at once.
#include "common/TuningPanel.h"

class TInstantPanel : public TRigctlPanel {
public:
    PanelTuning Tuning() const override { return tuning_; }
    TRigSetResult RequestTuning(const PanelTuning &wanted) override
    {
        modeChanges_ += wanted.Mode != tuning_.Mode;
        tuning_ = wanted;
        return TRigSetResult::Sent;
    }
    uint64_t ModeChanges() const override { return modeChanges_; }

private:
    PanelTuning tuning_{7050000, 0, 2};
    uint64_t modeChanges_ = 0;
};
