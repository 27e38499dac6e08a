// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wheel tuning: the step of each digit cell, the frequency arithmetic of one
// notch with its limits, and the adding up of wheel deltas into whole notches.
#include "common/Receiver.h"

#include <cstdint>

namespace wheeltuning {

inline constexpr int kNotch = 120; // wheel units of one notch

// Step of one notch over cell DSPn, n = 1 (10 Hz) ... 7 (10 MHz); 0 for any other n.
int32_t CellStep(int cell);

// One notch raising or lowering the frequency. Only the limit in the direction
// of travel applies: raising caps at receiver::MaxFrequency, lowering floors
// at receiver::MinFrequency.
int32_t Raise(int32_t frequency, int32_t step);
int32_t Lower(int32_t frequency, int32_t step);

// A notch toward the user ("wheel down") raises, one away lowers; invert swaps them.
int32_t WheelDown(int32_t frequency, int32_t step, bool invert);
int32_t WheelUp(int32_t frequency, int32_t step, bool invert);

// Adds wheel deltas (angleDelta().y(): positive away from the user) into whole
// notches. A high-resolution wheel sends fractions of a notch; they are kept
// until they make a notch. A change of direction drops the kept remainder.
class NotchCounter {
public:
    // Whole notches now complete: positive away from the user (up), negative toward (down).
    int Add(int delta);
    void Reset() { m_rest = 0; }
    int Rest() const { return m_rest; }

private:
    int m_rest = 0; // always within -kNotch < m_rest < kNotch
};

} // namespace wheeltuning
