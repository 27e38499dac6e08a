// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Searching a whole schedule as a listener types: words separated by spaces,
// each of which a broadcast must hold. A number is a frequency in kHz
// ("9410" holds 9410 to 9410.999 kHz, "7350.5" that one), two joined by "-"
// a range ("9400-9500"). Any other word is looked for, accents and case
// ignored, in the station's name, and in the names of its language, country
// and target area ("english", "china", "radio clube" finds "Rádio Clube"),
// or is one of those codes exactly ("E", "CHN", "SEA"). A word of one or two
// letters that is no code must be a whole word of the names ("r" does not
// find every "Radio").
//
// The index folds each broadcast's words once, when the schedule is read, so
// a keystroke only compares bytes.
#include "schedule/EiBiSchedule.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace eibi {

// The text without accents, in the case folding of Unicode, as UTF-8.
QByteArray Folded(QStringView text);

struct TQuery {
    struct TRange {
        int32_t From = 0; // Hz, both ends held
        int32_t To = 0;
    };
    std::vector<TRange> Ranges;
    std::vector<QByteArray> Words; // folded
    std::vector<QByteArray> Codes; // each word as a code: "\x01" + capitals + "\x01"
    bool IsEmpty() const { return Ranges.empty() && Words.empty(); }
};
TQuery ReadQuery(const QString &text);

class TSearchIndex {
public:
    TSearchIndex() = default;
    explicit TSearchIndex(const TSchedule &schedule);
    // Whether the broadcast (by its index in the schedule) holds the query.
    bool Holds(const TSchedule &schedule, size_t broadcast, const TQuery &query) const;

private:
    void AddEntry(const TSchedule &schedule, const TBroadcast &broadcast);
    QByteArrayView Names(uint32_t entry) const;
    QByteArrayView Codes(uint32_t entry) const;

    // An entry per distinct country, station, language and target (a station
    // has many broadcasts with the same ones): "\x01" + the folded names +
    // "\x01" and "\x01" + the codes in capitals, each followed by "\x01".
    QByteArray m_names;
    QByteArray m_codes;
    std::vector<uint32_t> m_nameAt; // one more than entries
    std::vector<uint32_t> m_codeAt;
    std::vector<uint32_t> m_entryOf; // per broadcast
};

} // namespace eibi
