// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A schedule's text as a label of the panel's lists: Shift-JIS (cp932) bytes
// on one line, without "=". A letter cp932 cannot hold loses its accents
// ("é" becomes "e"); what is left that cp932 cannot hold becomes "?"; "="
// becomes "-", line breaks and other control characters a space.
#include <QByteArray>
#include <QString>

QByteArray ShiftJisLabel(const QString &text);
