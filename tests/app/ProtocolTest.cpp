// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Protocol.h"

#include <gtest/gtest.h>

namespace {

enum Mode { LSB, USB, CW, DSB, FSK, FAX };
enum Bandwidth { BW300, BW1K, BW3K, BW6K, BW12K };

TEST(ClampSelectorIndex, KeepsMinusOneToLast)
{
    struct Case { int value, count, expected; };
    const Case cases[] = {
        {-5, 6, -1}, {-1, 6, -1}, {0, 6, 0}, {5, 6, 5}, {6, 6, 5}, {13, 6, 5}, {9, 5, 4},
        {INT32_MIN, 5, -1}, {INT32_MAX, 5, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampSelectorIndex(c.value, c.count), c.expected) << c.value;
}

TEST(MakeFrame, WorkedExamples)
{
    struct Case { int32_t dial; int mode, bandwidth; const char *frame; };
    const Case cases[] = {
        {7'050'000, LSB, BW3K, "058407020"},
        {14'200'000, USB, BW3K, "051024121"},
        {3'525'000, CW, BW1K, "005253012"},
        {30'000'000, FAX, BW12K, "000000345"},
        {10'000, LSB, BW300, "058000000"},
        {7'050'005, LSB, BW3K, "058407020"}, // units digit is lost
        {1'500, LSB, BW300, "000000000"},    // frame frequency exactly 0
        {99'999'999, CW, BW300, "999999902"},
    };
    for (const Case &c : cases) {
        const auto frame = MakeFrame({c.dial, c.mode, c.bandwidth});
        ASSERT_TRUE(frame) << c.dial;
        EXPECT_EQ(*frame, c.frame) << c.dial;
    }
}

TEST(MakeFrame, RefusesWhatTheFrameCannotHold)
{
    struct Case { int32_t dial; int mode, bandwidth; };
    const Case cases[] = {
        {1'499, LSB, BW3K},       // frame frequency -1
        {-10, CW, BW3K},
        {100'000'000, CW, BW3K},
        {99'998'500, USB, BW3K},  // + 1500 reaches 100 MHz
        {INT32_MAX, USB, BW3K},
        {INT32_MIN, LSB, BW3K},
        {7'050'000, -1, BW3K},    // no mode selected
        {7'050'000, LSB, -1},     // no bandwidth selected
    };
    for (const Case &c : cases)
        EXPECT_FALSE(MakeFrame({c.dial, c.mode, c.bandwidth})) << c.dial << " " << c.mode << " " << c.bandwidth;
}

TEST(ApplyFrame, DecodesStatusLines)
{
    struct Case { const char *line; int32_t dial; int mode, bandwidth; };
    const Case cases[] = {
        {"058407020\r", 7'050'000, LSB, BW3K},
        {"058407020", 7'050'000, LSB, BW3K},
        {"051024121\r", 14'200'000, USB, BW3K},
        {"000000345\r", 30'000'000, FAX, BW12K},
        {"005253017\r", 3'525'000, FAX, BW1K},   // mode 7 clamps to FAX, no shift
        {"005253092\r", 3'525'000, CW, BW12K},   // bandwidth 9 clamps to 12KHz
        {"0584070201234\r", 7'050'000, LSB, BW3K}, // characters after the ninth are not read
    };
    for (const Case &c : cases) {
        PanelTuning t{123, FSK, BW6K};
        ASSERT_TRUE(ApplyFrame(c.line, t)) << c.line;
        EXPECT_EQ(t.Frequency, c.dial) << c.line;
        EXPECT_EQ(t.Mode, c.mode) << c.line;
        EXPECT_EQ(t.Bandwidth, c.bandwidth) << c.line;
    }
}

// Too short, or not digits where digits belong (noise, answers run together
// with a status line): no status line, and the tuning stays as it was.
TEST(ApplyFrame, IgnoresLinesThatAreNoStatusLine)
{
    for (const char *line : {"", "\r", "C\r", "05840702\r", "05840702", "\r\r",
                             "00525301A\r", "0052530X2\r", "ABCDEFG20\r", "000001-22\r",
                             "FFFFFF$22\r", " 12345622\r", "CC0584070\r", "0584.7020\r",
                             "05840702\r0"}) {
        PanelTuning t{7'000'000, CW, BW6K};
        EXPECT_FALSE(ApplyFrame(line, t)) << line;
        EXPECT_EQ(t.Frequency, 7'000'000);
        EXPECT_EQ(t.Mode, CW);
        EXPECT_EQ(t.Bandwidth, BW6K);
    }
}

TEST(MakeFrame, RoundTripsThroughApplyFrame)
{
    for (int mode = 0; mode < 6; ++mode) {
        for (int32_t dial : {10'000, 7'050'000, 29'999'990}) {
            const PanelTuning sent{dial, mode, BW6K};
            PanelTuning back;
            ASSERT_TRUE(ApplyFrame(*MakeFrame(sent) + "\r", back));
            EXPECT_EQ(back.Frequency, dial) << mode;
            EXPECT_EQ(back.Mode, mode);
            EXPECT_EQ(back.Bandwidth, BW6K);
        }
    }
}

TEST(MakeSetting, WritesTenCharacters)
{
    EXPECT_EQ(MakeSetting({7'050'000, LSB, BW3K}), QByteArray("0705000020"));
    EXPECT_EQ(MakeSetting({0, FAX, BW12K}), QByteArray("0000000045"));
    EXPECT_EQ(MakeSetting({99'999'999, USB, BW300}), QByteArray("9999999901"));
    for (const PanelTuning t : {PanelTuning{100'000'000, CW, BW3K}, PanelTuning{-1, CW, BW3K},
                                PanelTuning{7'050'000, -1, BW3K}, PanelTuning{7'050'000, CW, -1}})
        EXPECT_FALSE(MakeSetting(t)) << t.Frequency << " " << t.Mode << " " << t.Bandwidth;
}

TEST(ApplySetting, ReadsFieldsWithDefaults)
{
    struct Case { const char *setting; int32_t dial; int mode, bandwidth; };
    const Case cases[] = {
        {"0705000020", 7'050'000, LSB, BW3K}, // no shift for stored settings
        {"1420000021", 14'200'000, USB, BW3K},
        {"0352500079", 3'525'000, FAX, BW12K}, // digits past the last item clamp
        {"07050000", 7'050'000, LSB, BW300},   // missing codes read as 0
        {"070500", 70'500, LSB, BW300},
        {"", 0, LSB, BW300},
        {"ABCDEFGH12", 0, CW, BW1K},
        {"0705000020999", 7'050'000, LSB, BW3K},
    };
    for (const Case &c : cases) {
        PanelTuning t{1, FSK, BW6K};
        ApplySetting(c.setting, t);
        EXPECT_EQ(t.Frequency, c.dial) << c.setting;
        EXPECT_EQ(t.Mode, c.mode) << c.setting;
        EXPECT_EQ(t.Bandwidth, c.bandwidth) << c.setting;
    }
}

TEST(SettingToFrame, ConvertsStoredSettings)
{
    struct Case { const char *setting; const char *frame; };
    const Case cases[] = {
        {"0705000020", "058407020"},   // LSB shift from the stored mode digit
        {"1420000021", "051024121"},
        {"0705000027", "000507027"},   // mode digit 7: no shift, digits copied as stored
        {"07050000", "000000000"},     // shorter than 10 characters
        {"", "000000000"},
        {"ABCDEFGH22", "000000022"},   // frequency not a number reads as 0
    };
    for (const Case &c : cases) {
        const auto frame = SettingToFrame(c.setting);
        ASSERT_TRUE(frame) << c.setting;
        EXPECT_EQ(*frame, c.frame) << c.setting;
    }
    EXPECT_FALSE(SettingToFrame("0000100020")); // 1000 Hz in LSB: frame frequency -500
    EXPECT_FALSE(SettingToFrame("9999990021")); // 99 999 900 Hz in USB: past 8 digits
}

} // namespace
