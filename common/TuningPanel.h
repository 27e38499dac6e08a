// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel's servers (rigctld- and flrig-compatible) need of the panel:
// the tuning it shows, and a way to ask for another one. No server talks to
// the serial line.
#include "common/PanelTuning.h"

#include <cstdint>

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
    // How often the mode Tuning() answers has changed so far, whoever changed
    // it (a client's set counts by the time RequestTuning returns): a mode
    // name a client set holds only while this stays.
    virtual uint64_t ModeChanges() const = 0;
};
