// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1252 text, as schedule files are written: bytes 0x80-0x9F are the
// code page's own letters and signs, every other byte is its Latin-1
// character. The five bytes the code page leaves undefined become U+FFFD.
#include <QByteArrayView>
#include <QString>

namespace windows1252 {

QString toUnicode(QByteArrayView bytes);

} // namespace windows1252
