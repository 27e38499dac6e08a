// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Records.h"
#include "core/ScanSteps.h"

#include <gtest/gtest.h>

namespace {

using Lines = QList<QByteArray>;
// These tests fix the text layout of the stored records and the scan steps derived from them.
// Writers take numbers and names and return either the finished line or no value, the refusal
// named here; readers pick fields out by position and fall back to defaults. The scan tests then
// turn stored ranges and memory entries into the ten-character settings that a scan goes through.
// Since nothing but position separates the fields of a value, a width that changes in a writer
// must change in the readers too.
const std::optional<QByteArray> refused = std::nullopt;

// A value that does not fit its field is refused, never cut or widened, because one extra digit
// would shift every field after it.
TEST(ChannelRecords, WritesKeepTheFieldWidths)
{
    EXPECT_EQ(WriteChannelSetting(7'050'000, 2, 0), QByteArray("0705000020"));
    EXPECT_EQ(WriteChannelSetting(0, 0, 0), QByteArray("0000000000"));
    // The largest frequency that fills eight digits; one hertz more is refused below.
    EXPECT_EQ(WriteChannelSetting(99'999'999, 4, 5), QByteArray("9999999945"));
    EXPECT_EQ(WriteChannelSetting(100'000'000, 2, 0), refused);
    EXPECT_EQ(WriteChannelSetting(-1, 2, 0), refused);
    // The code 10 would need two digits where the layout has room for one.
    EXPECT_EQ(WriteChannelSetting(7'050'000, 10, 0), refused);
    EXPECT_EQ(WriteChannelSetting(7'050'000, 2, -1), refused);

    EXPECT_EQ(WriteMemoryEntry("Abc", "0705000020"), QByteArray("Abc=0705000020"));
    EXPECT_EQ(WriteMemoryEntry("", "0705000020"), QByteArray("=0705000020"));
    // Spaces around the name and characters outside ASCII are kept as given.
    EXPECT_EQ(WriteMemoryEntry(" 日本 ", "0705000020"), QByteArray(" 日本 =0705000020"));
    EXPECT_EQ(WriteMemoryEntry("a=b", "0705000020"), refused);
    EXPECT_EQ(WriteMemoryEntry("a\r\nb", "0705000020"), refused);
    // The setting has nine characters instead of ten, so anything appended later would be read
    // from the wrong position.
    EXPECT_EQ(WriteMemoryEntry("a", "070500002"), refused);

    // Start 07000000, bandwidth 1, mode 2, stop 07200000: the codes stand between the two
    // frequencies.
    EXPECT_EQ(WriteScanRange("40m", 7'000'000, 1, 2, 7'200'000), QByteArray("40m=070000001207200000"));
    EXPECT_EQ(WriteScanRange("40m", 7'000'000, 1, 2, 100'000'000), refused);
    EXPECT_EQ(WriteScanRange("40m", -5, 1, 2, 7'200'000), refused);
    EXPECT_EQ(WriteScanRange("4=0m", 7'000'000, 1, 2, 7'200'000), refused);

    // The ten-character setting is followed by the group in three digits, 003, and the flag 1 for
    // checked.
    EXPECT_EQ(WriteMemoryScanEntry("JA", "0705000020", 3, true), QByteArray("JA=07050000200031"));
    EXPECT_EQ(WriteMemoryScanEntry("JA", "0705000020", 0, false), QByteArray("JA=07050000200000"));
    EXPECT_EQ(WriteMemoryScanEntry("JA", "0705000020", 999, true), QByteArray("JA=07050000209991"));
    EXPECT_EQ(WriteMemoryScanEntry("JA", "0705000020", 1000, true), refused);
    EXPECT_EQ(WriteMemoryScanEntry("JA", "0705000020", -1, true), refused);

    EXPECT_EQ(WriteGroupRow(3, "Aviation"), QByteArray("003:Aviation"));
    // A group name may be empty, but the colon stays. 999 is the largest number that three digits
    // hold.
    EXPECT_EQ(WriteGroupRow(999, ""), QByteArray("999:"));
    EXPECT_EQ(WriteGroupRow(1000, "x"), refused);
    EXPECT_EQ(WriteGroupRow(1, "two\nlines"), refused);
}

TEST(ChannelRecords, EditorsReadStoredCharactersAndCodesWithDefaultZero)
{
    struct Case { const char *value; const char *frequencyText; int bandwidth, mode; };
    // Characters 1 to 8 are the frequency text, 9 the bandwidth and 10 the mode. A missing or
    // non-digit code reads as 0. The 7 comes back unclamped, since limiting it to the existing
    // buttons is left to the editor.
    const Case cases[] = {
        {"0705000020", "07050000", 2, 0},
        {"0705000072", "07050000", 7, 2},  // past the last button: the group shows its last one
        {"07O5000A2B", "07O5000A", 2, 0},  // frequency shown as stored, letters kept
        {"070500002", "07050000", 2, 0},
        {"0705", "0705", 0, 0},
        {"", "", 0, 0},
    };
    for (const Case &c : cases) {
        const TChannelSetting s = ReadChannelSetting(c.value);
        EXPECT_EQ(s.FrequencyText, c.frequencyText) << c.value;
        EXPECT_EQ(s.Bandwidth, c.bandwidth) << c.value;
        EXPECT_EQ(s.Mode, c.mode) << c.value;
    }
    const TScanRange r = ReadScanRange("07000000120720000099");
    EXPECT_EQ(r.Start.FrequencyText, "07000000");
    EXPECT_EQ(r.StopText, "07200000"); // positions 11-18 only
    EXPECT_EQ(ReadScanRange("0700000012").StopText, "");
}

TEST(ChannelRecords, MemoryScanFlagAndGroup)
{
    struct Case { const char *value; int group; bool checked; };
    // The group stands at characters 11 to 13 and the flag at 14. They are read independently, so
    // ABC gives group 0 while the 1 after it still counts as checked.
    const Case cases[] = {
        {"07050000200031", 3, true},
        {"07050000200030", 3, false},
        {"0705000020003A", 3, false},
        {"0705000020003", 3, false},   // no flag
        {"07050000200032", 3, false},  // only 1 checks
        {"07050000209991", 999, true},
        {"0705000020ABC1", 0, true},   // group not a number: no group
        {"0705000020", 0, false},
        {"", 0, false},
    };
    for (const Case &c : cases) {
        const TMemoryScanEntry e = ReadMemoryScanEntry(c.value);
        EXPECT_EQ(e.Group, c.group) << c.value;
        EXPECT_EQ(e.Checked, c.checked) << c.value;
        // The single-field readers must agree with the full reader on every value, malformed ones
        // included.
        EXPECT_EQ(MemoryScanGroup(c.value), c.group);
        EXPECT_EQ(MemoryScanChecked(c.value), c.checked);
    }
}

TEST(ChannelRecords, GroupRows)
{
    struct Case { const char *row; int number; const char *name; };
    // The number is read from the first three characters and the name from the fifth on, whatever
    // stands fourth; the colon is not searched for.
    const Case cases[] = {
        {"003:Aviation", 3, "Aviation"},
        {"000:すべて", 0, "すべて"},
        {"abc:x", 0, "x"},
        {"12:xy", 0, "y"}, // "12:" is not an integer; the name starts at position 5
        {"007", 7, ""},
        {"", 0, ""},
    };
    for (const Case &c : cases) {
        const TGroupRow g = ReadGroupRow(c.row);
        EXPECT_EQ(g.Number, c.number) << c.row;
        EXPECT_EQ(g.Name, c.name) << c.row;
        EXPECT_EQ(GroupRowNumber(c.row), c.number);
    }
}

TEST(BandScan, StepFollowsTheBandwidthCode)
{
    struct Case { int code; int32_t step; };
    // Codes outside 0 to 4 take the step of code 2, 3000 Hz.
    const Case cases[] = {{0, 300}, {1, 1'000}, {2, 3'000}, {3, 6'000}, {4, 12'000}, {5, 3'000}, {-1, 3'000}};
    for (const Case &c : cases)
        EXPECT_EQ(ScanStepForBandwidth(c.code), c.step) << c.code;
}

TEST(BandScan, ReadsRangesWithItsDefaults)
{
    struct Case { const char *value; int32_t start, stop, step; const char *codes; };
    // A start or stop that is no number becomes 100000 Hz. A bad bandwidth character gives the
    // 3000 Hz step but is still copied into Codes, so X2 survives.
    const Case cases[] = {
        {"070000001207010000", 7'000'000, 7'010'000, 1'000, "12"},
        {"ABCDEFGH1207010000", 100'000, 7'010'000, 1'000, "12"}, // letters in the start field
        {"0700000012ABCDEFGH", 7'000'000, 100'000, 1'000, "12"},
        {"07000000X207010000", 7'000'000, 7'010'000, 3'000, "X2"}, // bandwidth not a digit
        {"", 100'000, 100'000, 3'000, ""},                       // no such range
    };
    for (const Case &c : cases) {
        const TBandScanRange r = ReadBandScanRange(c.value);
        EXPECT_EQ(r.Start, c.start) << c.value;
        EXPECT_EQ(r.Stop, c.stop) << c.value;
        EXPECT_EQ(r.Step, c.step) << c.value;
        EXPECT_EQ(r.Codes, c.codes) << c.value;
    }
}

// Band-scan steps: start to stop inclusive at the bandwidth's step, the codes
// as they stand; steps the 8-digit field cannot hold (below 0 Hz, above
// 99 999 999 Hz) are left out. Each list is written out by hand.
TEST(BandScan, StepsFromStartToStop)
{
    // In the case starting at -100 Hz, code 0 steps by 300 Hz through -100, 200 and 500, and the
    // first is dropped. In the case starting at 99970000 Hz, code 4 steps by 12000 Hz; after
    // 99994000 the next would be 100006000, which needs nine digits.
    const struct {
        const char *value;
        Lines steps;
    } cases[] = {
        {"070000001207010000",
         {"0700000012", "0700100012", "0700200012", "0700300012", "0700400012", "0700500012", "0700600012",
          "0700700012", "0700800012", "0700900012", "0701000012"}},
        {"070000004307000500", {"0700000043"}},                                   // one step reaches past the stop
        {"070100001207000000", {}},                                               // stop below start
        {"", {"00100000"}},                                                       // defaults, no codes to copy
        {"07000000X207006000", {"07000000X2", "07003000X2", "07006000X2"}},       // bandwidth not a digit: 3 kHz
        {"-000010000" "00000500", {"0000020000", "0000050000"}},                  // -100 Hz is left out
        {"9997000043$FFFFFFF", {"9997000043", "9998200043", "9999400043"}},       // a stop past the field
        {"0000000000" "00000000", {"0000000000"}},                                // 0 Hz to 0 Hz
    };
    for (const auto &c : cases) {
        const TScanSteps steps = TScanSteps::Band(c.value);
        Lines got;
        // Count already leaves out the steps that do not fit, so every index below it yields a
        // usable setting.
        for (int i = 0; i < steps.Count(); ++i)
            got.append(steps.At(i));
        EXPECT_EQ(got, c.steps) << c.value;
    }
}

TEST(MemoryScan, StepsThroughTheCheckedEntriesOfTheGroup)
{
    // An entry takes part when its group matches and its flag is 1. Lines without a value read as
    // group 0 but unchecked, so they stay out of a scan of group 0.
    const LineList entries({
        "a=07050000200011",
        "b=07060000200010",  // unchecked
        "c=14200000210021",  // other group
        "=14300000210011",   // empty name still takes part
        "no equals sign",
        "",
        "d=0708000020001",   // flag missing
        "e=07090000200011",
        "f=0000000000ABC1",  // group not a number: group 0
    });
    // The results follow the list order and keep the ten-character setting, without group and
    // flag.
    EXPECT_EQ(MemoryScanSteps(entries, 1), Lines({"0705000020", "1430000021", "0709000020"}));
    EXPECT_EQ(MemoryScanSteps(entries, 2), Lines({"1420000021"}));
    // Group 0 is matched like any other number here; it does not gather the checked entries of
    // groups 1 and 2.
    EXPECT_EQ(MemoryScanSteps(entries, 0), Lines({"0000000000"}));
    EXPECT_EQ(MemoryScanSteps(entries, 5), Lines());
}

} // namespace
