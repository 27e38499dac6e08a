// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FrequencyDisplay.h"

#include <cstdio>

namespace freqdisplay {

// Cuts the last of eight formatted characters: 7100000 becomes " 7100000" and shows " 710000".
QByteArray CellTexts(int32_t frequency)
{
    char text[16];
    // The return value is the full length, so 100000000 gives 9.
    const int length = std::snprintf(text, sizeof text, "%8d", int(frequency));
    if (length != 8)
        return QByteArray(kCellCount, kOverflowChar);
    return QByteArray(text, kCellCount);
}

} // namespace freqdisplay
