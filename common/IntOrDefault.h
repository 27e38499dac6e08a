// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a signed 32-bit integer from text: optional leading spaces, an optional
// sign, then decimal digits or a hex number introduced by "$", "x", "X", "0x" or
// "0X". Nothing may follow the number. Anything else, or a value outside the
// signed 32-bit range, gives the default.
#include <QByteArrayView>
#include <cstdint>

int32_t IntOrDefault(QByteArrayView text, int32_t defaultValue);
