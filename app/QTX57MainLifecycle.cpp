// Start-up and shutdown of the main window: the settings file, the four list
// files, the title, the context menu and the double clicks on the combo boxes.
#include "app/QTX57Main.h"

#include "app/CopyDataService.h"
#include "app/CoreRigctlPanel.h"
#include "app/LineListModel.h"
#include "app/TransceiverLink.h"
#include "rigctl/RigctlServer.h"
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
#include <QScreen>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <utility>


TQTX57MainForm::TQTX57MainForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QTX57MainForm"));
    BuildControls();
    BuildShortcuts();
    BuildRigctl();
    ConnectHandlers();
    qApp->installEventFilter(this); // wheel events of every control of the window
    FormCreate();
    // The panel's own name on the session bus, and the link to a sibling.
    m_copyData = new TCopyDataService(this);
    m_link = new TTransceiverLink(this);
    BindCore();
    ReadTimer->start();
}

TQTX57MainForm::~TQTX57MainForm()
{
    qApp->removeEventFilter(this);
    delete m_rigctlServer; // before the panel it answers from
    m_rigctlServer = nullptr;
}

void TQTX57MainForm::FormCreate()
{
    m_iniFileName = m_files.IniFileName();

    const TPanelSettings loaded = m_files.LoadSettings();
    move(loaded.Left, loaded.Top);
    // A place on no screen now (a monitor that is gone) comes onto the main screen.
    if (!QGuiApplication::screenAt(pos()) && QGuiApplication::primaryScreen())
        move(PlaceInside(frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry()).topLeft());
    // The stored tuning shows from the start until the receiver's first
    // status line replaces it.
    m_core.SetTuning({loaded.Frequency, loaded.Mode, loaded.Bandwidth});
    ShowTuning();
    SpinEdit1->setValue(loaded.ScanPeriod);
    m_core.SetScanPeriod(loaded.ScanPeriod);
    m_core.SetTrcvType(loaded.TrcvType);
    m_core.SetWheelInvert(loaded.Wheel);
    N8->setChecked(loaded.Wheel);
    m_rigctlSettings = loaded.Rigctl;

    m_wheelStep = 0;
    m_savedWheelLines = uint32_t(QApplication::wheelScrollLines());

    LoadList(TListFile::Mem, TListId::Memories);
    LoadList(TListFile::Scan, TListId::ScanRanges);
    LoadList(TListFile::MScan, TListId::MemoryScanEntries);
    LoadList(TListFile::MGroup, TListId::Groups);

    // A load selects the first item of a box; the settings say what to show.
    SetMemListText(loaded.Memory);
    ScanList->setCurrentIndex(m_core.ScanRanges().findName(loaded.Scan));
    MScanList->setCurrentIndex(m_core.Groups().findRow(loaded.MScan));

    SetStatus(QString());
    ConfigureTuneButton();
    StartRigctl();
}

void TQTX57MainForm::FormShow()
{
    QTX57_connect_button->SetPush(true); // raises its click: connect at once

    if (!m_files.LoadProblems().isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            ReportProblems(QStringLiteral("次のファイルを読み込めませんでした"), m_files.LoadProblems());
        });
    }
}

void TQTX57MainForm::FormClose()
{
    QTX57_connect_button->SetPush(false); // raises no click
    m_core.Shutdown();
    m_rigctlServer->Close(); // no request may reach a closing panel

    TPanelSettings settings;
    settings.Left = m_placeAtClose.x();
    settings.Top = m_placeAtClose.y();
    settings.Mode = m_core.Tuning().Mode;
    settings.Bandwidth = m_core.Tuning().Bandwidth;
    settings.Frequency = m_core.Frequency();
    settings.ScanPeriod = SpinEdit1->value();
    settings.Memory = MemListText();
    settings.Scan = m_scanRanges->Text(ScanList->currentIndex());
    settings.MScan = m_groups->Text(MScanList->currentIndex());
    settings.TrcvType = m_core.TrcvType();
    settings.Wheel = m_core.WheelInvert();
    settings.Rigctl = m_rigctlSettings;
    m_files.SaveSettings(settings);

    m_files.SaveList(TListFile::Mem, m_core.Memories());
    m_files.SaveList(TListFile::Scan, m_core.ScanRanges());
    m_files.SaveList(TListFile::MScan, m_core.MemoryScanEntries());
    m_files.SaveList(TListFile::MGroup, m_core.Groups());

    QApplication::setWheelScrollLines(int(m_savedWheelLines));

    // Nobody may be there to answer a box when a signal closes the window;
    // the problems are on stderr then.
    if (!m_files.SaveProblems().isEmpty() && !m_closingFromSignal)
        ReportProblems(QStringLiteral("次のファイルを保存できませんでした"), m_files.SaveProblems());
}

void TQTX57MainForm::CloseFromSignal()
{
    m_closingFromSignal = true;
    close();
}

void TQTX57MainForm::SetStatus(const QString &text)
{
    setWindowTitle(QLatin1String(kTitle) + text);
}

// FormShow runs once the window is on the screen: the connect sequence blocks
// for the port's settle time, and the window should be there meanwhile. The
// expose paints the window at once; the queued start comes after that paint.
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
    MakeFollowingWindows();
    FormShow();
}

void TQTX57MainForm::MakeFollowingWindows()
{
    if (const std::function<void()> make = std::exchange(m_makeFollowingWindows, nullptr))
        make();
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
    MakeFollowingWindows(); // they exist until the program ends, whenever it closes
    CloseEditors();         // their edits reach the lists before the files are written
    FormClose();
    emit Closed();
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
        return HandleDisplayEvent(watched, event) || HandleMemListKey(watched, event);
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

// A missing file leaves the list as it is.
void TQTX57MainForm::LoadList(TListFile file, TListId list)
{
    LineList lines = m_core.List(list);
    m_files.LoadList(file, lines);
    m_core.ResetList(list, std::move(lines));
}

// The bytes of a picked item or of the text last set come back unchanged, so
// a label that is not valid cp932 is written back as it was read.
QByteArray TQTX57MainForm::MemListText() const
{
    const QString text = MemList->currentText();
    const int index = MemList->currentIndex();
    if (index >= 0 && MemList->itemText(index) == text)
        return m_memories->Text(index);
    if (text == cp932::toUnicode(m_memListBytes))
        return m_memListBytes;
    return cp932::fromUnicode(text).value_or(m_memListBytes);
}

void TQTX57MainForm::SetMemListText(const QByteArray &text)
{
    m_memListBytes = text;
    MemList->setCurrentIndex(-1);
    MemList->setEditText(cp932::toUnicode(text));
}
