// SPDX-License-Identifier: GPL-3.0-or-later
// Command lines against a fake panel: the bytes answered and the tuning requested.
#include "rigctl/RigctlDumpState.h"
#include "rigctl/RigctlExecute.h"
#include "tests/rigctl/FakeRigctlPanel.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs command lines through AnswerRigctlLine and compares the returned bytes and the tunings the
// fake panel recorded. The table rows share one parameterised test that builds a new panel and
// session state for each row, so no row sees the tuning or session left by another. The tests
// after the tables keep one panel and one state over several calls, because what they check lives
// between calls: the mode name last set, the tuning earlier sets built up, the effect of
// "\chk_vfo", the quit flag. In those tests the order of the calls is part of what is checked.
struct TAnswerCase {
    const char *Line;
    const char *Answer;
    std::optional<PanelTuning> Request = std::nullopt; // none when the line must not request
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TAnswerCase. A failing row is then shown by its command line instead of a dump of the struct's
// bytes.
void PrintTo(const TAnswerCase &c, std::ostream *os)
{
    *os << '"' << c.Line << '"';
}

class RigctlAnswer : public ::testing::TestWithParam<TAnswerCase> {};

TEST_P(RigctlAnswer, AnswersAndRequests)
{
    const TAnswerCase &c = GetParam();
    TFakeRigctlPanel panel; // 7050000 Hz, LSB, 3 kHz
    TRigctlSessionState state;
    EXPECT_EQ(AnswerRigctlLine(c.Line, panel, state), QByteArray(c.Answer));
    if (c.Request) {
        // Fatal on purpose: front() on an empty list is undefined. The count also catches a line
        // that requests the right tuning twice.
        ASSERT_EQ(panel.Requests.size(), 1);
        EXPECT_EQ(panel.Requests.front(), *c.Request);
    } else {
        // Holds for reads and rejected sets, and also for sets answered "RPRT 0" that leave the
        // tuning alone, such as "V VFOA", "S 0 VFOA" and "T 0".
        EXPECT_TRUE(panel.Requests.isEmpty());
    }
}

// The defaults equal the fake's starting mode and bandwidth, so Tuned(7000000) also states that a
// frequency set leaves both as they were. The third number is a filter index, not hertz: the
// passbands read back in this file are 300 for 0, 1000 for 1, 3000 for 2 and 6000 for 3.
constexpr PanelTuning Tuned(int32_t hz, int mode = 0, int bandwidth = 2)
{
    return PanelTuning{hz, mode, bandwidth};
}

// A plain read gives bare values and, except for "\get_lock_mode", no RPRT line. A leading "+"
// asks for the extended form with the long command name, labels and a closing RPRT; another
// separator such as ";" takes the place of the newlines between the fields, but the answer still
// ends in a newline. Some commands differ: "\get_powerstat" and "\get_lock_mode" use the separator
// only after the name, and "\chk_vfo" has neither name line nor RPRT, just one more newline after
// ";". Blank lines give no bytes at all.
INSTANTIATE_TEST_SUITE_P(Reads, RigctlAnswer, ::testing::Values(
    TAnswerCase{"f", "7050000\n"},
    TAnswerCase{"\\get_freq", "7050000\n"},
    TAnswerCase{"+f", "get_freq:\nFrequency: 7050000\nRPRT 0\n"},
    TAnswerCase{";f", "get_freq:;Frequency: 7050000;RPRT 0\n"},
    TAnswerCase{"|\\get_freq", "get_freq:|Frequency: 7050000|RPRT 0\n"},
    TAnswerCase{",f", "get_freq:,Frequency: 7050000,RPRT 0\n"},
    TAnswerCase{"m", "LSB\n3000\n"},
    TAnswerCase{"+m", "get_mode:\nMode: LSB\nPassband: 3000\nRPRT 0\n"},
    TAnswerCase{";\\get_mode", "get_mode:;Mode: LSB;Passband: 3000;RPRT 0\n"},
    TAnswerCase{"v", "VFOA\n"},
    TAnswerCase{"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
    TAnswerCase{"s", "0\nVFOA\n"},
    TAnswerCase{"+\\get_split_vfo", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n"},
    TAnswerCase{"t", "0\n"},
    TAnswerCase{"+t", "get_ptt:\nPTT: 0\nRPRT 0\n"},
    TAnswerCase{"\\get_powerstat", "1\n"},
    TAnswerCase{"+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
    TAnswerCase{"\\get_lock_mode", "0\nRPRT 0\n"},
    TAnswerCase{"+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
    TAnswerCase{"\\chk_vfo", "0\n"},
    TAnswerCase{"+\\chk_vfo", "ChkVFO: 0\n"},
    TAnswerCase{";\\chk_vfo", "ChkVFO: 0\n\n"},
    TAnswerCase{"|\\get_powerstat", "get_powerstat:|Power Status: 1\nRPRT 0\n"},
    TAnswerCase{";\\get_lock_mode", "get_lock_mode:;Locked: 0\nRPRT 0\n"},
    TAnswerCase{"q", "RPRT 0\n"},
    TAnswerCase{"", ""},
    TAnswerCase{" \t ", ""},
    TAnswerCase{"  f  ", "7050000\n"},
    TAnswerCase{"f\r", "7050000\n"},
    // VFO mode: a leading VFO word
    TAnswerCase{"f VFOA", "7050000\n"},
    TAnswerCase{"m currVFO", "LSB\n3000\n"},
    TAnswerCase{"+f Main", "get_freq: Main\nFrequency: 7050000\nRPRT 0\n"},
    TAnswerCase{"f VFOB", "RPRT -11\n"},
    TAnswerCase{"f 7050000", "7050000\n"}, // digits are no commands: passed over
    TAnswerCase{"+f VFOB", "get_freq: VFOB\nRPRT -11\n"}));

// Frequencies are accepted from 10000 to 30000000 with both ends included, so 9999 and 30000001
// give -1. For the passband, 0 picks the mode's normal filter (index 1 for CW, 3 for AM), -1 keeps
// the current one, and another positive width goes to the nearest. 500 is 200 from 300 and 500
// from 1000, so it gives index 0; 650 is 350 from both and gives index 1. Well-formed requests for
// the other VFO, split or transmit give -11, while malformed or unknown words give -1.
INSTANTIATE_TEST_SUITE_P(Sets, RigctlAnswer, ::testing::Values(
    TAnswerCase{"F 7000000", "RPRT 0\n", Tuned(7000000)},
    TAnswerCase{"\\set_freq 7000000", "RPRT 0\n", Tuned(7000000)},
    TAnswerCase{"F 7000000.000000", "RPRT 0\n", Tuned(7000000)},
    TAnswerCase{"F 7.05e6", "RPRT 0\n", Tuned(7050000)},
    TAnswerCase{"F 14074005", "RPRT 0\n", Tuned(14074005)},
    TAnswerCase{"F7000000", "RPRT 0\n", Tuned(7000000)},
    TAnswerCase{"F VFOA 7000000", "RPRT 0\n", Tuned(7000000)},
    TAnswerCase{"F 10000", "RPRT 0\n", Tuned(10000)},
    TAnswerCase{"F 30000000", "RPRT 0\n", Tuned(30000000)},
    TAnswerCase{"+F 7000000", "set_freq: 7000000\nRPRT 0\n", Tuned(7000000)},
    TAnswerCase{";F 7000000", "set_freq: 7000000;RPRT 0\n", Tuned(7000000)},
    TAnswerCase{"F 9999", "RPRT -1\n"},
    TAnswerCase{"F 30000001", "RPRT -1\n"},
    TAnswerCase{"F 145000000", "RPRT -1\n"},
    TAnswerCase{"F -7000000", "RPRT -1\n"},
    TAnswerCase{"F abc", "RPRT -1\n"},
    TAnswerCase{"F nan", "RPRT -1\n"},
    TAnswerCase{"F inf", "RPRT -1\n"},
    TAnswerCase{"F", "RPRT -1\n"},
    TAnswerCase{"F 7000000 7100000", "RPRT 0\nRPRT -4\n", Tuned(7000000)}, // "1": dump_caps
    TAnswerCase{"F VFOB 7000000", "RPRT -11\n"},
    TAnswerCase{"+F abc", "set_freq: abc\nRPRT -1\n"},
    TAnswerCase{"M USB 3000", "RPRT 0\n", Tuned(7050000, 1, 2)},
    TAnswerCase{"\\set_mode USB 3000", "RPRT 0\n", Tuned(7050000, 1, 2)},
    TAnswerCase{"M PKTUSB -1", "RPRT 0\n", Tuned(7050000, 1, 2)},
    TAnswerCase{"M PKTLSB 0", "RPRT 0\n", Tuned(7050000, 0, 2)},
    TAnswerCase{"M CW 0", "RPRT 0\n", Tuned(7050000, 2, 1)},
    TAnswerCase{"M CWR 500", "RPRT 0\n", Tuned(7050000, 2, 0)},
    TAnswerCase{"M AM 0", "RPRT 0\n", Tuned(7050000, 3, 3)},
    TAnswerCase{"M DSB 9000", "RPRT 0\n", Tuned(7050000, 3, 4)},
    TAnswerCase{"M RTTY 0", "RPRT 0\n", Tuned(7050000, 4, 1)},
    TAnswerCase{"M RTTYR -1", "RPRT 0\n", Tuned(7050000, 4, 2)},
    TAnswerCase{"M FAX 0", "RPRT 0\n", Tuned(7050000, 5, 2)},
    TAnswerCase{"M usb 2400", "RPRT 0\n", Tuned(7050000, 1, 2)},
    TAnswerCase{"M USB 650", "RPRT 0\n", Tuned(7050000, 1, 1)},   // halfway: the wider
    TAnswerCase{"M USB 1", "RPRT 0\n", Tuned(7050000, 1, 0)},
    TAnswerCase{"M USB 500000", "RPRT 0\n", Tuned(7050000, 1, 4)},
    TAnswerCase{"M VFOA USB 3000", "RPRT 0\n", Tuned(7050000, 1, 2)},
    TAnswerCase{"+M USB 3000", "set_mode: USB 3000\nRPRT 0\n", Tuned(7050000, 1, 2)},
    TAnswerCase{"M FM 0", "RPRT -1\n"},
    TAnswerCase{"M XYZ 3000", "RPRT -1\n"},
    TAnswerCase{"M 3000", "RPRT -1\n"},
    TAnswerCase{"M WFM 15000", "RPRT -1\n"},
    TAnswerCase{"M USB", "RPRT -1\n"},
    TAnswerCase{"M USB -2", "RPRT -1\n"},
    TAnswerCase{"M USB wide", "RPRT -1\n"},
    TAnswerCase{"V VFOA", "RPRT 0\n"},
    TAnswerCase{"V Main", "RPRT 0\n"},
    TAnswerCase{"V VFOB", "RPRT -11\n"},
    TAnswerCase{"V Foo", "RPRT -1\n"},
    TAnswerCase{"S 0 VFOA", "RPRT 0\n"},
    TAnswerCase{"S 0 VFOB", "RPRT 0\n"},
    TAnswerCase{"S 1 VFOB", "RPRT -11\n"},
    TAnswerCase{"S 2 VFOB", "RPRT -1\n"},
    TAnswerCase{"S 0", "RPRT -1\n"},
    TAnswerCase{"+S 1 VFOB", "set_split_vfo: 1 VFOB\nRPRT -11\n"},
    TAnswerCase{"T 0", "RPRT 0\n"},
    TAnswerCase{"T 1", "RPRT -11\n"},
    TAnswerCase{"\\set_ptt 3", "RPRT -11\n"},
    TAnswerCase{"T x", "RPRT -1\n"},
    TAnswerCase{"+T 1", "set_ptt: 1\nRPRT -11\n"}));

// The extended form names the command even when it is not carried out: "+x" still prints
// "get_split_mode:" before -4, and "+l STRENGTH" repeats its argument. A name that is not known
// has no header to print, so only the RPRT line remains.
INSTANTIATE_TEST_SUITE_P(NotImplemented, RigctlAnswer, ::testing::Values(
    TAnswerCase{"x", "RPRT -4\n"},
    TAnswerCase{"L AF 0.5", "RPRT -4\n"},
    TAnswerCase{"\\set_powerstat 0", "RPRT -4\n"},
    TAnswerCase{"\\send_morse CQ", "RPRT -4\n"},
    TAnswerCase{"+\\halt", "halt:\nRPRT -4\n"},
    TAnswerCase{"+l STRENGTH", "get_level: STRENGTH\nRPRT -4\n"},
    TAnswerCase{";\\get_info", "get_info:;RPRT -4\n"},
    TAnswerCase{"+x", "get_split_mode:\nRPRT -4\n"},
    TAnswerCase{"+\\no_such_command", "RPRT -4\n"},
    TAnswerCase{"\\", "RPRT -4\n"}));

// Several commands on one line, each run in turn as rigctld runs them.
INSTANTIATE_TEST_SUITE_P(SeveralOnALine, RigctlAnswer, ::testing::Values(
    TAnswerCase{"f m", "7050000\nLSB\n3000\n"},
    TAnswerCase{"fm", "7050000\nLSB\n3000\n"},
    TAnswerCase{"\\get_freq \\get_vfo", "7050000\nVFOA\n"},
    TAnswerCase{"+f m", "get_freq:\nFrequency: 7050000\nRPRT 0\nLSB\n3000\n"},
    TAnswerCase{"f;m", "7050000\nget_mode:;Mode: LSB;Passband: 3000;RPRT 0\n"},
    TAnswerCase{"F 7000000 f", "RPRT 0\n7000000\n", Tuned(7000000)},
    TAnswerCase{"F7000000 f", "RPRT 0\n7000000\n", Tuned(7000000)},
    TAnswerCase{"M USB 3000 m", "RPRT 0\nUSB\n3000\n", Tuned(7050000, 1, 2)},
    TAnswerCase{"f VFOA m", "7050000\nLSB\n3000\n"},
    TAnswerCase{"l STRENGTH f", "RPRT -4\n7050000\n"},
    TAnswerCase{"M USB", "RPRT -1\n"}, // too few words: the line ends the command
    TAnswerCase{"q f", "RPRT 0\n"},
    TAnswerCase{"f q F 7000000", "7050000\nRPRT 0\n"}));

// A mode reads back by the name set until the mode changes anywhere; the
// base name from then on, also once the mode is back; a refused set leaves
// the name as it was.
TEST(RigctlAnswerMode, ReadsBackTheNameSetWhileTheModeStays)
{
    struct Case {
        const char *Set;
        const char *Answer; // of "m" right after
    };
    // Row order matters, as panel and state carry over. The first row keeps the starting 3000 Hz
    // filter through its -1, and the last row is rejected, so it must still read the "USB" set by
    // the row before it.
    const Case cases[] = {
        {"M PKTUSB -1", "PKTUSB\n3000\n"}, {"M pktlsb 0", "PKTLSB\n3000\n"},
        {"M CWR 500", "CWR\n300\n"},       {"M RTTYR 0", "RTTYR\n1000\n"},
        {"M AM 0", "AM\n6000\n"},          {"M DSB 0", "DSB\n6000\n"},
        {"M RTTY 0", "RTTY\n1000\n"},      {"M USB 0", "USB\n3000\n"},
        {"M XYZ 3000", "USB\n3000\n"},
    };
    TFakeRigctlPanel panel;
    TRigctlSessionState state;
    for (const Case &c : cases) {
        AnswerRigctlLine(c.Set, panel, state);
        EXPECT_EQ(AnswerRigctlLine("m", panel, state), QByteArray(c.Answer)) << c.Set;
    }

    // The loop leaves the panel in USB, so this set changes only the name and not the mode number.
    AnswerRigctlLine("M PKTUSB -1", panel, state);
    panel.Current.Mode = 0; // turned to LSB on the panel
    // This read is needed as well as checked: the fake notices a mode change only when
    // ModeChanges() is called. Without a call here, going from 1 to 0 and back to 1 would look
    // like no change, and "PKTUSB" would still count as current.
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "LSB\n3000\n");
    panel.Current.Mode = 1; // back in USB: the user chose plain USB
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "USB\n3000\n");
    AnswerRigctlLine("M PKTUSB -1", panel, state); // a name set again holds again
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "PKTUSB\n3000\n");
    // Writing the mode directly leaves the filter index at 2, hence 3000 and not the 6000 that "M
    // AM 0" would select. Mode 3 can be set as AM or DSB; with no name set for it, AM is read
    // back.
    panel.Current.Mode = 3;
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "AM\n3000\n");
    panel.Current.Mode = 4;
    EXPECT_EQ(AnswerRigctlLine("+m", panel, state), "get_mode:\nMode: RTTY\nPassband: 3000\nRPRT 0\n");

    panel.Result = TRigSetResult::Refused;
    // RTTYR stands for mode 4, which the panel is already in, so no mode change could hide a name
    // stored by mistake. The next read would show "RTTYR" if the name were kept before the panel's
    // outcome was known.
    EXPECT_EQ(AnswerRigctlLine("M RTTYR 0", panel, state), "RPRT -1\n");
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "RTTY\n3000\n");
}

TEST(RigctlAnswerOutcome, NotConnectedAndRefusedSetsAreErrors)
{
    TFakeRigctlPanel panel;
    TRigctlSessionState state;
    panel.Result = TRigSetResult::NotConnected;
    EXPECT_EQ(AnswerRigctlLine("F 7000000", panel, state), "RPRT -6\n");
    EXPECT_EQ(AnswerRigctlLine("M USB 3000", panel, state), "RPRT -6\n");
    // The extended header comes first even when the set fails, with the outcome only in the RPRT
    // line.
    EXPECT_EQ(AnswerRigctlLine("+F 7000000", panel, state), "set_freq: 7000000\nRPRT -6\n");
    panel.Result = TRigSetResult::Refused;
    EXPECT_EQ(AnswerRigctlLine("F 7000000", panel, state), "RPRT -1\n");
    // Refusal gives the same -1 as a bad argument, so the count shows that each of the four sets
    // did reach the panel: three while not connected, one refused.
    EXPECT_EQ(panel.Requests.size(), 4);
    // The fake takes over a tuning only when the result is Sent, so reads still give the starting
    // frequency after the failed sets.
    EXPECT_EQ(AnswerRigctlLine("f", panel, state), "7050000\n");
}

TEST(RigctlAnswerOutcome, ASetBuildsOnTheCurrentTuning)
{
    TFakeRigctlPanel panel;
    TRigctlSessionState state;
    EXPECT_EQ(AnswerRigctlLine("M CW 300", panel, state), "RPRT 0\n");
    EXPECT_EQ(AnswerRigctlLine("F 3525000", panel, state), "RPRT 0\n");
    // The frequency set carries mode 2 and filter index 0 over from the CW set before it. A
    // request always holds a whole tuning, so a set must fill in the parts it does not change from
    // the current one.
    EXPECT_EQ(panel.Requests.back(), (PanelTuning{3525000, 2, 0}));
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "CW\n300\n");
    // -1 keeps filter index 0 across the change of mode, so USB reads back 300 and not its normal
    // 3000.
    EXPECT_EQ(AnswerRigctlLine("M USB -1", panel, state), "RPRT 0\n");
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "USB\n300\n");
}

TEST(RigctlAnswerOutcome, TuningWithoutModeOrBandwidth)
{
    TFakeRigctlPanel panel;
    TRigctlSessionState state;
    // A bandwidth of -1 means no filter is known: the passband reads as 0, and a set that asks to
    // keep the filter falls back to index 2, the normal one for LSB.
    panel.Current = PanelTuning{7050000, 1, -1};
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "USB\n0\n");
    EXPECT_EQ(AnswerRigctlLine("M LSB -1", panel, state), "RPRT 0\n"); // no filter to keep: normal
    EXPECT_EQ(panel.Requests.back(), (PanelTuning{7050000, 0, 2}));
    // With no mode there is no name to answer, so "m" fails with -11. A frequency set still works
    // and passes the -1 on unchanged instead of inventing a mode.
    panel.Current = PanelTuning{7050000, -1, 2};
    EXPECT_EQ(AnswerRigctlLine("m", panel, state), "RPRT -11\n");
    EXPECT_EQ(AnswerRigctlLine("F 7000000", panel, state), "RPRT 0\n");
    EXPECT_EQ(panel.Requests.back(), (PanelTuning{7000000, -1, 2}));
}

TEST(RigctlAnswerOutcome, DumpStateSettingsFollowChkVfo)
{
    TFakeRigctlPanel panel;
    TRigctlSessionState state;
    // Must run before "\chk_vfo" on this session state: that command makes later dumps longer, and
    // this short one is the baseline for the comparison below.
    const QByteArray bare = AnswerRigctlLine("\\dump_state", panel, state);
    EXPECT_EQ(bare, RigctlDumpState(false));
    EXPECT_FALSE(bare.contains("done"));
    // The range line starts with the same limits that bound the "F" command, 10000 and 30000000.
    EXPECT_TRUE(bare.startsWith("1\n1\n0\n10000.000000 30000000.000000 "));
    EXPECT_EQ(AnswerRigctlLine("\\chk_vfo", panel, state), "0\n");
    const QByteArray full = AnswerRigctlLine("\\dump_state", panel, state);
    // The longer dump only appends: the short one is its exact beginning, followed by the
    // key=value lines and "done".
    EXPECT_TRUE(full.startsWith(bare));
    EXPECT_TRUE(full.contains("\nhas_set_vfo=0\nhas_get_vfo=0\n"));
    EXPECT_TRUE(full.endsWith("\ndone\n"));
    EXPECT_EQ(AnswerRigctlLine("+\\dump_state", panel, state), "dump_state:\n" + full + "RPRT 0\n");
    // The separator replaces only the newline after the command name; the dump keeps its own line
    // breaks, and RPRT follows "done".
    EXPECT_EQ(AnswerRigctlLine(";\\dump_state", panel, state), "dump_state:;" + full + "RPRT 0\n");
}

TEST(RigctlAnswerOutcome, QuitEndsTheSession)
{
    TFakeRigctlPanel panel;
    TRigctlSessionState state;
    EXPECT_EQ(AnswerRigctlLine("f", panel, state), "7050000\n");
    // Checked before "Q" to show that an ordinary command leaves the flag clear.
    EXPECT_FALSE(state.Quit);
    EXPECT_EQ(AnswerRigctlLine("Q", panel, state), "RPRT 0\n");
    // Quitting still produces an answer; the end of the session is reported only through this flag
    // in the state, for the caller to act on.
    EXPECT_TRUE(state.Quit);
}

} // namespace
