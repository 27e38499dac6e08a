// The panel core's choices: the chosen scan range and group, which follow
// their lists row by row, the memory box's text, the server's settings.
#include "core/PanelCore.h"

#include <algorithm>

namespace {

int ChosenRowOf(const LineList &list, int row)
{
    return row >= 0 && row < list.count() ? row : -1;
}

} // namespace

// Connected first, so the choices have followed a change before any view
// of the lists hears of it.
void TPanelCore::FollowLists()
{
    connect(this, &TPanelLists::RowInserted, this, &TPanelCore::FollowInsertion);
    connect(this, &TPanelLists::RowRemoved, this, &TPanelCore::FollowRemoval);
    connect(this, &TPanelLists::ListReset, this, &TPanelCore::FollowReset);
}

void TPanelCore::ChooseScanRange(int row)
{
    row = ChosenRowOf(ScanRanges(), row);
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
    m_rigctlSettings = settings;
    emit RigctlSettingsChanged();
}

void TPanelCore::SetRemoteSettings(const TRemoteSettings &settings)
{
    if (settings == m_remoteSettings)
        return;
    m_remoteSettings = settings;
    emit RemoteSettingsChanged();
}

void TPanelCore::FollowInsertion(TListId list, int row)
{
    const auto follow = [row](int chosen, int count) {
        if (chosen < 0)
            return count == 1 ? 0 : -1;
        return chosen >= row ? chosen + 1 : chosen;
    };
    if (list == TListId::ScanRanges)
        ChooseScanRange(follow(m_scanRangeRow, ScanRanges().count()));
    else if (list == TListId::Groups)
        ChooseGroup(follow(m_groupRow, Groups().count()));
}

void TPanelCore::FollowRemoval(TListId list, int row)
{
    const auto follow = [row](int chosen, int count) {
        if (chosen < 0 || chosen < row)
            return chosen;
        if (chosen > row)
            return chosen - 1;
        return std::min(row, count - 1);
    };
    if (list == TListId::ScanRanges)
        ChooseScanRange(follow(m_scanRangeRow, ScanRanges().count()));
    else if (list == TListId::Groups)
        ChooseGroup(follow(m_groupRow, Groups().count()));
}

void TPanelCore::FollowReset(TListId list)
{
    if (list == TListId::ScanRanges)
        ChooseScanRange(m_scanRangeRow);
    else if (list == TListId::Groups)
        ChooseGroup(m_groupRow);
}
