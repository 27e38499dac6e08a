// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The step list of a running scan: the stored settings it tunes to, in order.
// A band scan's steps are an arithmetic run and are computed when asked for,
// so the widest range (333 334 steps) costs a few bytes; a memory scan keeps
// the settings of its checked entries.
#include "common/LineList.h"
#include <QByteArray>
#include <QList>
#include <cstdint>

class TScanSteps {
public:
    TScanSteps() = default;
    // The steps of a scan range's value, start to stop inclusive; steps whose
    // frequency does not fit the 8-digit field are left out.
    static TScanSteps Band(QByteArrayView rangeValue);
    // The settings of the checked entries of group.
    static TScanSteps Memory(const LineList &entries, int group);

    int Count() const;
    bool IsEmpty() const { return Count() == 0; }
    // The stored setting of step index, 0 <= index < Count().
    QByteArray At(int index) const;

private:
    // Band: frequency of step i is m_first + i * m_step.
    int64_t m_first = 0;
    int64_t m_step = 0;
    int m_bandCount = 0;
    QByteArray m_codes;
    QList<QByteArray> m_settings; // memory scan
};
