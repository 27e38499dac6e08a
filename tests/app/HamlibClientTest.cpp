// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib's own client library (NET rigctl, model 2) as WSJT-X and the other
// programs use it, against the running panel's server with the receiver
// emulator on a pty; and the same calls against rigctld with the dummy rig,
// where a real rig's answers agree with it.
#include "AppTestSupport.h"
#include "HamlibRig.h"
#include "PanelWithRigctl.h"
#include "PtyReceiver.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include "app/QTX57Main.h"
#include "servers/Servers.h"
#include "serial/Setting.h"
#include <QTimer>
#include <hamlib/rig.h>
#include <functional>
#include <future>
#include <memory>

namespace {

// Every name the server knows, and the name read back right after it is set.
struct TModeCase {
    const char *Set;
    const char *Read;
};
constexpr TModeCase kModeCases[] = {
    {"USB", "USB"}, {"PKTUSB", "PKTUSB"}, {"LSB", "LSB"}, {"PKTLSB", "PKTLSB"}, {"CW", "CW"},
    {"CWR", "CWR"}, {"RTTY", "RTTY"},     {"RTTYR", "RTTYR"}, {"AM", "AM"},     {"DSB", "DSB"},
    {"FAX", "FAX"},
};

// The calls both servers must answer alike: the frequency round trip on the
// receiver's 10 Hz steps, and every mode name read back as set.
void ExpectRoundTrips(THamlibRig &rig, const char *who)
{
    for (freq_t hz : {14'074'000.0, 7'074'120.0, 10'000.0, 30'000'000.0}) {
        EXPECT_EQ(rig.SetFreq(hz), RIG_OK) << who << " " << hz;
        EXPECT_EQ(rig.Freq(), hz) << who;
    }
    for (const TModeCase &c : kModeCases) {
        EXPECT_EQ(rig.SetMode(c.Set), RIG_OK) << who << " " << c.Set;
        EXPECT_EQ(rig.Mode(), QByteArray(c.Read)) << who << " " << c.Set;
    }
    split_t split = RIG_SPLIT_ON;
    vfo_t txVfo = RIG_VFO_NONE;
    EXPECT_EQ(rig.Split(split, txVfo), RIG_OK) << who;
    EXPECT_EQ(split, RIG_SPLIT_OFF) << who;
    EXPECT_EQ(rig.SetSplitOff(), RIG_OK) << who;
}

class HamlibClient : public PanelWithRigctl {
protected:
    static void SetUpTestSuite() { rig_set_debug(RIG_DEBUG_NONE); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == 7'050'000; }, kGuardMs));
        ASSERT_TRUE(form->Servers() && form->Servers()->IsListening(TServers::TServer::Rigctl));
    }
};

TEST_F(HamlibClient, OpensReadsAndTunesThePanelAsRigctldDoes)
{
    THamlibRig rig(RIG_MODEL_NETRIGCTL, port);
    ASSERT_EQ(rig.Open(), RIG_OK);
    EXPECT_EQ(rig.Freq(), 7'050'000.0);
    EXPECT_EQ(rig.Mode(), "LSB");
    ExpectRoundTrips(rig, "panel");
    EXPECT_EQ(receiver.emulator.frame().right(1), "5"); // FAX last: the receiver is in it
    EXPECT_EQ(form->Core().Frequency(), 30'000'000);

    // The dummy rig has no PTT the library would ask; the receiver reads off
    // and refuses to transmit.
    ptt_t ptt = RIG_PTT_ON;
    EXPECT_EQ(rig.Ptt(ptt), RIG_OK);
    EXPECT_EQ(ptt, RIG_PTT_OFF);
    EXPECT_LT(rig.SetPtt(RIG_PTT_ON), 0);
    EXPECT_EQ(rig.SetMode("FM"), -RIG_EINVAL);
    EXPECT_EQ(rig.Mode(), "FAX");
    EXPECT_EQ(rig.Close(), RIG_OK);

    TReferenceRigctld reference;
    ASSERT_TRUE(reference.Started()) << reference.Error().toStdString();
    THamlibRig dummy(RIG_MODEL_NETRIGCTL, reference.Port());
    ASSERT_EQ(dummy.Open(), RIG_OK);
    ExpectRoundTrips(dummy, "rigctld -m 1");
}

// WSJT-X's probe of the rig's resolution at its start: set f - f % 100 + 55
// and read it back; every start must see the receiver's 10 Hz truncation,
// polling and in SET mode.
TEST_F(HamlibClient, WsjtxResolutionProbeSeesTenHertzOnEveryStart)
{
    const freq_t last = ExpectResolutionProbeOnEveryStart(form->Core(), RIG_MODEL_NETRIGCTL, port, 12);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == last; }, kGuardMs));
}

} // namespace
