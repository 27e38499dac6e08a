// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which entries of the log are shown: a text held by the station, language,
// target, country, report or remarks (letter case aside for Latin letters);
// a band (a frequency range, both ends in it); a range of UTC dates (both
// days in it). Each part left empty takes every entry. The filter becomes
// SQL with bound values only: the user's text never becomes SQL.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <utility>

struct TLogFilter {
    QString Text;
    std::optional<std::pair<int32_t, int32_t>> Band; // lowest and highest Hz
    QDate From; // invalid: no lower bound
    QDate To;   // invalid: no upper bound

    friend bool operator==(const TLogFilter &, const TLogFilter &) = default;
};

struct TSqlWhere {
    QString Clause; // empty, or " WHERE ..." with ? placeholders
    QVariantList Values;
};

TSqlWhere WhereOf(const TLogFilter &filter);
