// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A memory as the memory-list files (CSV, bookmarks) carry it: a name as
// Unicode text, the dial frequency in Hz and the receiver's mode and bandwidth
// codes (common/Receiver.h). The readers give records with the line each
// started on, and the rows they could not read with the reason; the names and
// ranges are checked only when the records become memories (MemoryImport.h).
#include "common/LineList.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct TMemoryRecord {
    QString Name;
    int64_t Frequency = 0;
    int Mode = 0;
    int Bandwidth = 0;

    bool operator==(const TMemoryRecord &) const = default;
};

struct TReadRecord {
    int Line = 0; // counted from 1
    TMemoryRecord Record;
};

struct TBadRow {
    int Line = 0;
    QString Reason;
};

struct TMemoryFileRead {
    QList<TReadRecord> Records;
    QList<TBadRow> Bad;
    QHash<int, QStringList> Tags; // by line: a gqrx bookmark's tags, "Untagged" left out
};

// The mode code of a caption ("LSB" ... "FAX", letter case ignored).
std::optional<int> ModeOfCaption(QStringView caption);
// The bandwidth code of a caption, the main window's ("300Hz" ... "12KHz") or
// the editors' ("0.3" ... "AUX"), letter case ignored.
std::optional<int> BandwidthOfCaption(QStringView caption);

// A text with its byte-order mark, if any, taken off, decoded from UTF-8; a
// text without one that is no valid UTF-8 from Shift-JIS (cp932), as
// Japanese spreadsheets save CSV.
QString DecodeTextFile(QByteArrayView bytes);

// The record of a memory line; none when its value is no full setting (a
// blank memory, or a frequency that is not eight digits).
std::optional<TMemoryRecord> RecordOfMemory(QByteArrayView line);
// The records of the memories that hold a setting, in order; the names of
// those that do not go to skipped.
QList<TMemoryRecord> RecordsOfMemories(const LineList &memories, QStringList *skipped = nullptr);

// The name as cp932 with every character cp932 cannot hold made "?".
QByteArray ShiftJisSafe(const QString &name);
