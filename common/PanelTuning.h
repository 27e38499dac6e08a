// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's tuning: the dial frequency D in Hz, the mode code and the
// bandwidth code (common/Receiver.h; the main window's selector indexes), a
// code -1 while the panel has none. The core holds it, the protocol converts
// it, the rigctld-compatible server reads and requests it.
#include <cstdint>

struct PanelTuning {
    int32_t Frequency = 0;
    int Mode = -1;
    int Bandwidth = -1;

    friend bool operator==(const PanelTuning &, const PanelTuning &) = default;
};
