// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/MemoryImport.h"

#include "common/Cp932.h"
#include "common/IntOrDefault.h"
#include "common/Receiver.h"
#include "core/Records.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

// The folded form under which two names are the same memory.
QString NameKey(QByteArrayView name)
{
    // Folding is done on the Unicode text, not on the cp932 bytes, where the second byte of a
    // two-byte character can look like an ASCII letter.
    return cp932::toUnicode(name).toCaseFolded();
}

// The name as the list can store it; changed tells whether a character had
// to give way.
QByteArray StorableName(const QString &name, bool &changed)
{
    QString text = name;
    // CR LF goes first, so that a Windows line break gives one blank and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    // The first "=" of a memory line ends its label, so one inside the name would cut the name
    // short.
    text.replace(u'=', QChar(0xFF1D));
    // Two things count as a change: a replacement made above, or a character that cp932 cannot
    // hold, which ShiftJisSafe turns into "?" below.
    changed = text != name || !cp932::fromUnicode(text);
    return ShiftJisSafe(text);
}

bool InRange(int64_t hertz)
{
    return hertz >= receiver::MinFrequency && hertz <= receiver::MaxFrequency;
}

bool IsBlank(QByteArrayView text)
{
    // Without the cast to uchar, bytes from 0x80 up could compare as negative where char is
    // signed, and Japanese text would pass for blank. An empty name counts as blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) <= ' '; });
}

// The number a name carries as MW reads it (0 for none).
int64_t LabelNumber(QByteArrayView name)
{
    // A negative number counts as none, so the numbers given to blank names start at 1 or above.
    return std::max<int64_t>(0, IntOrDefault(name, 0));
}

QString RowPlace(int line)
{
    return QCoreApplication::translate("MemoryImport", "  %1 行目: ").arg(line);
}

} // namespace

// Works in two passes: the list's lines give the names taken and the largest number in use, then
// the file's rows are sorted one by one against both. Names and numbers taken from the file count
// for its later rows, so the order of the rows matters: of two rows with one name the first is
// kept.
TImportPlan PlanMemoryImport(const LineList &memories, const TMemoryFileRead &read)
{
    TImportPlan plan;
    plan.Bad = read.Bad;
    QSet<QString> names;
    int64_t largest = 0;
    for (const QByteArray &line : memories.lines()) {
        const QByteArray name = LineList::nameOf(line);
        // A line without "=" claims no name, but its number still raises largest below.
        if (line.contains('='))
            names.insert(NameKey(name));
        largest = std::max(largest, LabelNumber(name));
    }
    for (const TReadRecord &row : read.Records) {
        const TMemoryRecord &r = row.Record;
        // The range is checked before the name is looked at, so a row refused here does not claim
        // its name and a later row may still take it.
        if (!InRange(r.Frequency)) {
            plan.OutOfRange.append({row.Line, r.Name, r.Frequency});
            continue;
        }
        bool changed = false;
        QByteArray name = StorableName(r.Name, changed);
        // With 12 as the largest number the name becomes "013"; 999 is followed by "1000", as the
        // padding does not shorten.
        if (IsBlank(name)) {
            // A name the number reader takes for another (too large) may
            // hold the number already.
            do
                name = QByteArray::number(++largest).rightJustified(3, '0');
            while (names.contains(NameKey(name)));
        }
        const QString key = NameKey(name);
        if (names.contains(key)) {
            plan.Duplicates.append({row.Line, cp932::toUnicode(name), r.Frequency});
            continue;
        }
        names.insert(key);
        largest = std::max(largest, LabelNumber(name));
        if (changed)
            plan.Renamed.append({row.Line, r.Name, cp932::toUnicode(name)});
        plan.Lines.append(*WriteMemoryEntry(name, *WriteChannelSetting(r.Frequency, r.Bandwidth, r.Mode)));
        // Appended together with the line, so Tags and Lines stay parallel; a row without tags
        // adds an empty list.
        plan.Tags.append(read.Tags.value(row.Line));
    }
    return plan;
}

namespace {

// The message, row by row up to `shown` rows; *hidden counts the rows left out.
QString Message(const TImportPlan &plan, qsizetype shown, qsizetype *hidden)
{
    QString text = QCoreApplication::translate("MemoryImport", "メモリーを %1 件読み込みました。").arg(plan.Lines.size());
    // The budget of rows is shared by all sections, in the order they are called below.
    qsizetype left = shown;
    qsizetype over = 0;
    const auto section = [&](const QString &title, const auto &rows, const auto &rowText) {
        if (rows.isEmpty())
            return;
        text += QCoreApplication::translate("MemoryImport", "\n\n%1 (%2 件):").arg(title).arg(rows.size());
        // With 300 rows to show, 280 renamed and 50 out of range, the second section prints 20 and
        // adds 30 to over. Later sections then print their heading with the full count, but no
        // rows.
        const qsizetype taken = std::min(left, rows.size());
        for (qsizetype i = 0; i < taken; ++i)
            text += u'\n' + rowText(rows[i]);
        left -= taken;
        over += rows.size() - taken;
    };
    // The number is put into the literal before the name is joined to it, so a "%1" inside a name
    // stays as it is.
    const auto skipped = [](const TSkippedRow &s) { return RowPlace(s.Line) + s.Name + QStringLiteral(" (%1 Hz)").arg(s.Frequency); };
    section(QCoreApplication::translate("MemoryImport", "名前を変えて読み込みました (Shift-JIS にない文字は「?」)"), plan.Renamed,
            [](const TNameChange &c) { return RowPlace(c.Line) + c.From + QStringLiteral(" → ") + c.To; });
    section(QCoreApplication::translate("MemoryImport", "周波数が 10 kHz～30 MHz の外にあるため読み込みませんでした"), plan.OutOfRange, skipped);
    section(QCoreApplication::translate("MemoryImport", "同じ名前のメモリーがあるため読み込みませんでした"), plan.Duplicates, skipped);
    section(QCoreApplication::translate("MemoryImport", "読めない行がありました"), plan.Bad, [](const TBadRow &b) { return RowPlace(b.Line) + b.Reason; });
    if (hidden)
        *hidden = over;
    return text;
}

} // namespace

QString ImportMessage(const TImportPlan &plan)
{
    // With the largest possible budget no row is left out, so there is no count to ask for.
    return Message(plan, std::numeric_limits<qsizetype>::max(), nullptr);
}

QString ImportSummary(const TImportPlan &plan, qsizetype shownRows, const std::function<QString()> &writeFullReport)
{
    qsizetype hidden = 0;
    QString text = Message(plan, shownRows, &hidden);
    if (hidden > 0) {
        text += QCoreApplication::translate("MemoryImport", "\n\nほかに %1 行あります。").arg(hidden);
        // An empty function is allowed: the text then ends with the number of hidden rows.
        text += writeFullReport ? writeFullReport() : QString();
    }
    return text;
}
