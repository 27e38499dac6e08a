// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's modes, filters, frequency range and VFO in Hamlib's terms:
// names and mode bits as rigctld clients use them, and reading their numbers.
// The codes, widths and range themselves are the receiver's (common/Receiver.h).
#include "common/Receiver.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace rigctl {

// Hamlib rmode_t bits.
inline constexpr uint64_t kModeAM = 0x1;
inline constexpr uint64_t kModeCW = 0x2;
inline constexpr uint64_t kModeUSB = 0x4;
inline constexpr uint64_t kModeLSB = 0x8;
inline constexpr uint64_t kModeRTTY = 0x10;
inline constexpr uint64_t kModeCWR = 0x80;
inline constexpr uint64_t kModeRTTYR = 0x100;
inline constexpr uint64_t kModePKTLSB = 0x400;
inline constexpr uint64_t kModePKTUSB = 0x800;
inline constexpr uint64_t kModeFAX = 0x8000;
inline constexpr uint64_t kModeDSB = 0x80000;

inline constexpr int32_t kTuningStep = 10; // the receiver tunes in 10 Hz steps

// Mode code for a Hamlib mode name (any letter case): LSB, USB, CW, AM, RTTY,
// FAX, and the aliases PKTLSB, PKTUSB, CWR, DSB, RTTYR; -1 for any other name.
int ModeFromName(QByteArrayView name);
// One of those names as Hamlib spells it ("pktusb": "PKTUSB"); empty for any other.
QByteArray KnownModeName(QByteArrayView name);
// The base name answered for a mode code: "LSB", "USB", "CW", "AM", "RTTY",
// "FAX"; empty for a code outside 0..5.
QByteArray ModeName(int mode);
// The Hamlib bits a mode code answers to (its own and its aliases); 0 for none.
uint64_t ModeBits(int mode);
// Every mode bit the receiver answers to.
uint64_t AllModeBits();

// Width of a bandwidth code in Hz; 0 for a code outside 0..4.
int32_t BandwidthHz(int bandwidth);
// The filter a mode uses when a client asks for its normal passband (0).
int NormalBandwidth(int mode);

// A frequency in Hz as clients write it ("7050000", "7050000.000000",
// "7.05e6"), rounded to whole Hz; nullopt for text that is not a finite number.
std::optional<int64_t> ParseFrequency(QByteArrayView text);
// A passband in Hz ("3000", "-1", "0"); nullopt for text that is not a number.
std::optional<int64_t> ParsePassband(QByteArrayView text);
// A plain decimal integer ("0", "1"); nullopt otherwise.
std::optional<int> ParseSmallInt(QByteArrayView text);

// Hamlib VFO names. The receiver has one VFO, answered as "VFOA"; "VFOA",
// "VFO", "currVFO", "Main", "MainA" and "RX" name it.
enum class TVfoWord { Ours, Other, NotVfo };
TVfoWord ClassifyVfo(QByteArrayView word);
inline constexpr char kVfoName[] = "VFOA";

} // namespace rigctl
