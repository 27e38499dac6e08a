// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory list to and from a file: the formats the memory editor offers,
// an import that appends through the lists' owner (the core), and an export
// saved atomically. Both return the text to tell the user.
#include "core/PanelLists.h"

#include <QString>
#include <QStringList>

enum class TMemoryFileFormat { Csv, Bookmarks };

// The file dialog filters, one per format in the order of TMemoryFileFormat.
QStringList MemoryFileFilters();
// The file name a save dialog proposes for format.
QString MemoryFileProposedName(TMemoryFileFormat format);

// The format a file's text shows: bookmarks.csv by its "# Tag name" or
// "# Frequency" heading line, CSV by its header row (MemoryCsv.h); else
// chosen.
TMemoryFileFormat FormatOfText(QByteArrayView bytes, TMemoryFileFormat chosen);

// Reads path in the format its text shows (else in format) and appends its
// memories to the memory list of lists, all in one insertion. Returns the import's message (MemoryImport.h), or the
// path and the reason when the file cannot be read (nothing changes then).
QString ImportMemoryFile(TPanelLists &lists, const QString &path, TMemoryFileFormat format);

// Writes the memories that hold a setting to path. Returns an empty text when
// all were written; else the path and the reason the file could not be
// written, or the memories left out.
QString ExportMemoryFile(const LineList &memories, const QString &path, TMemoryFileFormat format);
