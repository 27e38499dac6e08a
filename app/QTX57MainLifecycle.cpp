// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the main window: the core reads the panel's files
// at start and writes them at close, the window shows what it read; the
// title, the context menu and the double clicks on the combo boxes.
#include "app/QTX57Main.h"

#include "app/LogEntryForm.h"
#include "app/LogForm.h"
#include "log/ReceptionLog.h"
#include "app/ScheduleForm.h"
#include "app/RemoteForm.h"
#include "app/RemoteScheduleOnAir.h"
#include "schedule/ScheduleModel.h"

#include "app/CopyDataService.h"
#include "app/CoreRigctlPanel.h"
#include "app/RefusalTip.h"
#include "core/LineListModel.h"
#include "servers/Servers.h"
#include "app/TransceiverLink.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "common/Cp932.h"
#include "common/ScreenPlacement.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QScreen>
#include <QDialog>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>


TQTX57MainForm::TQTX57MainForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QTX57MainForm"));
    m_core.ReadFilesAhead(); // while the controls are made; FormCreate takes what was read
    BuildControls();
    BuildShortcuts();
    BuildRigctl();
    BuildFlrig();
    BuildRemote();
    ConnectHandlers();
    qApp->installEventFilter(this); // wheel events of every control of the window
    TByteTextField::SetRefusalDisplay(ShowRefusal); // the editors' fields refuse as the panel does
    FormCreate();
    BindCore();
    ReadTimer->start();
}

TQTX57MainForm::~TQTX57MainForm()
{
    qApp->removeEventFilter(this);
    // The editors go first: the memory-scan editor names the memory editor.
    m_ownMScanEdit.reset();
    m_ownScanEdit.reset();
    m_ownMemEdit.reset();
    delete m_remoteForm;
    delete m_servers; // before the panel they answer from and the rows they show
    m_servers = nullptr;
}

void TQTX57MainForm::FormCreate()
{
    {
        // Said once the window is on the screen.
        const QMetaObject::Connection loading = connect(
            &m_line, &TSerialLine::Problem, this, [this](const QString &text) { m_lineLoadProblems.append(text); });
        m_line.Load();
        disconnect(loading);
    }

    m_loadProblems = m_core.LoadFiles();
    move(m_core.WindowPlace());
    // A place on no screen now (a monitor that is gone) comes onto the main screen.
    if (!QGuiApplication::screenAt(pos()) && QGuiApplication::primaryScreen())
        move(PlaceInside(frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry()).topLeft());
    ShowTuning();
    N8->setChecked(m_core.WheelInvert());

    m_wheelStep = 0;
    m_savedWheelLines = uint32_t(QApplication::wheelScrollLines());

    // A load selects the first item of a box; the core says what to show.
    ShowChoices();

    SetStatus(QString());
    ConfigureTuneButton();
    StartRigctl();
    StartFlrig();
    StartRemote();
}

// The panel's own name on the session bus, and the link to a sibling: once
// the window is on the screen (the folder lock has already decided which
// copy runs), so the bus costs the first paint nothing.
void TQTX57MainForm::StartBus()
{
    if (m_link)
        return;
    m_copyData = new TCopyDataService(this);
    m_link = new TTransceiverLink(this);
}

TTransceiverLink *TQTX57MainForm::Link()
{
    StartBus();
    return m_link;
}

void TQTX57MainForm::FormShow()
{
    StartBus();
    for (const QString &problem : std::exchange(m_lineLoadProblems, {}))
        ShowLineProblem(problem);
    QTX57_connect_button->SetPush(true); // raises its click: connect at once

    if (!m_loadProblems.isEmpty())
        ShowLoadProblems();
}

// No input asked for what start-up found: it goes to stderr and to a window
// beside the panel that waits for nobody.
void TQTX57MainForm::ShowLoadProblems()
{
    const QString caption = tr("次のファイルを読み込めませんでした");
    for (const QString &problem : m_loadProblems)
        std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(problem));
    if (m_reportProblems) {
        m_reportProblems(caption, m_loadProblems);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, caption, m_loadProblems.join(QLatin1Char('\n')), QMessageBox::Ok,
                                this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void TQTX57MainForm::FormClose()
{
    QTX57_connect_button->SetPush(false); // raises no click
    m_core.Shutdown();
    if (m_servers)
        m_servers->CloseTuningServers(); // no request may reach a closing panel
    // While the event loop still runs; nobody may be there for a box.
    if (const FileResult serial = m_line.SaveAtExit(); !serial)
        std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(serial.message));

    m_core.SetWindowPlace(m_placeAtClose);
    const QStringList problems = m_core.SaveFiles();

    QApplication::setWheelScrollLines(int(m_savedWheelLines));

    // Nobody may be there to answer a box when a signal closes the window;
    // the problems are on stderr then.
    if (!problems.isEmpty() && !m_closingFromSignal)
        ReportProblems(tr("次のファイルを保存できませんでした"), problems);
}

// A modal box or file dialog open now waits for an answer nobody may give:
// each is answered as its Cancel would be, so the handler that opened it
// goes on, and a close already under way (a box of its own) ends.
void TQTX57MainForm::CloseFromSignal()
{
    m_closingFromSignal = true;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break; // it would not go
    }
    close();
}

void TQTX57MainForm::SetStatus(const QString &text)
{
    // The core's states are Japanese; shown in the language spoken.
    setWindowTitle(QLatin1String(kTitle) + QCoreApplication::translate("panelstatus", text.toUtf8().constData()));
}

// FormShow runs once the window is on the screen: the expose paints the
// window at once; the queued start, and with it the first connect, comes
// after that paint.
void TQTX57MainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_formShowPending = true;
}

void TQTX57MainForm::WindowExposed()
{
    if (!m_formShowPending || !windowHandle() || !windowHandle()->isExposed())
        return;
    m_formShowPending = false;
    QMetaObject::invokeMethod(this, &TQTX57MainForm::StartOnScreen, Qt::QueuedConnection);
}

// A close that came first leaves the port alone.
void TQTX57MainForm::StartOnScreen()
{
    if (m_closed)
        return;
    FormShow();
    emit OnScreen();
}

void TQTX57MainForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    // The window goes at once; closing the editors and writing the files take
    // their time after that. Its place is taken first, before events that
    // come with the hide could move it.
    m_placeAtClose = pos();
    hide();
    CloseEditors(); // their edits reach the lists before the files are written
    FormClose();
    emit Closed();
}

// Where the shown window is goes to the settings file at once, as every
// other change does.
void TQTX57MainForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible() && !m_closed)
        m_core.SetWindowPlace(pos());
}

void TQTX57MainForm::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->popup(event->globalPos());
    event->accept();
}

bool TQTX57MainForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Expose:
        if (watched == windowHandle())
            WindowExposed();
        return false;
    case QEvent::Wheel:
        if (watched->isWidgetType() && (watched == this || isAncestorOf(static_cast<QWidget *>(watched))))
            return HandleWheel(static_cast<QWheelEvent *>(event));
        return false;
    case QEvent::MouseButtonPress:
        return HandleDisplayEvent(watched, event) || HandleComboMouse(watched, event);
    case QEvent::KeyPress:
        return HandleUndoKey(watched, event) || HandleDisplayEvent(watched, event) || HandleMemListKey(watched, event);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return HandleDisplayEvent(watched, event);
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        return HandleComboMouse(watched, event);
    default:
        return false;
    }
}

void TQTX57MainForm::ReportProblems(const QString &caption, const QStringList &lines)
{
    if (m_reportProblems) {
        m_reportProblems(caption, lines);
        return;
    }
    QMessageBox::warning(this, caption, lines.join(QLatin1Char('\n')));
}

void TQTX57MainForm::ShowWindow(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

