// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/MemoryListFiles.h"

#include "common/AtomicSave.h"
#include "common/FileRead.h"
#include "schedule/Bookmarks.h"
#include "schedule/MemoryCsv.h"
#include "schedule/MemoryImport.h"

#include <QCoreApplication>
#include <new>

QStringList MemoryFileFilters()
{
    return {QStringLiteral("CSV (*.csv)"), QStringLiteral("gqrx ブックマーク bookmarks.csv (*.csv)")};
}

QString MemoryFileProposedName(TMemoryFileFormat format)
{
    return format == TMemoryFileFormat::Bookmarks ? QStringLiteral("bookmarks.csv") : QStringLiteral("memories.csv");
}

TMemoryFileFormat FormatOfText(QByteArrayView bytes, TMemoryFileFormat chosen)
{
    // The heading is the first line with text on it.
    for (const QByteArray &line : LineList::splitText(bytes.toByteArray())) {
        const QString text = QString::fromUtf8(line).remove(QChar(0xFEFF)).simplified();
        if (text.isEmpty())
            continue;
        if (text.startsWith(QLatin1String("# Tag name"), Qt::CaseInsensitive) ||
            text.startsWith(QLatin1String("# Frequency"), Qt::CaseInsensitive))
            return TMemoryFileFormat::Bookmarks;
        return IsMemoryCsvHeader(ReadCsvRows(text).value(0).Fields) ? TMemoryFileFormat::Csv : chosen;
    }
    return chosen;
}

namespace {

// Writes the whole message to reportPath and names it in the words that end
// the summary; or says why it could not.
QString WriteFullReport(const TImportPlan &plan, const QString &reportPath)
{
    if (reportPath.isEmpty())
        return {};
    if (const FileResult saved = SaveFileAtomically(reportPath, ImportMessage(plan).toUtf8()); !saved)
        return QStringLiteral("すべての行を書いたファイルを作れませんでした: %1").arg(saved.message);
    return QStringLiteral("すべての行は次のファイルにあります: %1").arg(reportPath);
}

QString Summary(const TImportPlan &plan, const QString &reportPath)
{
    return ImportSummary(plan, kShownImportRows, [&] { return WriteFullReport(plan, reportPath); });
}

} // namespace

TPreparedImport PrepareMemoryImport(const LineList &memories, const QString &path, TMemoryFileFormat format,
                                    const QString &reportPath)
{
    TPreparedImport prepared;
    prepared.Memories = memories;
    prepared.ReportPath = reportPath;
    QByteArray bytes;
    bool exists = false;
    if (const FileResult result = ReadWholeFile(path, bytes, &exists, kImportFileLimit); !result) {
        prepared.Message = result.message;
        return prepared;
    }
    if (!exists) {
        prepared.Message = FileResult::failure(path, QStringLiteral("ファイルがありません")).message;
        return prepared;
    }
    try {
        prepared.Rows =
            FormatOfText(bytes, format) == TMemoryFileFormat::Bookmarks ? ReadBookmarks(bytes) : ReadMemoryCsv(bytes);
        bytes = {};
        prepared.Plan = PlanMemoryImport(memories, prepared.Rows);
        prepared.Message = Summary(prepared.Plan, reportPath);
    } catch (const std::bad_alloc &) {
        prepared = {};
        prepared.Message =
            FileResult::failure(path, QCoreApplication::translate("FileRead", "メモリーが足りません。読み込みませんでした")).message;
        return prepared;
    }
    prepared.Read = true;
    return prepared;
}

QString FinishMemoryImport(TPanelLists &lists, const TPreparedImport &prepared)
{
    if (!prepared.Read)
        return prepared.Message;
    if (prepared.Memories == lists.Memories()) {
        lists.AppendLines(TListId::Memories, prepared.Plan.Lines);
        return prepared.Message;
    }
    // The list changed while the file was read: its names decide again.
    const TImportPlan plan = PlanMemoryImport(lists.Memories(), prepared.Rows);
    lists.AppendLines(TListId::Memories, plan.Lines);
    return Summary(plan, prepared.ReportPath);
}

QString ImportMemoryFile(TPanelLists &lists, const QString &path, TMemoryFileFormat format, const QString &reportPath)
{
    return FinishMemoryImport(lists, PrepareMemoryImport(lists.Memories(), path, format, reportPath));
}

QString ExportMemoryFile(const LineList &memories, const QString &path, TMemoryFileFormat format)
{
    QStringList skipped;
    const QList<TMemoryRecord> records = RecordsOfMemories(memories, &skipped);
    const QByteArray data = format == TMemoryFileFormat::Bookmarks ? WriteBookmarks(records) : WriteMemoryCsv(records);
    if (const FileResult result = SaveFileAtomically(path, data); !result)
        return result.message;
    if (skipped.isEmpty())
        return {};
    return QStringLiteral("設定のないメモリーは書き出しませんでした (%1 件): %2")
        .arg(skipped.size())
        .arg(skipped.join(QStringLiteral(", ")));
}
