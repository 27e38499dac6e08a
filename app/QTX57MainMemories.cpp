// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of memories and scans: the memory box, MW and DEL, the
// two scan buttons. The lists and the rules are the core's; the boxes show
// the lists through their models, row by row. What the core refuses is told in a
// tip at the control that asked.
#include "app/QTX57Main.h"

#include "core/LineListModel.h"
#include "app/ConfirmBox.h"
#include "core/PanelRefusals.h"
#include "app/RefusalTip.h"
#include "app/UndoTip.h"
#include "common/Cp932.h"
#include "widgets/TqvButton.h"
#include <QComboBox>
#include <QKeyEvent>

void TQTX57MainForm::MemListSelect(int index)
{
    m_core.MemListSelect(index);
}

void TQTX57MainForm::MW_ButtonClick()
{
    if (const std::optional<QString> refusal = RefusalText(m_core.MemoryWrite(MemListText())))
        ShowRefusal(MW_Button, *refusal);
}

// DEL deletes at once; a tip offers to undo it, as Ctrl+Z does.
void TQTX57MainForm::DEL_ButtonClick()
{
    const QByteArray deleted = m_core.MemoryDelete(SelectedMemory(), MemListText());
    SetMemListText(QByteArray());
    if (deleted.isEmpty())
        return;
    ShowUndoTip(DEL_Button,
                tr("メモリー「%1」(%2) を削除しました")
                    .arg(cp932::toUnicode(LineList::nameOf(deleted)), TPanelCore::SettingText(LineList::valueOf(deleted))),
                [this] { UndoMemoryDelete(); });
}

void TQTX57MainForm::UndoMemoryDelete()
{
    HideUndoTip(this);
    const QByteArray line = m_core.UndoableMemory();
    switch (m_core.UndoMemoryDelete()) {
    case TPanelCore::TMemoryUndo::Restored:
    case TPanelCore::TMemoryUndo::Nothing: return;
    case TPanelCore::TMemoryUndo::LabelExists:
        ShowRefusal(DEL_Button, tr("メモリー「%1」が新たに記憶されているため、削除を元に戻せません")
                                    .arg(cp932::toUnicode(LineList::nameOf(line))));
        return;
    }
}

// Ctrl+Z anywhere in the window, also in the memory box's field, undoes the
// last deletion while there is one; else the key is the field's own.
bool TQTX57MainForm::HandleUndoKey(QObject *watched, QEvent *event)
{
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || m_core.UndoableMemory().isEmpty())
        return false;
    if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo))
        return false;
    UndoMemoryDelete();
    return true;
}

// The picked item, while the edit field still shows it; typed text selects none.
int TQTX57MainForm::SelectedMemory() const
{
    const int index = MemList->currentIndex();
    if (index < 0 || MemList->itemText(index) != MemList->currentText())
        return -1;
    return index;
}

// The boxes show the core's lists through their models; while a list changes
// its box may move by itself, which is not the user's choice (the model says
// it is changing). Once it has changed the boxes show the core's choices
// again; the memory box keeps its text, and its pick as far as the change
// leaves it.
void TQTX57MainForm::KeepMemoryBox(TMemoryBoxKept::TKind kind, int first, int last)
{
    const int picked = MemList->currentIndex();
    m_memKept = {kind, picked >= 0, first >= 0 && picked >= first && picked <= last};
}

void TQTX57MainForm::ListChanged()
{
    ShowScanRange(m_core.ScanRangeRow());
    ShowGroup(m_core.GroupRow());
    using TKind = TMemoryBoxKept::TKind;
    const TMemoryBoxKept kept = std::exchange(m_memKept, {});
    switch (kept.Kind) {
    case TKind::None:
        return;
    case TKind::Inserted:
        // The first row of an empty box becomes current by itself; the box
        // keeps what it showed and picks nothing, so the arrow keys start
        // from no item.
        if (!kept.Picked && MemList->currentIndex() >= 0)
            ShowMemoryText(m_core.MemoryText());
        FollowMemoryText(m_core.MemoryText());
        return;
    case TKind::Removed:
        // A removed item that was picked leaves its text in the box, no item picked.
        if (kept.RowPicked)
            ShowMemoryText(m_core.MemoryText());
        return;
    case TKind::Reset:
        ShowMemoryText(m_core.MemoryText());
        return;
    }
}

// Up or Page Up with no memory picked goes to the last memory, as Down goes
// to the first; the box itself would go nowhere.
bool TQTX57MainForm::HandleMemListKey(QObject *watched, QEvent *event)
{
    if (watched != MemList || MemList->currentIndex() >= 0 || MemList->count() == 0)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool up = key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp;
    if (!up || key->modifiers().testFlag(Qt::ControlModifier)) // Ctrl+Up is the field's
        return false;
    const int last = MemList->count() - 1;
    MemList->setCurrentIndex(last);
    MemListSelect(last);
    return true;
}

void TQTX57MainForm::Scan_ButtonClick()
{
    if (const std::optional<QString> refusal = RefusalText(m_core.ScanClick(Scan_Button->Push())))
        ShowRefusal(Scan_Button, *refusal);
}

void TQTX57MainForm::MScan_ButtonClick()
{
    if (const std::optional<QString> refusal = RefusalText(m_core.MScanClick(MScan_Button->Push())))
        ShowRefusal(MScan_Button, *refusal);
}

void TQTX57MainForm::AskWithBox()
{
    m_core.SetQuestion([this](const QString &text) { return AskYesNo(this, text); });
}
