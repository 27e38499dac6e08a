// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib's own client library (NET rigctl, model 2) as WSJT-X and the other
// programs use it, against the running panel's server with the receiver
// emulator on a pty; and the same calls against rigctld with the dummy rig,
// where a real rig's answers agree with it.
#include "AppTestSupport.h"
#include "PanelWithRigctl.h"
#include "PtyReceiver.h"
#include "tests/rigctl/RigctlTestSupport.h"

#include "app/QTX57Main.h"
#include "rigctl/RigctlServer.h"
#include "serial/Setting.h"
#include <QTimer>
#include <hamlib/rig.h>
#include <functional>
#include <future>
#include <memory>

namespace {

// Runs a blocking library call on a thread of its own while this thread's
// event loop serves the panel.
template <typename Call>
auto OffThread(Call call)
{
    std::future<decltype(call())> result = std::async(std::launch::async, std::move(call));
    EXPECT_TRUE(qtxtest::WaitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, kGuardMs));
    return result.get();
}

// One rig of the library, model 2, on a server at 127.0.0.1:port. Its cache
// is off: each get asks the server, as after the cache's half second.
class THamlibClient {
public:
    explicit THamlibClient(quint16 port) : rig_(rig_init(RIG_MODEL_NETRIGCTL))
    {
        const QByteArray path = "127.0.0.1:" + QByteArray::number(port);
        if (rig_)
            rig_set_conf(rig_, rig_token_lookup(rig_, "rig_pathname"), path.constData());
    }
    ~THamlibClient()
    {
        if (open_)
            OffThread([this] { return rig_close(rig_); });
        if (rig_)
            rig_cleanup(rig_);
    }
    THamlibClient(const THamlibClient &) = delete;
    THamlibClient &operator=(const THamlibClient &) = delete;

    int Open()
    {
        if (!rig_)
            return -RIG_EINTERNAL;
        const int result = OffThread([this] { return rig_open(rig_); });
        open_ = result == RIG_OK;
        if (open_)
            rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
        return result;
    }
    int Close()
    {
        open_ = false;
        return OffThread([this] { return rig_close(rig_); });
    }
    int SetFreq(freq_t hz)
    {
        return OffThread([=, this] { return rig_set_freq(rig_, RIG_VFO_CURR, hz); });
    }
    // The frequency read, or -1 on an error.
    freq_t Freq()
    {
        return OffThread([this] {
            freq_t hz = 0;
            return rig_get_freq(rig_, RIG_VFO_CURR, &hz) == RIG_OK ? hz : -1.0;
        });
    }
    int SetMode(const char *name, pbwidth_t width = RIG_PASSBAND_NOCHANGE)
    {
        return OffThread([=, this] { return rig_set_mode(rig_, RIG_VFO_CURR, rig_parse_mode(name), width); });
    }
    // The mode's name read, or "error".
    QByteArray Mode()
    {
        return OffThread([this] {
            rmode_t mode = RIG_MODE_NONE;
            pbwidth_t width = 0;
            return rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width) == RIG_OK ? QByteArray(rig_strrmode(mode))
                                                                              : QByteArray("error");
        });
    }
    // As WSJT-X asks at its start with split none: split and its TX VFO,
    // split off; and PTT.
    int Split(split_t &split, vfo_t &txVfo)
    {
        return OffThread([&, this] { return rig_get_split_vfo(rig_, RIG_VFO_CURR, &split, &txVfo); });
    }
    int SetSplitOff()
    {
        return OffThread([this] { return rig_set_split_vfo(rig_, RIG_VFO_CURR, RIG_SPLIT_OFF, RIG_VFO_A); });
    }
    int Ptt(ptt_t &ptt)
    {
        return OffThread([&, this] { return rig_get_ptt(rig_, RIG_VFO_CURR, &ptt); });
    }
    int SetPtt(ptt_t ptt)
    {
        return OffThread([=, this] { return rig_set_ptt(rig_, RIG_VFO_CURR, ptt); });
    }

private:
    RIG *rig_;
    bool open_ = false;
};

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
void ExpectRoundTrips(THamlibClient &rig, const char *who)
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
        ASSERT_TRUE(form->RigctlServer()->IsListening());
    }
};

TEST_F(HamlibClient, OpensReadsAndTunesThePanelAsRigctldDoes)
{
    THamlibClient rig(port);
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
    THamlibClient dummy(reference.Port());
    ASSERT_EQ(dummy.Open(), RIG_OK);
    ExpectRoundTrips(dummy, "rigctld -m 1");
}

// WSJT-X's probe of the rig's resolution at its start: set f - f % 100 + 55
// and read it back; every start must see the receiver's 10 Hz truncation,
// polling and in SET mode.
TEST_F(HamlibClient, WsjtxResolutionProbeSeesTenHertzOnEveryStart)
{
    freq_t last = 0;
    for (bool setMode : {false, true}) {
        form->Core().SetSetMode(setMode);
        for (int start = 0; start < 12; ++start) {
            THamlibClient rig(port);
            ASSERT_EQ(rig.Open(), RIG_OK);
            const freq_t f = rig.Freq();
            const freq_t probe = f - std::fmod(f, 100.0) + 55 + 100 * start;
            ASSERT_EQ(rig.SetFreq(probe), RIG_OK);
            last = rig.Freq();
            EXPECT_EQ(last, probe - 5) << (setMode ? "SET mode, start " : "polling, start ") << start;
            EXPECT_EQ(rig.Close(), RIG_OK);
        }
    }
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return form->Core().Frequency() == last; }, kGuardMs));
}

} // namespace
