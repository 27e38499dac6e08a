// SPDX-License-Identifier: GPL-3.0-or-later
// The three list editors seen from the main window: each is made at its first
// use and changes one of the core's lists through the core, and the combo
// boxes follow the core; the menu items and the combo boxes' double clicks
// show them; the main window's close runs the Close of every open editor
// before the files are written.
//
// A drop-down box opens its list on the first press, and the list takes the
// second press of a double click; so a double click on that list, or a press
// in it soon after the box's own press, counts as the box's double click: the
// list closes and the editor opens. A right click over a box shows the
// window's menu.
#include "app/QTX57Main.h"

#include "app/ConfirmBox.h"
#include "app/MemoryFileActions.h"
#include "app/ScheduleForm.h"
#include "common/ProgramFolder.h"
#include "schedule/ScheduleModel.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

TMemEditForm *TQTX57MainForm::MemEditForm()
{
    if (!m_memEdit) {
        m_ownMemEdit = std::make_unique<TMemEditForm>();
        WireMemEdit(m_ownMemEdit.get());
    }
    return m_memEdit;
}

TSCANForm *TQTX57MainForm::ScanEditForm()
{
    if (!m_scanEdit) {
        m_ownScanEdit = std::make_unique<TSCANForm>();
        WireScanEdit(m_ownScanEdit.get());
    }
    return m_scanEdit;
}

TMScanForm *TQTX57MainForm::MScanEditForm()
{
    if (!m_mscanEdit) {
        m_ownMScanEdit = std::make_unique<TMScanForm>();
        WireMScanEdit(m_ownMScanEdit.get());
    }
    return m_mscanEdit;
}

void TQTX57MainForm::SetEditorWindows(TMemEditForm *memEdit, TSCANForm *scanEdit, TMScanForm *mscanEdit)
{
    if (memEdit)
        WireMemEdit(memEdit);
    if (scanEdit)
        WireScanEdit(scanEdit);
    if (mscanEdit)
        WireMScanEdit(mscanEdit);
}

void TQTX57MainForm::WireMemEdit(TMemEditForm *memEdit)
{
    m_memEdit = memEdit;
    memEdit->SetList(&m_core);
    memEdit->SetOwnerWindow(this);
    memEdit->SetMemoryFileActions(MemoryFileActions(m_core));
    // The box keeps its text and picks no item.
    connect(memEdit, &TMemEditForm::Closed, this, [this] { ShowMemoryText(m_core.MemoryText()); });
}

void TQTX57MainForm::WireScanEdit(TSCANForm *scanEdit)
{
    m_scanEdit = scanEdit;
    scanEdit->SetList(&m_core);
    scanEdit->SetOwnerWindow(this);
    scanEdit->SetComboIndexReader([this] { return m_core.ScanRangeRow(); });
    connect(scanEdit, &TSCANForm::Closed, &m_core, &TPanelCore::ChooseScanRange);
}

void TQTX57MainForm::WireMScanEdit(TMScanForm *mscanEdit)
{
    m_mscanEdit = mscanEdit;
    mscanEdit->SetLists(&m_core);
    mscanEdit->SetMemEditForm(MemEditForm());
    mscanEdit->SetOwnerWindow(this);
    mscanEdit->SetComboIndexReader([this] { return m_core.GroupRow(); });
    mscanEdit->SetQuestion(
        [this](const QString &text) { return AskYesNo(m_mscanEdit, text, m_mscanEdit->windowTitle()); });
    connect(mscanEdit, &TMScanForm::Closed, &m_core, &TPanelCore::ChooseGroup);
}

TScheduleForm *TQTX57MainForm::ScheduleForm()
{
    if (!m_scheduleForm) {
        m_schedule = std::make_unique<TScheduleModel>(m_core);
        QStringList folders{WriteFolder()};
        if (!folders.contains(UserFolder()))
            folders.append(UserFolder());
        // The file opened last with "ファイルを開く...", else the season's.
        const QString settings = QDir(WriteFolder()).filePath(QLatin1String(kScheduleSettingsFileName));
        const QString kept = ReadScheduleSettings(settings).File;
        m_schedule->SetFolders(folders);
        if (!kept.isEmpty() && QFileInfo(kept).isFile())
            m_schedule->LoadInBackground(kept);
        else
            m_schedule->LoadNewestInBackground(folders);
        m_scheduleForm = std::make_unique<TScheduleForm>(*m_schedule);
        m_scheduleForm->UseSettingsFile(settings);
        connect(m_scheduleForm.get(), &TScheduleForm::LogRequested, this, &TQTX57MainForm::LogScheduleRow);
    }
    return m_scheduleForm.get();
}

void TQTX57MainForm::N12Click()
{
    ScheduleForm()->ShowSchedule(this);
}

void TQTX57MainForm::MemListDblClick()
{
    MemEditForm()->ShowEditor();
}

void TQTX57MainForm::ScanListDblClick()
{
    ScanEditForm()->ShowEditor();
}

void TQTX57MainForm::MScanListDblClick()
{
    MScanEditForm()->ShowEditor();
}

// The memory-scan editor closes the memory editor with it.
void TQTX57MainForm::CloseEditors()
{
    CloseLogWindows();
    if (m_scheduleForm && m_scheduleForm->isVisible())
        m_scheduleForm->close();
    if (m_mscanEdit && m_mscanEdit->isVisible())
        m_mscanEdit->close();
    if (m_scanEdit && m_scanEdit->isVisible())
        m_scanEdit->CloseEditor();
    if (m_memEdit && m_memEdit->isVisible())
        m_memEdit->CloseEditor();
}

bool TQTX57MainForm::HandleComboMouse(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QComboBox *combo = widget == ScanList ? ScanList : widget == MScanList ? MScanList : nullptr;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (widget == MemList || widget == MemList->lineEdit()) {
            MemListDblClick();
            return false;
        }
        // The box itself: its list must not open again over the editor.
        if (combo) {
            OpenComboEditor(combo);
            return true;
        }
        return ListDoubleClick(widget, static_cast<QMouseEvent *>(event));
    }
    if (event->type() == QEvent::ContextMenu) {
        if (!combo)
            return false;
        PopupMenu1->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    // A press.
    const auto *press = static_cast<QMouseEvent *>(event);
    if (combo) {
        if (press->button() == Qt::RightButton)
            return true; // the menu comes with the context-menu event; the list stays shut
        m_pressedCombo = combo;
        m_comboPress.start();
        return false;
    }
    if (!PressedComboList(widget, press))
        return false;
    if (m_comboPress.elapsed() > QApplication::doubleClickInterval()) {
        m_pressedCombo = nullptr;
        return false;
    }
    OpenComboEditor(m_pressedCombo);
    return true;
}

// The box whose list the press just opened, when the event reaches that list.
bool TQTX57MainForm::PressedComboList(QWidget *widget, const QMouseEvent *event) const
{
    return m_pressedCombo && event->button() == Qt::LeftButton && widget->window() == m_pressedCombo->view()->window();
}

// The second press of a double click on the list the first press opened
// arrives as a double click on the list only, never as a press.
bool TQTX57MainForm::ListDoubleClick(QWidget *widget, const QMouseEvent *event)
{
    if (!PressedComboList(widget, event))
        return false;
    OpenComboEditor(m_pressedCombo);
    return true;
}

void TQTX57MainForm::OpenComboEditor(QComboBox *combo)
{
    m_pressedCombo = nullptr;
    combo->hidePopup();
    combo == ScanList ? ScanListDblClick() : MScanListDblClick();
}
