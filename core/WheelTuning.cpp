// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WheelTuning.h"

#include <array>

namespace wheeltuning {

// Turns wheel movement into frequency changes. NotchCounter collects deltas into whole notches,
// CellStep gives the size of one notch, and WheelUp and WheelDown choose between Raise and Lower,
// which stop at a limit. Only NotchCounter keeps state.
int32_t CellStep(int cell)
{
    static constexpr std::array<int32_t, 7> steps{
        10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
    if (cell < 1 || cell > int(steps.size()))
        return 0;
    return steps[cell - 1];
}

// 64-bit sums: a stored or received frequency may lie anywhere in 32 bits.
int32_t Raise(int32_t frequency, int32_t step)
{
    const int64_t result = int64_t(frequency) + step;
    return result > receiver::MaxFrequency ? receiver::MaxFrequency : int32_t(result);
}

int32_t Lower(int32_t frequency, int32_t step)
{
    const int64_t result = int64_t(frequency) - step;
    return result < receiver::MinFrequency ? receiver::MinFrequency : int32_t(result);
}

int32_t WheelDown(int32_t frequency, int32_t step, bool invert)
{
    return invert ? Lower(frequency, step) : Raise(frequency, step);
}

int32_t WheelUp(int32_t frequency, int32_t step, bool invert)
{
    return invert ? Raise(frequency, step) : Lower(frequency, step);
}

int NotchCounter::Add(int delta)
{
    if ((delta > 0 && m_rest < 0) || (delta < 0 && m_rest > 0))
        m_rest = 0;
    const int64_t total = int64_t(m_rest) + delta;
    const int64_t notches = total / kNotch; // truncates toward zero
    // The rest keeps the sign of the movement: 50, 50, 50 gives one notch and rest 30; a following
    // -40 drops the 30 and leaves -40.
    m_rest = int(total - notches * kNotch);
    return int(notches);
}

} // namespace wheeltuning
