// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rigctld-compatible server needs of the panel: the tuning it shows,
// and a way to ask for another one. The server never talks to the serial line.
#include "common/PanelTuning.h"

enum class TRigSetResult {
    Sent,         // the panel took it and sends it to the receiver
    NotConnected, // no receiver to send it to; nothing changed
    Stalled,      // the line to the receiver takes nothing now; not sent
    Refused,      // the panel will not take this tuning now (e.g. a scan runs)
};

class TRigctlPanel {
public:
    virtual ~TRigctlPanel() = default;
    // The panel's current tuning; called on every read, must not block.
    virtual PanelTuning Tuning() const = 0;
    // A full tuning built from Tuning() and one change; called once per set.
    virtual TRigSetResult RequestTuning(const PanelTuning &wanted) = 0;
};
