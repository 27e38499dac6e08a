// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// gqrx's older bookmarks, comma-separated as the remote-control scripts
// around gqrx keep them: "frequency in Hz,modulation,name" a line, without a
// heading ("79200000,FM,Voice"). A heading line "# Frequency, Name,
// Modulation, Bandwidth, Tags" (comma-separated) places the columns instead;
// without a bandwidth the width follows the mode. Modulations read as in
// bookmarks.csv (AM as DSB, LSB, USB, CW); others are told as bad rows.
#include "schedule/MemoryRecord.h"

// Whether the text's first line with text on it is such a line or heading.
bool IsGqrxCommaText(QByteArrayView bytes);
TMemoryFileRead ReadGqrxCommaBookmarks(QByteArrayView bytes);
