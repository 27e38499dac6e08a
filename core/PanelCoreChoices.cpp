// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core's choices: the chosen scan range and group, which follow
// their lists row by row, the memory box's text, the server's settings.
#include "core/PanelCore.h"

#include <algorithm>

namespace {

// Turns a row outside the list into -1, so what is stored is either a row the list had at that
// moment or none; with 3 lines, rows 3 and -2 both give -1.
int ChosenRowOf(const LineList &list, int row)
{
    return row >= 0 && row < list.count() ? row : -1;
}

} // namespace

// Connected first, so the choices have followed a change before any view
// of the lists hears of it.
void TPanelCore::FollowLists()
{
    for (const TListId list : {TListId::ScanRanges, TListId::Groups}) {
        TLineListModel *model = &Model(list);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this, list](const QModelIndex &, int first, int last) { FollowInsertion(list, first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this, list](const QModelIndex &, int first, int last) { FollowRemoval(list, first, last); });
        connect(model, &QAbstractItemModel::modelReset, this, [this, list] { FollowReset(list); });
    }
}

void TPanelCore::ChooseScanRange(int row)
{
    row = ChosenRowOf(ScanRanges(), row);
    // Compared after the range check, so an out-of-range row is silent when none was chosen
    // already.
    if (row == m_scanRangeRow)
        return;
    m_scanRangeRow = row;
    emit ScanRangeChosen(row);
}

QByteArray TPanelCore::ScanRangeName() const
{
    return m_scanRangeRow < 0 ? QByteArray() : ScanRanges().name(m_scanRangeRow);
}

void TPanelCore::ChooseGroup(int row)
{
    row = ChosenRowOf(Groups(), row);
    if (row == m_groupRow)
        return;
    m_groupRow = row;
    emit GroupChosen(row);
}

// Keeps "no group" apart from a group whose line is empty; SettingsToSave turns both into empty
// bytes.
std::optional<QByteArray> TPanelCore::GroupLine() const
{
    if (m_groupRow < 0)
        return std::nullopt;
    return Groups().line(m_groupRow);
}

void TPanelCore::SetMemoryText(const QByteArray &text)
{
    if (text == m_memoryText)
        return;
    m_memoryText = text;
    emit MemoryTextChanged(text);
}

void TPanelCore::SetRigctlSettings(const TRigctlSettings &settings)
{
    if (settings == m_rigctlSettings)
        return;
    // Stored before the signal, which carries no value: a handler reads the new settings from the
    // core.
    m_rigctlSettings = settings;
    emit RigctlSettingsChanged();
}

void TPanelCore::SetFlrigSettings(const TRigctlSettings &settings)
{
    if (settings == m_flrigSettings)
        return;
    m_flrigSettings = settings;
    emit FlrigSettingsChanged();
}

void TPanelCore::SetRemoteSettings(const TRemoteSettings &settings)
{
    if (settings == m_remoteSettings)
        return;
    m_remoteSettings = settings;
    emit RemoteSettingsChanged();
}

void TPanelCore::FollowInsertion(TListId list, int first, int last)
{
    const int added = last - first + 1;
    const auto follow = [first, added](int chosen, int count) {
        // The count is taken after the insertion, so it equals the added rows only if the list was
        // empty before.
        if (chosen < 0)
            return count == added ? 0 : -1;
        // With rows 2 to 3 inserted, chosen row 2 becomes 4 and row 1 stays.
        return chosen >= first ? chosen + added : chosen;
    };
    if (list == TListId::ScanRanges)
        ChooseScanRange(follow(m_scanRangeRow, ScanRanges().count()));
    else if (list == TListId::Groups)
        ChooseGroup(follow(m_groupRow, Groups().count()));
}

void TPanelCore::FollowRemoval(TListId list, int first, int last)
{
    const auto follow = [first, last](int chosen, int count) {
        // Also keeps -1, since first is never negative.
        if (chosen < first)
            return chosen;
        if (chosen > last)
            return chosen - (last - first + 1);
        // Removing rows 4 to 5 of 6 leaves 4 rows, so a chosen row 5 becomes min(4, 3) = 3; an
        // emptied list gives -1. If the number comes out unchanged, no chosen signal follows,
        // although the row now holds another entry.
        return std::min(first, count - 1);
    };
    if (list == TListId::ScanRanges)
        ChooseScanRange(follow(m_scanRangeRow, ScanRanges().count()));
    else if (list == TListId::Groups)
        ChooseGroup(follow(m_groupRow, Groups().count()));
}

void TPanelCore::FollowReset(TListId list)
{
    // Choosing the same row again only checks it against the new length: row 4 becomes -1 in a
    // list of 3. LoadFiles therefore resets the lists before it chooses by name and line.
    if (list == TListId::ScanRanges)
        ChooseScanRange(m_scanRangeRow);
    else if (list == TListId::Groups)
        ChooseGroup(m_groupRow);
}
