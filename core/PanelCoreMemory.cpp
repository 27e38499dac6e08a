// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core's memory channels: recall, store (MW) and delete (DEL).
// Memory i is line i of the memory list; the memory box and the memory editor
// follow each change the core tells (TPanelLists).
#include "core/PanelCore.h"

#include "core/Records.h"
#include "common/Cp932.h"
#include "common/IntOrDefault.h"
#include "common/Receiver.h"
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <utility>

// Memories are "label=setting" lines in one list, which these methods read and change. Selecting a
// line recalls its setting, or offers to delete the line when it holds none. The writing methods
// check label and setting, ask before replacing a stored label, and report the outcome as a
// TMemoryWrite. Ask() runs the event loop, so a row found before a question may be stale after it.
// A delete keeps the removed line and its row for one undo.
const QString TPanelCore::kEmptyChannelQuestion = QStringLiteral(QT_TRANSLATE_NOOP("TPanelCore", "データがありません\r\nこのラベルを削除します"));

namespace {

// Blank once spaces and control characters are trimmed from both ends.
bool IsBlank(QByteArrayView text)
{
    // The cast matters: where char is signed, Shift-JIS bytes from 0x80 up would be negative and
    // pass for blanks. Empty text counts as blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) <= ' '; });
}

// A code's name, or the code itself where it names none.
template <size_t N>
QString NameOf(const std::array<const char *, N> &names, int code)
{
    return code >= 0 && size_t(code) < N ? QString::fromLatin1(names[size_t(code)]) : QString::number(code);
}

} // namespace

// A frequency text of "7055500" (hertz) reads as "7055.50 kHz"; text that is no integer is shown
// as it stands.
QString TPanelCore::SettingText(QByteArrayView setting)
{
    const TChannelSetting read = ReadChannelSetting(setting);
    bool number = false;
    const qint64 hertz = QString::fromLatin1(read.FrequencyText).trimmed().toLongLong(&number);
    const QString frequency = number ? QStringLiteral("%1 kHz").arg(double(hertz) / 1000.0, 0, 'f', 2)
                                     : QString::fromLatin1(read.FrequencyText);
    return QStringLiteral("%1 %2 %3")
        .arg(frequency, NameOf(receiver::ModeNames, read.Mode), NameOf(receiver::BandwidthNames, read.Bandwidth));
}

QString TPanelCore::OverwriteQuestion(QByteArrayView label, QByteArrayView held, QByteArrayView replacement)
{
    // This arg() fills all three places in one pass, so a "%2" inside a label stays as typed.
    return QCoreApplication::translate("TPanelCore", "メモリー「%1」には %2 が記憶されています。\n%3 で上書きしますか？")
        .arg(cp932::toUnicode(label), SettingText(held), SettingText(replacement));
}

void TPanelCore::MemListSelect(int index)
{
    if (index < 0 || index >= Memories().count())
        return;
    const QByteArray setting = Memories().value(index);
    if (IsBlank(setting)) {
        // The question's box runs the event loop: the list may change meanwhile.
        const QByteArray line = Memories().line(index);
        if (Ask(QCoreApplication::translate("TPanelCore", kEmptyChannelQuestion.toUtf8().constData())) && index < Memories().count() && Memories().line(index) == line)
            RemoveLine(TListId::Memories, index);
        return;
    }
    if (m_setMode) {
        ApplySetting(setting);
        return;
    }
    // A stored frequency the frame cannot hold sends nothing; the poll still
    // starts over.
    if (const std::optional<QByteArray> frame = SettingToFrame(setting))
        SendRecall(*frame);
    else
        m_readTimer->start();
}

// One more than the largest integer label, padded to three digits: "001", "007" and "Air" give
// "008", an empty list "001". The sum is made in 64 bits, so 2147483647 goes on to 2147483648
// without overflow.
QByteArray TPanelCore::NextMemoryLabel() const
{
    int32_t largest = 0;
    for (const QByteArray &line : Memories().lines())
        largest = std::max(largest, IntOrDefault(LineList::nameIn(line), 0));
    return QByteArray::number(int64_t(largest) + 1).rightJustified(3, '0');
}

// A blank label gets the next number and skips the lookup; a typed one that is already stored
// needs a yes before its value is replaced.
TPanelCore::TMemoryWrite TPanelCore::MemoryWrite(const QByteArray &typed)
{
    const bool automatic = IsBlank(typed);
    const QByteArray label = automatic ? NextMemoryLabel() : typed;
    if (!IsStorableName(label))
        return TMemoryWrite::BadLabel;
    const int found = automatic ? -1 : Memories().findName(label);
    if (found >= 0) {
        // Made before the question, so a setting that cannot be stored is refused without asking.
        const std::optional<QByteArray> asked = MakeSetting();
        if (!asked)
            return TMemoryWrite::NoSetting;
        if (!Ask(OverwriteQuestion(Memories().name(found), Memories().value(found), *asked)))
            return TMemoryWrite::Kept;
        // Built after the answer: a status line that came meanwhile counts.
        const std::optional<QByteArray> setting = MakeSetting();
        if (!setting || found >= Memories().count())
            return TMemoryWrite::NoSetting;
        SetLineValue(TListId::Memories, found, *setting);
        return TMemoryWrite::Overwritten;
    }
    const std::optional<QByteArray> setting = MakeSetting();
    if (!setting)
        return TMemoryWrite::NoSetting;
    AppendLine(TListId::Memories, label + '=' + *setting);
    return TMemoryWrite::Added;
}

// Stores the setting it is given, where MemoryWrite takes the one from MakeSetting, and refuses a
// blank label instead of numbering it.
TPanelCore::TMemoryWrite TPanelCore::MemoryStore(const QByteArray &label, const QByteArray &setting)
{
    if (IsBlank(label) || !IsStorableName(label))
        return TMemoryWrite::BadLabel;
    const std::optional<QByteArray> line = WriteMemoryEntry(label, setting);
    if (!line)
        return TMemoryWrite::NoSetting;
    const int found = Memories().findName(label);
    if (found < 0) {
        AppendLine(TListId::Memories, *line);
        return TMemoryWrite::Added;
    }
    if (!Ask(OverwriteQuestion(Memories().name(found), Memories().value(found), setting)))
        return TMemoryWrite::Kept;
    // The question's box runs the event loop: the list may change meanwhile.
    const int again = Memories().findName(label);
    // If the label went away during the question, the confirmed entry becomes a new line and
    // counts as Added.
    if (again < 0)
        AppendLine(TListId::Memories, *line);
    else
        SetLineValue(TListId::Memories, again, setting);
    return again < 0 ? TMemoryWrite::Added : TMemoryWrite::Overwritten;
}

// Gives one result per entry, in the given order. Overwrites of stored lines are made at once; new
// entries gather in added and are appended together at the end. With A and B not stored, the batch
// A, B, A gives Added, Added and then a question; a yes gives Overwritten, and two lines are
// appended.
QList<TPanelCore::TMemoryWrite> TPanelCore::MemoryStoreAll(const QList<std::pair<QByteArray, QByteArray>> &memories)
{
    QList<TMemoryWrite> results;
    LineList added; // the new ones, not yet in the list
    for (const auto &[label, setting] : memories) {
        const std::optional<QByteArray> line = IsBlank(label) || !IsStorableName(label)
                                                   ? std::nullopt
                                                   : WriteMemoryEntry(label, setting);
        if (!line) {
            results.append(IsBlank(label) || !IsStorableName(label) ? TMemoryWrite::BadLabel
                                                                    : TMemoryWrite::NoSetting);
            continue;
        }
        const int stored = Memories().findName(label);
        // Finds a label repeated within the batch, whose first entry is not in the list yet.
        const int fresh = stored < 0 ? added.findName(label) : -1;
        if (stored < 0 && fresh < 0) {
            added.append(*line);
            results.append(TMemoryWrite::Added);
            continue;
        }
        const LineList &holder = stored >= 0 ? Memories() : added;
        const int at = stored >= 0 ? stored : fresh;
        if (!Ask(OverwriteQuestion(holder.name(at), holder.value(at), setting))) {
            results.append(TMemoryWrite::Kept);
            continue;
        }
        // The question's box runs the event loop: the list may change meanwhile.
        if (const int again = Memories().findName(label); again >= 0) {
            SetLineValue(TListId::Memories, again, setting);
            results.append(TMemoryWrite::Overwritten);
        } else if (const int pending = added.findName(label); pending >= 0) {
            added.setValue(pending, setting);
            results.append(TMemoryWrite::Overwritten);
        } else {
            added.append(*line);
            results.append(TMemoryWrite::Added);
        }
    }
    AppendLines(TListId::Memories, added.lines());
    return results;
}

// The label is looked up only when the index is negative. The result is empty when there is no
// such line, and the previous deletion can then still be undone.
QByteArray TPanelCore::MemoryDelete(int index, const QByteArray &label)
{
    if (index < 0 && !IsBlank(label))
        index = Memories().findName(label);
    if (index < 0 || index >= Memories().count())
        return {};
    m_deletedMemory = Memories().line(index);
    m_deletedRow = index;
    RemoveLine(TListId::Memories, index);
    return m_deletedMemory;
}

TPanelCore::TMemoryUndo TPanelCore::UndoMemoryDelete()
{
    if (m_deletedMemory.isEmpty())
        return TMemoryUndo::Nothing;
    const QByteArray label = LineList::nameOf(m_deletedMemory);
    // On a clash the deleted line is kept, so the undo can be tried again once the label is free.
    // A blank label is not checked.
    if (!IsBlank(label) && Memories().findName(label) >= 0)
        return TMemoryUndo::LabelExists;
    const QByteArray line = std::exchange(m_deletedMemory, QByteArray());
    // Clamped to the end: a line deleted from row 9 goes to row 5 of a list now holding five.
    InsertLine(TListId::Memories, std::min(m_deletedRow, Memories().count()), line);
    return TMemoryUndo::Restored;
}
