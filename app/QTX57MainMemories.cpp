// The window's side of memories and scans: the memory box, MW and DEL, the
// two scan buttons. The lists and the rules are the core's; the memory box
// follows each add and delete row by row. What the core refuses is told in a
// tip at the control that asked.
#include "app/QTX57Main.h"

#include "app/ComboLists.h"
#include "app/ConfirmBox.h"
#include "app/PanelRefusals.h"
#include "app/RefusalTip.h"
#include "channels/MemEdit.h"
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

void TQTX57MainForm::MemoryAdded(int index)
{
    if (m_memEdit)
        m_memEdit->Model().LineInserted(index);
    QAbstractItemModel *model = MemList->model();
    const bool picked = MemList->currentIndex() >= 0;
    const QString text = MemList->currentText();
    model->insertRow(index);
    model->setData(model->index(index, 0), cp932::toUnicode(m_core.MemListBox().name(index)));
    // The first row of an empty box becomes current by itself; the box keeps
    // what it showed and picks nothing, so the arrow keys start from no item.
    if (!picked && MemList->currentIndex() >= 0)
        MemList->setCurrentIndex(-1);
    if (MemList->currentText() != text)
        MemList->setEditText(text);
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

void TQTX57MainForm::MemoryRemoved(int index)
{
    if (m_memEdit)
        m_memEdit->Model().LineRemoved(index);
    const QByteArray text = MemListText();
    const bool wasSelected = MemList->currentIndex() == index;
    MemList->model()->removeRow(index);
    if (wasSelected)
        SetMemListText(text);
}

void TQTX57MainForm::Scan_ButtonClick()
{
    const TPanelCore::TScanStart start
            = m_core.ScanClick(Scan_Button->Push(), SelectedText(ScanList, m_core.ScanListBox(), false));
    if (const std::optional<QString> refusal = RefusalText(start))
        ShowRefusal(Scan_Button, *refusal);
}

void TQTX57MainForm::MScan_ButtonClick()
{
    std::optional<QByteArray> row;
    if (MScanList->currentIndex() >= 0)
        row = SelectedText(MScanList, m_core.MScanListItems(), true);
    if (const std::optional<QString> refusal = RefusalText(m_core.MScanClick(MScan_Button->Push(), row)))
        ShowRefusal(MScan_Button, *refusal);
}

void TQTX57MainForm::AskWithBox()
{
    m_core.SetQuestion([this](const QString &text) { return AskYesNo(this, text); });
}
