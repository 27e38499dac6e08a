// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleSearch.h"

#include "schedule/EiBiCodes.h"
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>

namespace eibi {

namespace {

// Stands between neighbouring names and codes in the index, so a match cannot run from the end of
// one into the start of the next, and a code wrapped in it matches only as a whole.
constexpr char kCut = '\x01';

// Digits count as letters, and so does every byte from 0x80 up: each byte of a non-ASCII UTF-8
// character has that bit set, so such a character never reads as a word boundary. The cast
// matters, as isalnum is undefined for a negative char.
bool IsLetter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
}

bool HoldsWholeWord(QByteArrayView text, QByteArrayView word)
{
    // The search resumes one byte after a failed hit, not after the word, so overlapping hits are
    // tried as well.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const bool before = at > 0 && IsLetter(text[at - 1]);
        const bool after = at + word.size() < text.size() && IsLetter(text[at + word.size()]);
        if (!before && !after)
            return true;
    }
    return false;
}

// "9410" or "7350.5" as a range of Hz.
std::optional<TQuery::TRange> Kilohertz(const QString &text)
{
    const std::optional<int32_t> hertz = ReadKilohertz(text.toLatin1());
    if (!hertz)
        return std::nullopt;
    // A whole number covers its full kilohertz: "9410" gives 9410000 to 9410999 Hz, while "7350.5"
    // gives 7350500 alone.
    return TQuery::TRange{*hertz, text.contains(u'.') ? *hertz : *hertz + 999};
}

// Each code is followed by a cut but none goes before the first; the caller must have written that
// one.
void AppendCodes(QByteArray &codes, QByteArrayView field)
{
    for (const QByteArrayView code : SplitCodes(field)) {
        for (const char c : code)
            codes.append(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c); // as QByteArray::toUpper
        codes.append(kCut);
    }
}

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// ASCII folds to its lower case and is left so by decomposing.
void AppendLower(QByteArray &out, QByteArrayView ascii)
{
    for (const char c : ascii)
        out.append(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
}

} // namespace

// The index and the query both fold through here, so accents and case drop out on both sides:
// "São" decomposes to S, a, a combining tilde and o, and ends as "sao". The result is UTF-8, so
// its size counts bytes.
QByteArray Folded(QStringView text)
{
    // Decomposing and folding leave ASCII as it is but for its capitals.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1().toLower();
    QString bare;
    bare.reserve(text.size());
    for (const QChar c : text.toString().normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            bare.append(c);
    return bare.toCaseFolded().toUtf8();
}

TQuery ReadQuery(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
    static const QRegularExpression range(QStringLiteral("^(\\d+(?:\\.\\d+)?)-(\\d+(?:\\.\\d+)?)$"));
    TQuery query;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (number.match(word).hasMatch()) {
            // A number that cannot be read still adds a range, an empty one, so the query finds
            // nothing instead of ignoring the word.
            if (const auto khz = Kilohertz(word))
                query.Ranges.push_back(*khz);
            else
                query.Ranges.push_back({1, 0}); // beyond any frequency: holds nothing
            continue;
        }
        if (const QRegularExpressionMatch match = range.match(word); match.hasMatch()) {
            const auto from = Kilohertz(match.captured(1));
            const auto to = Kilohertz(match.captured(2));
            // The ends may come in either order: "9500-9400" and "9400-9500" both give 9400000 to
            // 9500999 Hz.
            if (from && to)
                query.Ranges.push_back({std::min(from->From, to->From), std::max(from->To, to->To)});
            else
                query.Ranges.push_back({1, 0});
            continue;
        }
        // Words and Codes grow together, since Holds pairs them by position.
        query.Words.push_back(Folded(word));
        query.Codes.push_back(kCut + word.toUpper().toUtf8() + kCut);
    }
    return query;
}

TSearchIndex::TSearchIndex(const TSchedule &schedule)
{
    // The country, station, language and target stand side by side in a
    // line: the same bytes from the country to the target are the same
    // four fields, whose names are folded once.
    static_assert(int(TField::Station) == int(TField::Country) + 1 && int(TField::Language) == int(TField::Station) + 1
                  && int(TField::Target) == int(TField::Language) + 1);
    const auto span = [&schedule](const TBroadcast &b) {
        const qsizetype from = b.Cuts[size_t(TField::Country)];
        const qsizetype to = b.Cuts[size_t(TField::Target) + 1] - 1;
        return from >= to ? QByteArrayView() : QByteArrayView(schedule.Text).sliced(b.Line + from, to - from);
    };
    const size_t count = schedule.Broadcasts.size();
    m_entryOf.reserve(count);
    QHash<QByteArrayView, uint32_t> entries;
    entries.reserve(qsizetype(count / 4));
    // A file lists a station's broadcasts on a frequency one after another:
    // the line before is looked at first.
    QByteArrayView previous;
    uint32_t entry = 0;
    for (const TBroadcast &b : schedule.Broadcasts) {
        const QByteArrayView key = span(b);
        if (key != previous) {
            auto found = entries.constFind(key);
            if (found == entries.cend()) {
                // The new entry's number is the size of m_nameAt before AddEntry appends to it, so
                // the insertion has to come first.
                found = entries.insert(key, uint32_t(m_nameAt.size()));
                AddEntry(schedule, b);
            }
            entry = *found;
            previous = key;
        }
        m_entryOf.push_back(entry);
    }
    // One closing offset past the last entry lets Names and Codes take an entry's end from the
    // next one's start.
    m_nameAt.push_back(uint32_t(m_names.size()));
    m_codeAt.push_back(uint32_t(m_codes.size()));
}

// Folding goes character by character and leaves kCut as it is, so the
// names are folded one by one and joined.
void TSearchIndex::AddEntry(const TSchedule &schedule, const TBroadcast &b)
{
    // The starts are noted before anything is appended; the entry then runs to wherever the next
    // one begins.
    m_nameAt.push_back(uint32_t(m_names.size()));
    m_codeAt.push_back(uint32_t(m_codes.size()));
    m_names.append(kCut);
    if (const QByteArrayView station = schedule.Field(b, TField::Station); IsAscii(station))
        AppendLower(m_names, station.trimmed()); // the same in Windows-1252 and UTF-8
    else
        m_names.append(Folded(schedule.FieldText(b, TField::Station)));
    for (const QByteArrayView code : SplitCodes(schedule.Field(b, TField::Language)))
        m_names.append(kCut).append(Folded(LanguageName(code)));
    m_names.append(kCut).append(Folded(CountryName(schedule.Field(b, TField::Country))));
    m_names.append(kCut).append(Folded(TargetName(schedule.Field(b, TField::Target))));
    m_names.append(kCut);
    m_codes.append(kCut);
    AppendCodes(m_codes, schedule.Field(b, TField::Language));
    AppendCodes(m_codes, schedule.Field(b, TField::Country));
    AppendCodes(m_codes, schedule.Field(b, TField::Target));
}

QByteArrayView TSearchIndex::Names(uint32_t entry) const
{
    return QByteArrayView(m_names).sliced(m_nameAt[entry], m_nameAt[entry + 1] - m_nameAt[entry]);
}

QByteArrayView TSearchIndex::Codes(uint32_t entry) const
{
    return QByteArrayView(m_codes).sliced(m_codeAt[entry], m_codeAt[entry + 1] - m_codeAt[entry]);
}

// Every range and every word must hold, so two different frequencies in one query match nothing.
// The schedule must be the one the index was built from, as the broadcast number looks up both.
bool TSearchIndex::Holds(const TSchedule &schedule, size_t broadcast, const TQuery &query) const
{
    // A broadcast the index does not cover shows only while there is nothing to search for.
    if (broadcast >= m_entryOf.size())
        return query.IsEmpty();
    const int32_t hertz = schedule.Broadcasts[broadcast].Hertz;
    for (const TQuery::TRange &range : query.Ranges)
        if (hertz < range.From || hertz > range.To)
            return false;
    const QByteArrayView names = Names(m_entryOf[broadcast]);
    const QByteArrayView codes = Codes(m_entryOf[broadcast]);
    for (size_t i = 0; i < query.Words.size(); ++i) {
        const QByteArray &word = query.Words[i];
        // An exact code is enough on its own: "e" finds the code E but not a longer code that
        // starts with E.
        if (codes.contains(query.Codes[i]))
            continue;
        // Words of one or two bytes must stand alone, or they would turn up inside a great many
        // names; longer ones may match anywhere, as "chin" does in "china".
        if (word.size() <= 2 ? !HoldsWholeWord(names, word) : !names.contains(word))
            return false;
    }
    return true;
}

} // namespace eibi
