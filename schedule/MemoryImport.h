// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an import makes of the records read from a file, before the memory
// list changes: the memory lines to append, in the file's order, and every
// row that is not taken as it stands, for one message to the user.
//
// A name is made storable: line breaks become blanks, "=" becomes the
// full-width "＝", a character cp932 cannot hold becomes "?"; such a memory
// is taken under its new name and told. A blank name gets the next number,
// as MW gives a blank label. A frequency outside the receiver's range
// (10 kHz - 30 MHz) is not taken; nor is a name that is already in the list
// or earlier in the file (letter case ignored, as the list finds names).
// Each row of the file ends up in exactly one place: taken, out of range,
// duplicate or bad.
#include "schedule/MemoryRecord.h"

#include <functional>

struct TNameChange {
    int Line = 0;
    QString From;
    QString To;
};

struct TSkippedRow {
    int Line = 0;
    QString Name;
    int64_t Frequency = 0;
};

struct TImportPlan {
    QList<QByteArray> Lines; // label=setting lines to append
    QList<QStringList> Tags; // the file's tags of each of those lines (gqrx bookmarks)
    QList<TNameChange> Renamed;
    QList<TSkippedRow> OutOfRange;
    QList<TSkippedRow> Duplicates;
    QList<TBadRow> Bad;
};

TImportPlan PlanMemoryImport(const LineList &memories, const TMemoryFileRead &read);

// The one message after an import: how many memories were taken, then each
// kind of row not taken as it stands, row by row.
QString ImportMessage(const TImportPlan &plan);

// The rows an import's message shows at most; a file with more refused rows
// than a box can show writes them all to a report file instead.
inline constexpr qsizetype kShownImportRows = 300;

// The message with at most shownRows rows; when rows are left out it says how
// many, then what writeFullReport returns (it writes the whole message to a
// file and names it, or says why it could not).
QString ImportSummary(const TImportPlan &plan, qsizetype shownRows, const std::function<QString()> &writeFullReport);
