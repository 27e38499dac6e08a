// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What qtx57-trcv makes of a record from the panel's transceiver link: the
// tuning frame read back into a dial frequency, mode and bandwidth, the line
// it prints, and the rigctld commands that carry the tuning on.
//
// A record holds the 9-character frame followed by its zero byte: the seven
// digits of F / 10 least significant first, the bandwidth code (0..4) and the
// mode code (0..5). The dial frequency is F + 1500 in LSB, F - 1500 in USB,
// F otherwise. Anything else is not a tuning and is printed, not forwarded.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

inline constexpr quint32 TuningRecordId = 570;

struct TrcvTuning {
    int32_t Dial = 0; // Hz
    int Mode = 0;     // 0 LSB, 1 USB, 2 CW, 3 DSB, 4 FSK, 5 FAX
    int Bandwidth = 0; // 0 300 Hz, 1 1 kHz, 2 3 kHz, 3 6 kHz, 4 12 kHz
    bool operator==(const TrcvTuning &) const = default;
};

// The tuning of a record's data (frame, zero byte optional); nullopt when it is not a frame.
std::optional<TrcvTuning> DecodeTuningRecord(QByteArrayView data);

// The receiver's names: "LSB" .. "FAX", "300Hz" .. "12KHz".
QByteArray ModeName(int mode);
QByteArray BandwidthName(int bandwidth);

// rigctld's mode for a receiver mode: DSB goes as AM, FSK as RTTY.
QByteArray RigctldMode(int mode);
int PassbandHz(int bandwidth);
// "F <Hz>\nM <mode> <passband>\n".
QByteArray RigctldCommands(const TrcvTuning &tuning);

// The printed line, without its newline: time, sender, dwData, the data with
// bytes outside printable ASCII, backslash and quote as \xNN (the terminating zero left out), and
// the decoded tuning or "not a tuning frame".
QString DescribeRecord(const QDateTime &time, quint64 sender, quint32 dwData, QByteArrayView data);
