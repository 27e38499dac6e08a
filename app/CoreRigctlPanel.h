#pragma once
// The panel core as the rigctld-compatible server sees it: reads come from
// the core's tuning, a set is a tuning request with the rules of a recall.
#include "rigctl/RigctlPanel.h"

class TPanelCore;

class TCoreRigctlPanel : public TRigctlPanel {
public:
    explicit TCoreRigctlPanel(TPanelCore &core) : m_core(core) {}
    PanelTuning Tuning() const override;
    TRigSetResult RequestTuning(const PanelTuning &wanted) override;

private:
    TPanelCore &m_core;
};
