// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/MemoryListFiles.h"

#include "common/AtomicSave.h"
#include "common/FileRead.h"
#include "core/Records.h"
#include "schedule/Bookmarks.h"
#include "schedule/ChirpCsv.h"
#include "schedule/GqrxCsv.h"
#include "schedule/MemoryCsv.h"
#include "schedule/MemoryImport.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <new>

QStringList MemoryFileFilters()
{
    return {QStringLiteral("CSV (*.csv)"), QCoreApplication::translate("MemoryListFiles", "gqrx ブックマーク bookmarks.csv (*.csv)")};
}

QString MemoryFileProposedName(TMemoryFileFormat format)
{
    // All formats but Bookmarks get the plain CSV name.
    return format == TMemoryFileFormat::Bookmarks ? QStringLiteral("bookmarks.csv") : QStringLiteral("memories.csv");
}

TMemoryFileFormat FormatOfText(QByteArrayView bytes, TMemoryFileFormat chosen)
{
    // The heading is the first line with text on it.
    for (const QByteArray &line : LineList::splitText(bytes.toByteArray())) {
        // The headings looked for are ASCII, so decoding a Shift-JIS file as UTF-8 here does no
        // harm to the test. The byte-order mark is removed because it would stop startsWith from
        // matching.
        const QString text = QString::fromUtf8(line).remove(QChar(0xFEFF)).simplified();
        if (text.isEmpty())
            continue;
        // Asked before the "# Frequency" test below, which would also match the comma-separated
        // heading and send the file to the wrong reader.
        if (IsGqrxCommaText(text.toUtf8()))
            return TMemoryFileFormat::GqrxComma;
        if (text.startsWith(QLatin1String("# Tag name"), Qt::CaseInsensitive) ||
            text.startsWith(QLatin1String("# Frequency"), Qt::CaseInsensitive))
            return TMemoryFileFormat::Bookmarks;
        // value(0) gives a row without fields when nothing was read, so the header tests get an
        // empty list and not an index out of range.
        const QStringList header = ReadCsvRows(text).value(0).Fields;
        // CHIRP's header has "Name" and "Frequency" columns too, so it would pass for the plain
        // CSV header if that were asked first.
        if (IsChirpHeader(header))
            return TMemoryFileFormat::Chirp;
        // The loop ends at the first line with text, whatever it holds: a heading further down is
        // not looked for.
        return IsMemoryCsvHeader(header) ? TMemoryFileFormat::Csv : chosen;
    }
    return chosen;
}

namespace {

// Writes the whole message to reportPath and names it in the words that end
// the summary; or says why it could not.
QString WriteFullReport(const TImportPlan &plan, const QString &reportPath)
{
    // Without a path there is no report, and the summary ends with the number of rows left out.
    if (reportPath.isEmpty())
        return {};
    // ImportMessage has no row limit, so the report repeats the rows the summary shows as well as
    // those it hides.
    if (const FileResult saved = SaveFileAtomically(reportPath, ImportMessage(plan).toUtf8()); !saved)
        return QCoreApplication::translate("MemoryListFiles", "すべての行を書いたファイルを作れませんでした: %1").arg(saved.message);
    return QCoreApplication::translate("MemoryListFiles", "すべての行は次のファイルにあります: %1").arg(reportPath);
}

QString Summary(const TImportPlan &plan, const QString &reportPath)
{
    // The lambda holds plan and reportPath by reference. That is sound because ImportSummary calls
    // it before returning and does not keep it.
    return ImportSummary(plan, kShownImportRows, [&] { return WriteFullReport(plan, reportPath); });
}

} // namespace

TPreparedImport PrepareMemoryImport(const LineList &memories, const QString &path, TMemoryFileFormat format,
                                    const QString &reportPath)
{
    TPreparedImport prepared;
    // The copy is what FinishMemoryImport compares with the live list to see whether the plan
    // still holds.
    prepared.Memories = memories;
    prepared.ReportPath = reportPath;
    QByteArray bytes;
    bool exists = false;
    // On this and the other early returns Read stays false, which tells FinishMemoryImport to
    // append nothing and hand back Message.
    if (const FileResult result = ReadWholeFile(path, bytes, &exists, kImportFileLimit); !result) {
        prepared.Message = result.message;
        return prepared;
    }
    // A missing file is not a failure to ReadWholeFile, only exists == false, so it needs its own
    // message.
    if (!exists) {
        prepared.Message = FileResult::failure(path, QCoreApplication::translate("MemoryListFiles", "ファイルがありません")).message;
        return prepared;
    }
    try {
        // The format found in the text wins; the one chosen in the dialog is used when the heading
        // says nothing.
        switch (FormatOfText(bytes, format)) {
        case TMemoryFileFormat::Bookmarks:
            prepared.Rows = ReadBookmarks(bytes);
            break;
        case TMemoryFileFormat::Chirp:
            prepared.Rows = ReadChirpCsv(bytes);
            break;
        case TMemoryFileFormat::GqrxComma:
            prepared.Rows = ReadGqrxCommaBookmarks(bytes);
            break;
        case TMemoryFileFormat::Csv:
            prepared.Rows = ReadMemoryCsv(bytes);
            break;
        }
        // The raw bytes are given up before planning, so that they and the plan do not take memory
        // at the same time.
        bytes = {};
        prepared.Plan = PlanMemoryImport(memories, prepared.Rows);
        prepared.Message = Summary(prepared.Plan, reportPath);
    } catch (const std::bad_alloc &) {
        // Drops the half-built rows and plan first, which frees memory for the message.
        prepared = {};
        prepared.Message =
            FileResult::failure(path, QCoreApplication::translate("FileRead", "メモリーが足りません。読み込みませんでした")).message;
        return prepared;
    }
    // Set last, after reading, planning and the message have all succeeded.
    prepared.Read = true;
    return prepared;
}

QString FinishMemoryImport(TPanelLists &lists, const TPreparedImport &prepared, TImportPlan *used)
{
    if (!prepared.Read)
        return prepared.Message;
    // Planning is skipped when the list is still equal to the copy the plan was made against; the
    // message prepared then is still true as well.
    if (prepared.Memories == lists.Memories()) {
        lists.AppendLines(TListId::Memories, prepared.Plan.Lines);
        if (used)
            *used = prepared.Plan;
        return prepared.Message;
    }
    // The list changed while the file was read: its names decide again.
    const TImportPlan plan = PlanMemoryImport(lists.Memories(), prepared.Rows);
    // For example, a memory added meanwhile under a name from the file now makes that row a
    // duplicate, and the plan made earlier would have stored the name twice.
    lists.AppendLines(TListId::Memories, plan.Lines);
    if (used)
        *used = plan;
    // The message is built anew from this plan, and a long one writes the report file again, so
    // both tell what was really appended.
    return Summary(plan, prepared.ReportPath);
}

bool HasTags(const TImportPlan &plan)
{
    return std::any_of(plan.Tags.begin(), plan.Tags.end(), [](const QStringList &tags) { return !tags.isEmpty(); });
}

QStringList MakeTagGroups(TPanelLists &lists, const TImportPlan &plan)
{
    // QHash keeps no order, so the tags are also listed as first met; the groups are numbered in
    // that order.
    QStringList order;
    QHash<QString, QList<QByteArray>> members; // tag: memory lines
    // Lines and Tags are parallel lists: entry i of one belongs to entry i of the other.
    for (qsizetype i = 0; i < plan.Lines.size() && i < plan.Tags.size(); ++i)
        for (const QString &tag : plan.Tags.at(i)) {
            if (!members.contains(tag))
                order.append(tag);
            members[tag].append(plan.Lines.at(i));
        }
    // Starts at 0, so the first group of an empty list gets number 1.
    int highest = 0;
    for (const QByteArray &group : lists.Groups().lines())
        highest = std::max(highest, GroupRowNumber(group));
    QStringList made;
    QList<QByteArray> groups, entries;
    for (const QString &tag : std::as_const(order)) {
        // Once the highest number is in use, the remaining tags get no group; gaps below it are
        // not filled.
        if (highest >= MaxGroupNumber)
            break;
        const int number = ++highest;
        // Replacing on the cp932 bytes is sound, because the second byte of a two-byte character
        // is 0x40 or higher and "=" is 0x3D.
        const std::optional<QByteArray> group = WriteGroupRow(number, ShiftJisSafe(tag).replace('=', '-'));
        // The number is already used up here, so a tag that gives no group leaves a gap in the
        // numbering.
        if (!group)
            continue;
        groups.append(*group);
        for (const QByteArray &line : members.value(tag)) {
            // The plan's lines are label=setting, and names had their "=" replaced when planned,
            // so the first "=" is the separator. A memory with two tags is met once under each and
            // gets an entry in both groups.
            const qsizetype eq = line.indexOf('=');
            if (const auto entry = WriteMemoryScanEntry(line.first(eq), line.sliced(eq + 1), number, true))
                entries.append(*entry);
        }
        // Number 4 with the tag "DX" gives "004:DX". The tag goes in last, so a "%1" in it is not
        // taken for a place to fill.
        made.append(QStringLiteral("%1:%2").arg(number, 3, 10, QLatin1Char('0')).arg(tag));
    }
    lists.AppendLines(TListId::Groups, groups);
    lists.AppendLines(TListId::MemoryScanEntries, entries);
    return made;
}

QString ImportMemoryFile(TPanelLists &lists, const QString &path, TMemoryFileFormat format, const QString &reportPath)
{
    // The list is the same for both steps, so the plan is used as prepared.
    return FinishMemoryImport(lists, PrepareMemoryImport(lists.Memories(), path, format, reportPath));
}

QString ExportMemoryFile(const LineList &memories, const QString &path, TMemoryFileFormat format)
{
    QStringList skipped;
    const QList<TMemoryRecord> records = RecordsOfMemories(memories, &skipped);
    // Chirp and GqrxComma are formats for reading; asked for here, they are written as the plain
    // CSV.
    const QByteArray data = format == TMemoryFileFormat::Bookmarks ? WriteBookmarks(records) : WriteMemoryCsv(records);
    // A failed save is told alone, without the names left out, since nothing was exported.
    if (const FileResult result = SaveFileAtomically(path, data); !result)
        return result.message;
    if (skipped.isEmpty())
        return {};
    return QCoreApplication::translate("MemoryListFiles", "設定のないメモリーは書き出しませんでした (%1 件): %2")
        .arg(skipped.size())
        .arg(skipped.join(QStringLiteral(", ")));
}
