// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log as CSV: UTF-8 (a byte-order mark is read and not written), RFC
// 4180 fields (common/Csv.h), CR LF after each row. The header row names the
// columns with the ADIF field names of log/LogFields.h, in that order; one
// entry a row, each column as the ADIF field holds it. On read the header
// places the columns (any order, letter case aside, others passed over); a
// blank row is passed over, a row whose date, time or frequency does not
// read is skipped and counted.
#include "log/LogEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

namespace logcsv {

QByteArray Write(const QList<TLogEntry> &entries);

struct TRead {
    QList<TLogEntry> Entries;
    int Skipped = 0;
    QStringList Problems; // "line n: reason"
    bool NoHeader = false; // the first row names no QSO_DATE column
};
TRead Read(QByteArrayView bytes);

} // namespace logcsv
