// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's vocabulary: its mode and bandwidth codes with their names,
// the width of each filter, the range it tunes, and the sideband shift of its
// tuning frames. Codes are indexes into the tables below.
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

namespace receiver {

inline constexpr int ModeCount = 6;
inline constexpr int BandwidthCount = 5;

inline constexpr int ModeLsb = 0;
inline constexpr int ModeUsb = 1;

// The mode names, by mode code.
inline constexpr std::array<const char *, ModeCount> ModeNames{"LSB", "USB", "CW", "DSB", "FSK", "FAX"};
// The bandwidth names of the main window, by bandwidth code.
inline constexpr std::array<const char *, BandwidthCount> BandwidthNames{"300Hz", "1KHz", "3KHz", "6KHz",
                                                                         "12KHz"};
// The bandwidth captions of the editors (in kHz, the widest filter "AUX").
inline constexpr std::array<const char *, BandwidthCount> BandwidthKHzNames{"0.3", "1", "3", "6", "AUX"};
// The width of each filter in Hz, by bandwidth code.
inline constexpr std::array<int32_t, BandwidthCount> BandwidthHz{300, 1000, 3000, 6000, 12000};

// The bandwidth code of the filter nearest to a width in Hz; of two as near,
// the wider. Any width: one outside the filters' widths is the nearest end's.
constexpr int NearestBandwidth(int64_t hz)
{
    if (hz <= BandwidthHz.front())
        return 0;
    if (hz >= BandwidthHz.back())
        return BandwidthCount - 1;
    const auto distance = [hz](int code) {
        const int64_t d = BandwidthHz[size_t(code)] - hz;
        return d < 0 ? -d : d;
    };
    int best = 0;
    for (int code = 1; code < BandwidthCount; ++code) {
        if (distance(code) <= distance(best)) // widths ascend
            best = code;
    }
    return best;
}

// The widths a file may give for a memory, in Hz: what no receiver's filter
// could mean is refused rather than read as the widest or narrowest filter.
inline constexpr int64_t MinStoredWidth = 1;
inline constexpr int64_t MaxStoredWidth = 1'000'000;

// The range the receiver tunes, in Hz.
inline constexpr int32_t MinFrequency = 10'000;
inline constexpr int32_t MaxFrequency = 30'000'000;

// A frame carries the dial frequency shifted by this in LSB (-) and USB (+).
inline constexpr int32_t SidebandOffset = 1500;

// The names of one of the tables above as texts to show.
template <std::size_t N>
QStringList Texts(const std::array<const char *, N> &names)
{
    QStringList texts;
    for (const char *name : names)
        texts.append(QString::fromLatin1(name));
    return texts;
}

} // namespace receiver
