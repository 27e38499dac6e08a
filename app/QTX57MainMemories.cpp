// The window's side of memories and scans: the memory box, MW and DEL, the
// two scan buttons. The lists and the rules are the core's; the boxes show
// the lists through their models, row by row. What the core refuses is told in a
// tip at the control that asked.
#include "app/QTX57Main.h"

#include "app/LineListModel.h"
#include "app/ConfirmBox.h"
#include "app/PanelRefusals.h"
#include "app/RefusalTip.h"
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

void TQTX57MainForm::DEL_ButtonClick()
{
    m_core.MemoryDelete(SelectedMemory(), MemListText());
    SetMemListText(QByteArray());
}

// The picked item, while the edit field still shows it; typed text selects none.
int TQTX57MainForm::SelectedMemory() const
{
    const int index = MemList->currentIndex();
    if (index < 0 || MemList->itemText(index) != MemList->currentText())
        return -1;
    return index;
}

// The boxes show the core's lists through their models; what a box showed
// besides its rows is taken before a change of its list and put back after.
void TQTX57MainForm::KeepBoxes(TListId list, int row)
{
    switch (list) {
    case TListId::Memories:
        m_memKept = {MemListText(), MemList->currentIndex() >= 0, row >= 0 && MemList->currentIndex() == row};
        break;
    case TListId::ScanRanges:
        m_scanKept = ScanList->currentIndex();
        break;
    case TListId::Groups:
        m_groupKept = MScanList->currentIndex();
        break;
    case TListId::MemoryScanEntries:
        break;
    }
}

void TQTX57MainForm::RowInserted(TListId list)
{
    if (list != TListId::Memories)
        return;
    // The first row of an empty box becomes current by itself; the box keeps
    // what it showed and picks nothing, so the arrow keys start from no item.
    if (!m_memKept.Picked && MemList->currentIndex() >= 0)
        MemList->setCurrentIndex(-1);
    if (MemList->currentText() != cp932::toUnicode(m_memKept.Text))
        SetMemListText(m_memKept.Text);
}

// A removed item that was picked leaves its text in the box, no item picked.
void TQTX57MainForm::RowRemoved(TListId list)
{
    if (list == TListId::Memories && m_memKept.RowPicked)
        SetMemListText(m_memKept.Text);
}

void TQTX57MainForm::ListReset(TListId list)
{
    const auto keep = [](QComboBox *combo, int index) { combo->setCurrentIndex(index < combo->count() ? index : -1); };
    switch (list) {
    case TListId::Memories:
        SetMemListText(m_memKept.Text);
        break;
    case TListId::ScanRanges:
        keep(ScanList, m_scanKept);
        break;
    case TListId::Groups:
        keep(MScanList, m_groupKept);
        break;
    case TListId::MemoryScanEntries:
        break;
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
    const TPanelCore::TScanStart start
            = m_core.ScanClick(Scan_Button->Push(), m_scanRanges->Text(ScanList->currentIndex()));
    if (const std::optional<QString> refusal = RefusalText(start))
        ShowRefusal(Scan_Button, *refusal);
}

void TQTX57MainForm::MScan_ButtonClick()
{
    std::optional<QByteArray> row;
    if (MScanList->currentIndex() >= 0)
        row = m_groups->Text(MScanList->currentIndex());
    if (const std::optional<QString> refusal = RefusalText(m_core.MScanClick(MScan_Button->Push(), row)))
        ShowRefusal(MScan_Button, *refusal);
}

void TQTX57MainForm::AskWithBox()
{
    m_core.SetQuestion([this](const QString &text) { return AskYesNo(this, text); });
}
