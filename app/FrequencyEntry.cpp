// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrequencyEntry.h"

#include "core/FrequencyDisplay.h"
#include <algorithm>

void TFrequencyEntry::Begin(int32_t frequency, int position)
{
    m_active = true;
    m_shown = freqdisplay::CellTexts(frequency);
    SetPosition(position);
}

void TFrequencyEntry::SetPosition(int position)
{
    // kCells itself is allowed: it is the place past the last cell, where Type() takes nothing.
    m_position = std::clamp(position, 0, kCells);
}

void TFrequencyEntry::Type(char digit)
{
    if (!m_active || m_position >= kCells || digit < '0' || digit > '9')
        return;
    m_shown[m_position++] = digit;
}

int32_t TFrequencyEntry::Value() const
{
    int32_t value = 0;
    // Cells that hold no digit count as 0, and the final step adds the digit the cells leave out:
    // cells reading "707400" after blanks give 7074000.
    for (char c : m_shown)
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    return value * 10;
}
