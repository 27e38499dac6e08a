// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mapping of the component's port configuration onto termios, one small
// pure function per setting. What termios cannot do is refused with a
// reason, never replaced by something near it. Part of the POSIX device.
#include "serial/PortConfig.h"

#include <QString>
#include <optional>
#include <termios.h>

namespace comm::posix {

// The kernel's "other rate" code in CBAUD, and the shift of the input-rate
// field (asm/termbits.h, which cannot be included next to <termios.h>).
inline constexpr tcflag_t kBaudOther = 0010000;
inline constexpr int kInputBaudShift = 16;

// Ok, or the reason a setting cannot be applied and the parts of the
// configuration it concerns (Part* bits).
struct MapResult {
    bool ok = true;
    QString reason;
    uint32_t parts = 0;
    static MapResult refuse(const QString &why, uint32_t parts) { return {false, why, parts}; }
    explicit operator bool() const { return ok; }
};

// Raw bytes in and out: no line editing, echo, signals or translation;
// CLOCAL and CREAD on; reads return what is there.
void MapRawMode(termios &t);

// A standard rate becomes its B-constant. Any other positive rate sets BOTHER
// and is returned in customRate, for the termios2 call that carries it.
MapResult MapBitRate(termios &t, int64_t rate, std::optional<uint32_t> &customRate);
MapResult MapByteSize(termios &t, int byteSize);
// checkParity: the fParity flag; input parity checking is on only when a
// parity is also in use.
MapResult MapParity(termios &t, int parity, bool checkParity);
// 1.5 stop bits exist only with 5 data bits (CSTOPB with CS5), and 2 stop
// bits never with 5 data bits.
MapResult MapStopBits(termios &t, int stopBits, int byteSize);
// RTS/CTS handshaking and XON/XOFF in both directions; DTR/DSR handshaking,
// DSR sensitivity, RTS toggling, one-way CTS flow and the error-character,
// NUL-discard and abort-on-error flags are refused.
MapResult MapFlowControl(termios &t, uint32_t flags);
MapResult MapFlowChars(termios &t, char xon, char xoff);

// All of the above, in that order.
MapResult MapConfig(termios &t, const TPortConfig &config, std::optional<uint32_t> &customRate);

// DTR and RTS levels that the flags ask for while idle; empty where the line
// is under handshake control.
struct LineLevels {
    std::optional<bool> dtr;
    std::optional<bool> rts;
};
LineLevels LevelsForFlags(uint32_t flags);

// The rate a tty runs at after a configuration write: the B-constant's rate,
// or customRate for BOTHER. A rate more than 2 % (the kernel's own margin
// for "the same rate") from the one asked for did not take: a UART that
// cannot reach it keeps its old rate or clips it, and still reports success.
uint32_t RateInEffect(const termios &t, uint32_t customRate);
bool RateTaken(uint32_t asked, uint32_t inEffect);

// The rate of a standard B-constant; 0 for none.
uint32_t RateOfSpeed(speed_t speed);
// The configuration that a termios describes (rate from the B-constant, or
// customRate when the line runs at a BOTHER rate).
TPortConfig ConfigFromTermios(const termios &t, uint32_t customRate);

} // namespace comm::posix
