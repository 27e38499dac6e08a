// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between cp932 (Shift-JIS) bytes and QString, through glibc iconv.
// Texts live as cp932 bytes; only shown or typed text becomes a QString.
#include <QByteArray>
#include <QString>
#include <optional>

namespace cp932 {

// Decodes cp932 bytes. Bytes that are not valid cp932 become U+FFFD.
QString toUnicode(QByteArrayView bytes);

// Encodes text as cp932; nullopt when a character has no cp932 form. A few
// characters that cp932 writes under a neighbouring code are taken in that
// form, as Japanese input methods on Linux type them: U+301C WAVE DASH as
// 0x8160 (which reads back as U+FF5E), U+2016, U+2212, U+00A2, U+00A3, U+00AC,
// and U+00A5 and U+203E as "\" and "~".
std::optional<QByteArray> fromUnicode(const QString &text);

// The first character of text that cp932 cannot hold (a surrogate pair stays
// whole), or an empty string when every character fits.
QString firstUnencodable(const QString &text);

// Case-insensitive equality of two cp932 texts (full-width Latin letters fold
// too). Pure ASCII is compared without conversion.
bool equalsIgnoreCase(QByteArrayView a, QByteArrayView b);

} // namespace cp932
