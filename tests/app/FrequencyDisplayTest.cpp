// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FrequencyDisplay.h"
#include "core/WheelTuning.h"

#include <gtest/gtest.h>
#include <climits>

namespace {

// One expected display: cells holds exactly seven characters read from the leftmost cell, and a
// blank cell counts as a space.
struct CellCase {
    int32_t frequency;
    const char *cells; // DSP7 ... DSP1
};

TEST(FrequencyDisplay, CellsShowTheFirstSevenCharactersOfEightDigits)
{
    // The number is right-aligned in eight characters and the last one is dropped: 950'000 becomes
    // "  950000" and shows "  95000". A minus sign takes one of the eight places, so -9'999'999
    // still fits while -10'000'000 needs nine and gives dashes.
    const CellCase cases[] = {
        {14'200'000, "1420000"},
        {950'000, "  95000"},
        {0, "       "},          // only the hidden 1 Hz digit
        {9, "       "},
        {10, "      1"},
        {7'050'005, " 705000"},  // the 1 Hz digit never shows
        {99'999'999, "9999999"},
        {-1'500, "   -150"},     // minus sign just before the digits
        {-9'999'999, "-999999"},
        {100'000'000, "-------"}, // does not fit: dashes, not a prefix
        {-10'000'000, "-------"},
        {INT_MAX, "-------"},
        {INT_MIN, "-------"},
    };
    for (const CellCase &c : cases)
        EXPECT_EQ(freqdisplay::CellTexts(c.frequency), QByteArray(c.cells)) << c.frequency;
}

TEST(WheelTuning, CellStepsFromTenHertzToTenMegahertz)
{
    // The index is the cell number: cell n steps by 10 to the power n Hz, and 0 and 8 lie just
    // outside the seven cells, so their step is 0.
    const int32_t expected[] = {0, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 0};
    for (int cell = 0; cell <= 8; ++cell)
        EXPECT_EQ(wheeltuning::CellStep(cell), expected[cell]) << cell;
    EXPECT_EQ(wheeltuning::CellStep(-1), 0);
}

struct TuneCase {
    int32_t frequency;
    int32_t step;
    bool down;
    bool invert;
    int32_t result;
};

TEST(WheelTuning, NotchAppliesOnlyTheLimitInItsDirection)
{
    using namespace wheeltuning;
    // Without inversion WheelDown raises and WheelUp lowers. Raising checks only the 30'000'000
    // ceiling and lowering only the 10'000 floor, so 5'000 + 10 gives 5'010, yet 5'000 - 10 gives
    // 10'000.
    const TuneCase cases[] = {
        {29'995'000, 10'000, true, false, 30'000'000}, // capped, not 30 005 000
        {15'000'000, 10'000'000, false, false, 5'000'000},
        {5'000'000, 10'000'000, false, false, 10'000},
        {5'000, 10, true, false, 5'010},               // raising is not lifted to the floor
        {40'000'000, 10, false, false, 39'999'990},    // lowering is not capped first
        {40'000'000, 10, true, false, 30'000'000},
        {5'000, 10, false, false, 10'000},
        {14'200'000, 1'000, true, true, 14'199'000},   // inverted: down lowers
        {14'200'000, 1'000, false, true, 14'201'000},
        {29'999'990, 10, false, true, 30'000'000},
        {INT_MAX, 10'000'000, true, false, 30'000'000}, // no overflow near the ends
        {INT_MIN, 10'000'000, false, false, 10'000},
    };
    for (const TuneCase &c : cases) {
        const int32_t got = c.down ? WheelDown(c.frequency, c.step, c.invert)
                                   : WheelUp(c.frequency, c.step, c.invert);
        EXPECT_EQ(got, c.result) << c.frequency << " step " << c.step << " down " << c.down
                                 << " invert " << c.invert;
    }
}

TEST(WheelTuning, FractionalDeltasAddUpToWholeNotches)
{
    // A notch is 120 units, and what is left over carries into the next call: 100 + 50 makes one
    // notch and leaves 30.
    wheeltuning::NotchCounter counter;
    EXPECT_EQ(counter.Add(-120), -1);
    EXPECT_EQ(counter.Add(240), 2);
    EXPECT_EQ(counter.Add(40), 0);
    EXPECT_EQ(counter.Add(40), 0);
    EXPECT_EQ(counter.Add(40), 1);
    EXPECT_EQ(counter.Rest(), 0);
    EXPECT_EQ(counter.Add(100), 0);
    EXPECT_EQ(counter.Add(50), 1);
    EXPECT_EQ(counter.Rest(), 30);
}

TEST(WheelTuning, DirectionChangeAndResetDropTheRemainder)
{
    wheeltuning::NotchCounter counter;
    EXPECT_EQ(counter.Add(100), 0);
    // Had the 100 been kept, the rest would be 70 and the -90 below would not complete a notch.
    EXPECT_EQ(counter.Add(-30), 0); // the 100 toward "up" is gone
    EXPECT_EQ(counter.Rest(), -30);
    EXPECT_EQ(counter.Add(-90), -1);
    EXPECT_EQ(counter.Add(-60), 0);
    // Without the reset the next -60 would join the one before it and already return -1.
    counter.Reset();
    EXPECT_EQ(counter.Add(-60), 0);
    EXPECT_EQ(counter.Add(-60), -1);
    EXPECT_EQ(counter.Add(INT_MAX), INT_MAX / 120);
}

} // namespace
