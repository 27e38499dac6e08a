// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frequency typed over the digit cells. The entry starts from the shown
// digits; each typed digit replaces the one at the entry's position, which
// then moves one cell to the right. The value reads the seven cells as the
// digits from 10 MHz down to 10 Hz (blanks as 0) with 0 in the hidden 1 Hz
// digit. Positions count from the left: 0 is the 10 MHz cell DSP7, 6 the
// 10 Hz cell DSP1, 7 past the last cell.
#include <QByteArray>
#include <cstdint>
#include <optional>

class TFrequencyEntry {
public:
    static constexpr int kCells = 7;

    void Begin(int32_t frequency, int position);
    void Cancel() { m_active = false; }
    bool Active() const { return m_active; }
    // A digit '0' ... '9' at the position; past the last cell it is ignored.
    void Type(char digit);
    void SetPosition(int position);
    int Position() const { return m_position; }
    // The seven characters the cells show while typing.
    const QByteArray &Shown() const { return m_shown; }
    int32_t Value() const;

private:
    bool m_active = false;
    int m_position = 0;
    QByteArray m_shown;
};
