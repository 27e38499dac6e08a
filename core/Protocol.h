// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's wire forms and their conversions, as pure functions on the
// panel's tuning (dial frequency and the two selector indices).
//
// TTuningFrame, 9 characters: the seven digits of F / 10, least significant
// first, then the bandwidth code and the mode code. F is the dial frequency D
// shifted by the mode: D - 1500 in LSB, D + 1500 in USB, D otherwise.
// TChannelSetting, 10 characters: D as "%.8d", bandwidth code, mode code.
//
// Forms that cannot be written faithfully are not produced: a frame frequency
// outside 0 .. 99 999 999 Hz, a dial frequency outside 0 .. 99 999 999 Hz for a
// setting, or a selector with nothing selected gives nullopt, and the caller
// sends or stores nothing. A status line with fewer than nine characters
// before its CR, or with anything but a decimal digit in its first nine, is
// no status line: it is ignored and leaves the panel as it was.
#include "common/PanelTuning.h"
#include "common/Receiver.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

// A selector index kept in -1 .. count-1: -1 is nothing selected, below -1
// gives -1, past the last item gives the last item.
int ClampSelectorIndex(int value, int count);

// The seven frame digits of frame frequency F; nullopt when they cannot hold it.
std::optional<QByteArray> EncodeFrameFrequency(int32_t frameFrequency);

std::optional<QByteArray> MakeFrame(const PanelTuning &tuning);

// Whether a received line (its CR may still be at the end) is a whole status
// line: nine decimal digits; characters after the ninth are not looked at.
bool IsStatusLine(QByteArrayView line);

// Decodes a status line (its CR may still be at the end) into tuning. Returns
// false, tuning unchanged, when the line is no status line.
bool ApplyFrame(QByteArrayView line, PanelTuning &tuning);

std::optional<QByteArray> MakeSetting(const PanelTuning &tuning);

// Loads a stored setting into tuning; missing characters read as 0.
void ApplySetting(QByteArrayView setting, PanelTuning &tuning);

// The frame of a stored setting. A setting shorter than 10 characters gives
// "000000000"; a frequency the frame cannot hold gives nullopt.
std::optional<QByteArray> SettingToFrame(QByteArrayView setting);
