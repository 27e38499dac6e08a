#pragma once
// Conversion between cp932 (Shift-JIS) bytes and QString, through glibc iconv.
// Texts live as cp932 bytes; only shown or typed text becomes a QString.
#include <QByteArray>
#include <QString>
#include <optional>

namespace cp932 {

// Decodes cp932 bytes. Bytes that are not valid cp932 become U+FFFD.
QString toUnicode(QByteArrayView bytes);

// Encodes text as cp932; nullopt when a character has no cp932 form.
std::optional<QByteArray> fromUnicode(const QString &text);

// The first character of text that cp932 cannot hold (a surrogate pair stays
// whole), or an empty string when every character fits.
QString firstUnencodable(const QString &text);

// Case-insensitive equality of two cp932 texts (full-width Latin letters fold
// too). Pure ASCII is compared without conversion.
bool equalsIgnoreCase(QByteArrayView a, QByteArrayView b);

} // namespace cp932
