// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory lists as gqrx's bookmarks.csv: UTF-8 text, one
// entry a line, fields separated by ";" and padded with blanks. A table of
// tags comes first ("# Tag name ; color", then "tag ; #rrggbb" lines), then
// the entries under "# Frequency ; Name ; Modulation ; Bandwidth ; Tags":
// frequency in Hz, name, modulation, bandwidth in Hz, tags separated by ",".
//
// Reading: lines starting with "#", blank lines and the tag lines are passed
// over. AM and AM-Sync become DSB, LSB and USB stay, CW-U, CW-L (and CW)
// become CW; another modulation (FM, raw I/Q) cannot be received, and its
// line is told as a bad row. The bandwidth becomes the nearest filter. A tag
// "FSK" or "FAX" makes the mode FSK or FAX; the other tags ("Untagged" aside)
// go with the record, for memory-scan groups made of them. A name with ";" in it (more than
// five fields) keeps its middle fields joined by ";".
//
// Writing: DSB as AM, CW as CW-U, FSK and FAX as USB tagged "FSK" or "FAX"
// (so they read back as they were), the filter's width in Hz; a ";" in a name
// becomes ",".
#include "schedule/MemoryRecord.h"

TMemoryFileRead ReadBookmarks(QByteArrayView bytes);
QByteArray WriteBookmarks(const QList<TMemoryRecord> &records);
