// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlValues.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace rigctl {

namespace {

struct TModeName {
    const char *Name;
    int Mode;
};

// Base names first: ModeName answers with the first entry of a mode. The
// receiver's DSB is what clients know as AM, its FSK as RTTY.
constexpr std::array kModeNames{
    TModeName{"LSB", 0}, TModeName{"USB", 1}, TModeName{"CW", 2},
    TModeName{"AM", 3}, TModeName{"RTTY", 4}, TModeName{"FAX", 5},
    TModeName{"PKTLSB", 0}, TModeName{"PKTUSB", 1}, TModeName{"CWR", 2},
    TModeName{"DSB", 3}, TModeName{"RTTYR", 4},
};

constexpr std::array<uint64_t, receiver::ModeCount> kModeBits{
    kModeLSB | kModePKTLSB, kModeUSB | kModePKTUSB, kModeCW | kModeCWR,
    kModeDSB | kModeAM, kModeRTTY | kModeRTTYR, kModeFAX,
};

// Normal filter per mode: SSB and FAX 3 kHz, CW and FSK 1 kHz, DSB 6 kHz.
constexpr std::array<int, receiver::ModeCount> kNormalBandwidth{2, 2, 1, 3, 1, 2};

constexpr std::array kOurVfos{"VFOA", "VFO", "currVFO", "Main", "MainA", "RX"};
constexpr std::array kOtherVfos{"VFOB", "VFOC", "MEM", "Sub", "TX", "MainB", "MainC",
                                "SubA", "SubB", "SubC", "Other"};

bool SameName(QByteArrayView a, const char *b)
{
    return a.compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

std::optional<double> ParseNumber(QByteArrayView text)
{
    bool ok = false;
    const double value = text.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

const TModeName *FindModeName(QByteArrayView name)
{
    for (const TModeName &m : kModeNames) {
        if (SameName(name, m.Name))
            return &m;
    }
    return nullptr;
}

} // namespace

int ModeFromName(QByteArrayView name)
{
    const TModeName *m = FindModeName(name);
    return m ? m->Mode : -1;
}

QByteArray KnownModeName(QByteArrayView name)
{
    const TModeName *m = FindModeName(name);
    return m ? QByteArray(m->Name) : QByteArray();
}

QByteArray ModeName(int mode)
{
    for (const TModeName &m : kModeNames) {
        if (m.Mode == mode)
            return m.Name;
    }
    return {};
}

uint64_t ModeBits(int mode)
{
    return mode >= 0 && mode < receiver::ModeCount ? kModeBits[mode] : 0;
}

uint64_t AllModeBits()
{
    uint64_t bits = 0;
    for (uint64_t b : kModeBits)
        bits |= b;
    return bits;
}

int32_t BandwidthHz(int bandwidth)
{
    return bandwidth >= 0 && bandwidth < receiver::BandwidthCount ? receiver::BandwidthHz[bandwidth] : 0;
}

int NormalBandwidth(int mode)
{
    return mode >= 0 && mode < receiver::ModeCount ? kNormalBandwidth[mode] : kNormalBandwidth[1];
}

std::optional<int64_t> ParseFrequency(QByteArrayView text)
{
    const std::optional<double> value = ParseNumber(text);
    if (!value || std::fabs(*value) > 1e15)
        return std::nullopt;
    return std::llround(*value);
}

std::optional<int64_t> ParsePassband(QByteArrayView text)
{
    return ParseFrequency(text);
}

std::optional<int> ParseSmallInt(QByteArrayView text)
{
    bool ok = false;
    const int value = text.toByteArray().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

TVfoWord ClassifyVfo(QByteArrayView word)
{
    for (const char *name : kOurVfos) {
        if (SameName(word, name))
            return TVfoWord::Ours;
    }
    for (const char *name : kOtherVfos) {
        if (SameName(word, name))
            return TVfoWord::Other;
    }
    return TVfoWord::NotVfo;
}

} // namespace rigctl
