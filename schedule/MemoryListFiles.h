// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory list to and from a file: the formats the memory editor offers,
// an import that appends through the lists' owner (the core), and an export
// saved atomically. Both return the text to tell the user.
#include "core/PanelLists.h"
#include "schedule/MemoryImport.h"

#include <QString>
#include <QStringList>

// The first two are the file dialog's; the others are known by their text.
enum class TMemoryFileFormat { Csv, Bookmarks, Chirp, GqrxComma };

// The file dialog filters, one per format in the order of TMemoryFileFormat.
QStringList MemoryFileFilters();
// The file name a save dialog proposes for format.
QString MemoryFileProposedName(TMemoryFileFormat format);

// The format a file's text shows: bookmarks.csv by its "# Tag name" or
// "# Frequency ;" heading line, gqrx's older comma-separated bookmarks by a
// first line "Hz,modulation,name" or a comma-separated "# Frequency" heading
// (GqrxCsv.h), CHIRP's CSV by its header row with "Location" and "Mode"
// (ChirpCsv.h), CSV by its header row (MemoryCsv.h); else chosen.
TMemoryFileFormat FormatOfText(QByteArrayView bytes, TMemoryFileFormat chosen);

// An import worked out away from the GUI thread: the file read in the format
// its text shows (else in the format chosen), the plan made against a copy of
// the memory list, and the message to tell (MemoryImport.h). A message with
// more rows than kShownImportRows shows the first of them; the whole message
// is then written to reportPath, which the message names.
struct TPreparedImport {
    LineList Memories; // the memory list the plan was made against
    TMemoryFileRead Rows;
    TImportPlan Plan;
    QString Message; // or the path and the reason the file could not be read
    QString ReportPath;
    bool Read = false;
};

// Safe on any thread: it reads the file and its own copies only.
TPreparedImport PrepareMemoryImport(const LineList &memories, const QString &path, TMemoryFileFormat format,
                                    const QString &reportPath);
// On the lists' thread: appends the prepared memories in one insertion; when the memory list changed meanwhile, it is planned again against
// the list as it is. Returns the message (nothing changes for a file that
// could not be read).
// used, when given, receives the plan the memories were appended by.
QString FinishMemoryImport(TPanelLists &lists, const TPreparedImport &prepared, TImportPlan *used = nullptr);
// The memory-scan groups a file's tags make (gqrx bookmarks): one group a
// tag, numbered after the highest group, named after the tag, with a
// checked entry for each memory the import took with that tag; the groups
// made, as "number:name". Nothing when the plan holds no tags.
QStringList MakeTagGroups(TPanelLists &lists, const TImportPlan &plan);
// Whether the plan's memories carry tags to make groups of.
bool HasTags(const TImportPlan &plan);
// Both at once.
QString ImportMemoryFile(TPanelLists &lists, const QString &path, TMemoryFileFormat format,
                         const QString &reportPath = {});

// Writes the memories that hold a setting to path. Returns an empty text when
// all were written; else the path and the reason the file could not be
// written, or the memories left out.
QString ExportMemoryFile(const LineList &memories, const QString &path, TMemoryFileFormat format);
