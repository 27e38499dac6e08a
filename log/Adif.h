// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log as an ADIF 3.1 ADI file (.adi): a header line of text, the fields
// ADIF_VER, PROGRAMID, PROGRAMVERSION, CREATED_TIMESTAMP, <EOH>, then one
// record a line, each field "<NAME:length>data", ending "<EOR>" (the fields
// in log/LogFields.h; an empty field is left out). Data is UTF-8 and a
// length counts its bytes: for ASCII data, as every ADI reader counts; for
// other text (Japanese remarks), as the readers that take UTF-8 count.
//
// On read: field names in any letter case, a type indicator after the length
// ("<NAME:5:S>"), text before the header's end and between fields are
// passed over; a file that starts with "<" has no header. A record without a
// readable date, time or frequency is skipped and counted.
#include "log/LogEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace adif {

inline const QString kAdifVersion = QStringLiteral("3.1.4");

QByteArray Write(const QList<TLogEntry> &entries, const QDateTime &createdUtc);

struct TRead {
    QList<TLogEntry> Entries;
    int Skipped = 0;
    QStringList Problems; // "record n: reason", for the skipped ones
};
TRead Read(QByteArrayView bytes);

} // namespace adif
