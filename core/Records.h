// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line forms of the four list files and their readers.
//
// TChannelSetting (10 characters): frequency in Hz as "%.8d", bandwidth code,
// mode code. TMemoryEntry: label "=" setting. TScanRange: name "=" start
// setting (10) and stop frequency (8). TMemoryScanEntry: name "=" setting (10),
// group "%.3d", check flag "1"/"0". TGroupRow: group "%.3d" ":" group name.
//
// Readers cut fields by position (counted from 1) and convert them with
// IntOrDefault; a missing or malformed field gives the reader's default, and
// no line is ever rejected. Writers produce only values that keep the widths:
// a frequency outside 0 .. 99 999 999 Hz, a code outside 0 .. 9, a group outside
// 0 .. 999, a setting that is not 10 characters, or a name that contains "="
// or a line break gives nullopt, and the caller stores nothing.
#include "common/LineList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <optional>

inline constexpr int32_t MaxStoredFrequency = 99'999'999;
inline constexpr int MaxGroupNumber = 999;

// Characters position .. position+width-1 of text (position counts from 1);
// characters past the end are simply missing.
QByteArrayView ValueField(QByteArrayView text, qsizetype position, qsizetype width = 1);

bool FitsFrequencyField(int64_t hertz);
// A name the first "=" of its line would not cut short, on one line.
bool IsStorableName(QByteArrayView name);

// --- Writing ---------------------------------------------------------------

std::optional<QByteArray> WriteChannelSetting(int64_t frequency, int bandwidth, int mode);
std::optional<QByteArray> WriteMemoryEntry(QByteArrayView name, QByteArrayView setting);
std::optional<QByteArray> WriteScanRange(QByteArrayView name, int64_t start, int bandwidth, int mode, int64_t stop);
std::optional<QByteArray> WriteMemoryScanEntry(QByteArrayView name, QByteArrayView setting, int group, bool checked);
std::optional<QByteArray> WriteGroupRow(int group, QByteArrayView groupName);

// --- Reading for the editors -----------------------------------------------

// A stored setting as the editors show it: the frequency characters as they
// stand, the codes converted with default 0 (not yet clamped to a group).
struct TChannelSetting {
    QByteArray FrequencyText;
    int Bandwidth = 0;
    int Mode = 0;
};
TChannelSetting ReadChannelSetting(QByteArrayView value);

struct TScanRange {
    TChannelSetting Start;
    QByteArray StopText;
};
TScanRange ReadScanRange(QByteArrayView value);

struct TMemoryScanEntry {
    TChannelSetting Setting;
    int Group = 0;
    bool Checked = false;
};
TMemoryScanEntry ReadMemoryScanEntry(QByteArrayView value);

struct TGroupRow {
    int Number = 0;
    QByteArray Name; // characters 5 on
};
TGroupRow ReadGroupRow(QByteArrayView row);

// --- Reading for the scans ---------------------------------------------------

int MemoryScanGroup(QByteArrayView value);   // positions 11-13, default 0
bool MemoryScanChecked(QByteArrayView value); // position 14 converts to 1
int GroupRowNumber(QByteArrayView row);      // positions 1-3, default 0

// The band scan's view of a range: start and stop default to 100000, the
// bandwidth code that decides the step to 2.
struct TBandScanRange {
    int32_t Start = 100'000;
    int32_t Stop = 100'000;
    int32_t Step = 3'000;
    QByteArray Codes; // value positions 9 and 10, as they stand
};
int32_t ScanStepForBandwidth(int bandwidthCode);
TBandScanRange ReadBandScanRange(QByteArrayView value);

// The settings (value positions 1-10) of the checked entries of group, in order.
QList<QByteArray> MemoryScanSteps(const LineList &entries, int group);
