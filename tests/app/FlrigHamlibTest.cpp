// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib's own FLRig backend (model 4, as WSJT-X's and JS8Call's "FLRig" rig
// use it) against the running panel's flrig-compatible server, with the
// receiver emulator on a pty: open, read, set, the resolution probe, close.
#include "AppTestSupport.h"
#include "HamlibRig.h"
#include "PanelWithRigctl.h"
#include "PtyReceiver.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include "app/QTX57Main.h"
#include "servers/Servers.h"
#include <hamlib/rig.h>
#include <future>

namespace {

class FlrigHamlib : public PanelWithRigctl {
protected:
    static void SetUpTestSuite() { rig_set_debug(RIG_DEBUG_NONE); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }, kGuardMs));
        ASSERT_TRUE(form->Servers() && form->Servers()->IsListening(TServers::TServer::Flrig));
    }
};

TEST_F(FlrigHamlib, OpensReadsAndTunesThePanel)
{
    THamlibRig rig(RIG_MODEL_FLRIG, flrigPort);
    ASSERT_EQ(rig.Open(), RIG_OK);
    EXPECT_EQ(rig.Freq(), 7'050'000.0);
    pbwidth_t width = 0;
    EXPECT_EQ(rig.Mode(&width), "LSB");
    EXPECT_EQ(width, 3000);

    for (freq_t hz : {14'074'000.0, 7'074'120.0, 10'000.0, 30'000'000.0}) {
        EXPECT_EQ(rig.SetFreq(hz), RIG_OK) << hz;
        EXPECT_EQ(rig.Freq(), hz);
    }
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 30'000'000; }, kGuardMs));

    // Each of Hamlib's modes the backend maps to one of the receiver's, and
    // what it reads back right after; then on the receiver.
    struct Case {
        const char *Set;
        const char *Read;
        int Mode;
    };
    const Case cases[] = {
        {"USB", "USB", 1},   {"PKTUSB", "PKTUSB", 1}, {"LSB", "LSB", 0},     {"PKTLSB", "PKTLSB", 0},
        {"CW", "CW", 2},     {"CWR", "CWR", 2},       {"RTTY", "RTTY", 4},   {"RTTYR", "RTTYR", 4},
        {"AM", "AM", 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rig.SetMode(c.Set), RIG_OK) << c.Set;
        EXPECT_EQ(rig.Mode(), QByteArray(c.Read)) << c.Set;
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Tuning().Mode == c.Mode; }, kGuardMs)) << c.Set;
    }
    EXPECT_EQ(rig.SetMode("USB", 1000), RIG_OK); // a width: rig.set_bwA
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Tuning().Bandwidth == 1; }, kGuardMs));
    EXPECT_EQ(rig.Mode(&width), "USB");
    EXPECT_EQ(width, 1000);

    split_t split = RIG_SPLIT_ON;
    vfo_t txVfo = RIG_VFO_NONE;
    EXPECT_EQ(rig.Split(split, txVfo), RIG_OK);
    EXPECT_EQ(split, RIG_SPLIT_OFF);
    EXPECT_EQ(rig.Close(), RIG_OK);
}

// WSJT-X's resolution probe at its start, f - f % 100 + 55 then a read: the
// receiver's 10 Hz steps on every start, polling and in SET mode.
TEST_F(FlrigHamlib, WsjtxResolutionProbeSeesTenHertzOnEveryStart)
{
    const freq_t last = ExpectResolutionProbeOnEveryStart(form->Core(), RIG_MODEL_FLRIG, flrigPort, 6);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == last; }, kGuardMs));
}

} // namespace
