// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory lists as CSV: UTF-8 (a byte-order mark is read and not written),
// RFC 4180 fields (a field with a comma, a quote, a line break or a space at
// either end is quoted, quotes doubled), CR LF after every row on write; CR
// LF, LF or CR on read. The header row is "Name,Frequency,Mode,Bandwidth";
// then one memory a row: its name, its frequency in Hz, its mode and its
// bandwidth by their captions ("LSB", "6KHz"). On read, a first row with a
// field "Name" or "Frequency" is a header whose column names (any order,
// letter case ignored, other columns passed over) place the columns; without
// one the columns stand in that order.
// The editors' bandwidth captions ("0.3" ... "AUX") are read too. A blank
// row is skipped; a row that cannot be read is told with its reason.
#include "common/Csv.h"
#include "schedule/MemoryRecord.h"

// A row that names the name or the frequency column is a header (a memory's
// frequency is a number).
bool IsMemoryCsvHeader(const QStringList &fields);

TMemoryFileRead ReadMemoryCsv(QByteArrayView bytes);
QByteArray WriteMemoryCsv(const QList<TMemoryRecord> &records);
