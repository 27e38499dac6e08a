// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hamlib's own client library as the programs built on it use it.
#include "OffThread.h"

#include "core/PanelCore.h"

#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>
#include <hamlib/rig.h>

// One rig of the library (model 2 "NET rigctl" or 4 "FLRig") on a server at
// 127.0.0.1:port. Its cache is off: each get asks the server, as after the
// cache's half second.
class THamlibRig {
public:
    THamlibRig(rig_model_t model, quint16 port) : rig_(rig_init(model))
    {
        const QByteArray path = "127.0.0.1:" + QByteArray::number(port);
        if (rig_)
            rig_set_conf(rig_, rig_token_lookup(rig_, "rig_pathname"), path.constData());
    }
    ~THamlibRig()
    {
        if (open_)
            OffThread([this] { return rig_close(rig_); });
        if (rig_)
            rig_cleanup(rig_);
    }
    THamlibRig(const THamlibRig &) = delete;
    THamlibRig &operator=(const THamlibRig &) = delete;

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
    // The mode's name read (and its passband into width), or "error".
    QByteArray Mode(pbwidth_t *width = nullptr)
    {
        return OffThread([=, this] {
            rmode_t mode = RIG_MODE_NONE;
            pbwidth_t passband = 0;
            const int result = rig_get_mode(rig_, RIG_VFO_CURR, &mode, &passband);
            if (width)
                *width = passband;
            return result == RIG_OK ? QByteArray(rig_strrmode(mode)) : QByteArray("error");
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

// WSJT-X's probe of the rig's resolution at its start: set f - f % 100 + 55
// and read it back; each of starts starts, polling and in SET mode, must read
// the receiver's 10 Hz truncation. Returns the frequency read last.
inline freq_t ExpectResolutionProbeOnEveryStart(TPanelCore &core, rig_model_t model, quint16 port, int starts)
{
    freq_t last = 0;
    for (bool setMode : {false, true}) {
        core.SetSetMode(setMode);
        for (int start = 0; start < starts; ++start) {
            THamlibRig rig(model, port);
            if (rig.Open() != RIG_OK) {
                ADD_FAILURE() << "the rig does not open, start " << start;
                return last;
            }
            const freq_t f = rig.Freq();
            const freq_t probe = f - std::fmod(f, 100.0) + 55 + 100 * start;
            if (rig.SetFreq(probe) != RIG_OK) {
                ADD_FAILURE() << "the probe's set failed, start " << start;
                return last;
            }
            last = rig.Freq();
            EXPECT_EQ(last, probe - 5) << (setMode ? "SET mode, start " : "polling, start ") << start;
            EXPECT_EQ(rig.Close(), RIG_OK);
        }
    }
    return last;
}
