// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Portable port configuration of the serial component: the fields of a
// classic serial control block, with the 32-bit flags word laid out bit for
// bit as the component's flow-control table expects ($2017 for RTS/CTS...).
// A device maps this record onto its own API (termios on Linux).
#include <cstdint>

namespace comm {

// Bits of TPortConfig::Flags.
inline constexpr uint32_t fBinary = 0x0001;
inline constexpr uint32_t fParity = 0x0002;
inline constexpr uint32_t fOutxCtsFlow = 0x0004;
inline constexpr uint32_t fOutxDsrFlow = 0x0008;
inline constexpr uint32_t fDtrControlMask = 0x0030;
inline constexpr uint32_t fDsrSensitivity = 0x0040;
inline constexpr uint32_t fTXContinueOnXoff = 0x0080;
inline constexpr uint32_t fOutX = 0x0100;
inline constexpr uint32_t fInX = 0x0200;
inline constexpr uint32_t fErrorChar = 0x0400;
inline constexpr uint32_t fNull = 0x0800;
inline constexpr uint32_t fRtsControlMask = 0x3000;
inline constexpr uint32_t fAbortOnError = 0x4000;

// Values of the DTR field (bits 4-5) and the RTS field (bits 12-13).
inline constexpr uint32_t DtrControlDisable = 0x0000;
inline constexpr uint32_t DtrControlEnable = 0x0010;
inline constexpr uint32_t DtrControlHandshake = 0x0020;
inline constexpr uint32_t RtsControlDisable = 0x0000;
inline constexpr uint32_t RtsControlEnable = 0x1000;
inline constexpr uint32_t RtsControlHandshake = 0x2000;
inline constexpr uint32_t RtsControlToggle = 0x3000;

// Parity and stop-bit codes.
inline constexpr uint8_t NoParity = 0, OddParity = 1, EvenParity = 2, MarkParity = 3,
                         SpaceParity = 4;
inline constexpr uint8_t OneStopBit = 0, One5StopBits = 1, TwoStopBits = 2;

// Line error bits as the component reports them (ErrorState of OnError).
inline constexpr uint32_t CE_RXOVER = 0x0001;
inline constexpr uint32_t CE_OVERRUN = 0x0002;
inline constexpr uint32_t CE_RXPARITY = 0x0004;
inline constexpr uint32_t CE_FRAME = 0x0008;
inline constexpr uint32_t CE_BREAK = 0x0010;
inline constexpr uint32_t ReportedLineErrors = CE_OVERRUN | CE_RXPARITY | CE_FRAME;

// Parts of TPortConfig, as a set of bits: what a refused configuration
// concerns (0: not known).
inline constexpr uint32_t PartBaudRate = 0x01;
inline constexpr uint32_t PartByteSize = 0x02;
inline constexpr uint32_t PartParity = 0x04;
inline constexpr uint32_t PartStopBits = 0x08;
inline constexpr uint32_t PartFlags = 0x10; // with XonLim and XoffLim
inline constexpr uint32_t PartXonChar = 0x20;
inline constexpr uint32_t PartXoffChar = 0x40;

struct TPortConfig {
    uint32_t BaudRate = 0;
    uint32_t Flags = 0;
    uint16_t XonLim = 0;
    uint16_t XoffLim = 0;
    uint8_t ByteSize = 0;
    uint8_t Parity = NoParity;
    uint8_t StopBits = OneStopBit;
    char XonChar = 0;
    char XoffChar = 0;

    bool operator==(const TPortConfig &) const = default;
};

// The two time-outs the component uses, in milliseconds.
struct TCommTimeouts {
    int32_t ReadTotalTimeoutConstant = 0;
    int32_t WriteTotalTimeoutConstant = 0;

    bool operator==(const TCommTimeouts &) const = default;
};

} // namespace comm
