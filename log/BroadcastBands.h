// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The broadcasting bands a listener names an entry by: long and medium wave
// and the short-wave metre bands, with their edges as the ITU allots them.
// The log window's band filter offers them.
#include <QString>
#include <array>
#include <cstdint>

namespace broadcastbands {

struct TBand {
    const char *Name;
    int32_t Low;  // Hz
    int32_t High; // Hz
};

inline constexpr std::array<TBand, 16> kBands{{
    {"LW", 148'500, 283'500},         {"MW", 526'500, 1'705'000},       {"120m", 2'300'000, 2'495'000},
    {"90m", 3'200'000, 3'400'000},    {"75m", 3'900'000, 4'000'000},    {"60m", 4'750'000, 5'060'000},
    {"49m", 5'900'000, 6'200'000},    {"41m", 7'200'000, 7'450'000},    {"31m", 9'400'000, 9'900'000},
    {"25m", 11'600'000, 12'100'000},  {"22m", 13'570'000, 13'870'000},  {"19m", 15'100'000, 15'800'000},
    {"16m", 17'480'000, 17'900'000},  {"15m", 18'900'000, 19'020'000},  {"13m", 21'450'000, 21'850'000},
    {"11m", 25'670'000, 26'100'000},
}};

} // namespace broadcastbands
