// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/MemoryListFiles.h"

#include "common/AtomicSave.h"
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

QString ImportMemoryFile(TPanelLists &lists, const QString &path, TMemoryFileFormat format)
{
    QByteArray bytes;
    bool exists = false;
    const FileResult result = ReadWholeFile(path, bytes, &exists, kImportFileLimit);
    if (!result)
        return result.message;
    if (!exists)
        return FileResult::failure(path, QStringLiteral("ファイルがありません")).message;
    TImportPlan plan;
    try {
        const TMemoryFileRead read =
            FormatOfText(bytes, format) == TMemoryFileFormat::Bookmarks ? ReadBookmarks(bytes) : ReadMemoryCsv(bytes);
        plan = PlanMemoryImport(lists.Memories(), read);
    } catch (const std::bad_alloc &) {
        return FileResult::failure(path, QCoreApplication::translate("FileRead", "メモリーが足りません。読み込みませんでした"))
            .message;
    }
    lists.AppendLines(TListId::Memories, plan.Lines);
    return ImportMessage(plan);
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
