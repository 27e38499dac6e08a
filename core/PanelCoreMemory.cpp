// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core's memory channels: recall, store (MW) and delete (DEL).
// Memory i is line i of the memory list; the memory box and the memory editor
// follow each change the core tells (TPanelLists).
#include "core/PanelCore.h"

#include "core/Records.h"
#include "common/IntOrDefault.h"
#include <QTimer>
#include <algorithm>

const QString TPanelCore::kEmptyChannelQuestion = QStringLiteral("データがありません\r\nこのラベルを削除します");
const QString TPanelCore::kOverwriteQuestion = QStringLiteral("上書きしますか？");

namespace {

// Blank once spaces and control characters are trimmed from both ends.
bool IsBlank(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) <= ' '; });
}

} // namespace

void TPanelCore::MemListSelect(int index)
{
    if (index < 0 || index >= Memories().count())
        return;
    const QByteArray setting = Memories().value(index);
    if (IsBlank(setting)) {
        // The question's box runs the event loop: the list may change meanwhile.
        const QByteArray line = Memories().line(index);
        if (Ask(kEmptyChannelQuestion) && index < Memories().count() && Memories().line(index) == line)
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

QByteArray TPanelCore::NextMemoryLabel() const
{
    int32_t largest = 0;
    for (const QByteArray &line : Memories().lines())
        largest = std::max(largest, IntOrDefault(LineList::nameIn(line), 0));
    return QByteArray::number(int64_t(largest) + 1).rightJustified(3, '0');
}

TPanelCore::TMemoryWrite TPanelCore::MemoryWrite(const QByteArray &typed)
{
    const bool automatic = IsBlank(typed);
    const QByteArray label = automatic ? NextMemoryLabel() : typed;
    if (!IsStorableName(label))
        return TMemoryWrite::BadLabel;
    const int found = automatic ? -1 : Memories().findName(label);
    if (found >= 0) {
        if (!Ask(kOverwriteQuestion))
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
    if (!Ask(kOverwriteQuestion))
        return TMemoryWrite::Kept;
    // The question's box runs the event loop: the list may change meanwhile.
    const int again = Memories().findName(label);
    if (again < 0)
        AppendLine(TListId::Memories, *line);
    else
        SetLineValue(TListId::Memories, again, setting);
    return again < 0 ? TMemoryWrite::Added : TMemoryWrite::Overwritten;
}

void TPanelCore::MemoryDelete(int index, const QByteArray &label)
{
    if (index < 0 && !IsBlank(label))
        index = Memories().findName(label);
    RemoveLine(TListId::Memories, index);
}
