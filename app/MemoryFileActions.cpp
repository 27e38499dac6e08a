// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MemoryFileActions.h"

#include "common/ProgramFolder.h"
#include "schedule/MemoryListFiles.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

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
    // The file is read and planned on a worker; the memories are appended
    // on the lists' thread, once, when the editor is still there.
    actions.Import = [&lists](const QString &path, int filter, QObject *context, TMemoryFileActions::TImportDone done) {
        auto *watcher = new QFutureWatcher<TPreparedImport>(context);
        QObject::connect(watcher, &QFutureWatcherBase::finished, context, [&lists, watcher, done = std::move(done)] {
            watcher->deleteLater();
            done(FinishMemoryImport(lists, watcher->result()));
        });
        watcher->setFuture(QtConcurrent::run(PrepareMemoryImport, lists.Memories(), path, FormatOf(filter),
                                             WritePath(QStringLiteral("memory-import-report.txt"))));
    };
    actions.Export = [&lists](const QString &path, int filter) {
        return ExportMemoryFile(lists.Memories(), path, FormatOf(filter));
    };
    return actions;
}
