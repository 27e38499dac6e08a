// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MemoryFileActions.h"

#include "schedule/MemoryListFiles.h"

namespace {

TMemoryFileFormat FormatOf(int filter)
{
    return filter == int(TMemoryFileFormat::Bookmarks) ? TMemoryFileFormat::Bookmarks : TMemoryFileFormat::Csv;
}

} // namespace

TMemoryFileActions MemoryFileActions(TPanelLists &lists)
{
    TMemoryFileActions actions;
    actions.Filters = MemoryFileFilters();
    actions.ProposedName = [](int filter) { return MemoryFileProposedName(FormatOf(filter)); };
    actions.Import = [&lists](const QString &path, int filter) {
        return ImportMemoryFile(lists, path, FormatOf(filter));
    };
    actions.Export = [&lists](const QString &path, int filter) {
        return ExportMemoryFile(lists.Memories(), path, FormatOf(filter));
    };
    return actions;
}
