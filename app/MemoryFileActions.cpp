// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MemoryFileActions.h"

#include "app/ConfirmBox.h"
#include "common/ProgramFolder.h"
#include "schedule/MemoryListFiles.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A filter index other than that of Bookmarks gives Csv, so an out-of-range index still yields a
// usable format.
TMemoryFileFormat FormatOf(int filter)
{
    return filter == int(TMemoryFileFormat::Bookmarks) ? TMemoryFileFormat::Bookmarks : TMemoryFileFormat::Csv;
}

} // namespace

// Import and Export capture the lists by reference, so the lists must outlive the returned
// actions.
TMemoryFileActions MemoryFileActions(TPanelLists &lists)
{
    TMemoryFileActions actions;
    actions.Filters = MemoryFileFilters();
    actions.ProposedName = [](int filter) { return MemoryFileProposedName(FormatOf(filter)); };
    // The file is read and planned on a worker; the memories are appended
    // on the lists' thread, once, when the editor is still there.
    actions.Import = [&lists](const QString &path, int filter, QObject *context, TMemoryFileActions::TImportDone done) {
        // The editor is both the watcher's parent and the connection's context: if it is destroyed
        // first, the finished handler does not run and nothing is appended.
        auto *watcher = new QFutureWatcher<TPreparedImport>(context);
        QObject::connect(watcher, &QFutureWatcherBase::finished, context, [&lists, watcher, context, done = std::move(done)] {
            // Deferred because this code runs inside the watcher's own signal and still reads its
            // result below.
            watcher->deleteLater();
            TImportPlan plan;
            // This fills the plan that HasTags and MakeTagGroups read, so it has to come first.
            QString message = FinishMemoryImport(lists, watcher->result(), &plan);
            // gqrx's tags as memory-scan groups, when the user wants them.
            if (HasTags(plan)
                && AskYesNo(qobject_cast<QWidget *>(context),
                            QCoreApplication::translate("MemoryFileActions",
                                                        "ブックマークのタグをメモリースキャンのグループにしますか?"))) {
                const QStringList groups = MakeTagGroups(lists, plan);
                message += u'\n' + QCoreApplication::translate("MemoryFileActions", "グループを作りました: %1")
                                        .arg(groups.join(QStringLiteral(", ")));
            }
            done(message);
        });
        // The future is set after the handler is connected, so a worker that ends quickly is not
        // missed. The arguments are evaluated here, on the calling thread, before the worker
        // starts.
        watcher->setFuture(QtConcurrent::run(PrepareMemoryImport, lists.Memories(), path, FormatOf(filter),
                                             WritePath(QStringLiteral("memory-import-report.txt"))));
    };
    actions.Export = [&lists](const QString &path, int filter) {
        return ExportMemoryFile(lists.Memories(), path, FormatOf(filter));
    };
    return actions;
}
