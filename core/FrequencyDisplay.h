// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the seven frequency cells, DSP7 (10 MHz) on the left to DSP1
// (10 Hz) on the right. The cells show the first seven characters of the
// frequency formatted with "%8d"; the eighth, the 1 Hz digit, is not shown, so
// a small frequency has blank leading cells and 0 Hz shows seven blanks.
//
// A value that "%8d" cannot fit into eight characters (100 000 000 Hz and more,
// or below -9 999 999 Hz) would show a misleading prefix of its digits; such a
// value shows a dash in every cell instead. A negative value that fits shows its
// minus sign just before its digits, as "%8d" puts it.
#include <QByteArray>
#include <cstdint>

namespace freqdisplay {

inline constexpr int kCellCount = 7;
inline constexpr char kOverflowChar = '-';

// Seven characters, index 0 for DSP7 ... index 6 for DSP1.
QByteArray CellTexts(int32_t frequency);

} // namespace freqdisplay
