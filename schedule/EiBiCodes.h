// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The codes of EiBi's lists in words: languages ("E" English, "M"
// Mandarin, "-CW" Morse), countries by their ITU code ("CHN" China, "G" the
// United Kingdom) and the target areas ("SEA" South-East Asia, "NAm" North
// America; a target may be a country code too). An unknown code gives an
// empty name.
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace eibi {

// The codes of a field written as a list ("A,F"), each trimmed, no empty one.
std::vector<QByteArrayView> SplitCodes(QByteArrayView field);

QString LanguageName(QByteArrayView code);
QString CountryName(QByteArrayView code);
QString TargetName(QByteArrayView code);

} // namespace eibi
