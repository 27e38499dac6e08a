// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TQTX57MainForm: the main window, a thin shell over the panel core
// (app/PanelCore.h), which holds the state and the rules. Its whole face is
// built from panel buttons on the background button qvButton1: seven digit
// cells in a display panel, the mode and bandwidth selectors, the memory and
// scan combo boxes, and the connect, SET, scan and link buttons. Handlers keep
// their names and forward to the core; the window redraws from its signals.
//
// The window is split by concern over several files: the controls and their
// design values (QTX57MainControls.cpp), start-up and shutdown, where the
// core reads and writes the panel's files (QTX57MainLifecycle.cpp), the boxes
// and the spin box bound to the core's choices (QTX57MainChoices.cpp), the
// frequency display and wheel tuning (QTX57MainTuning.cpp), the keyboard
// (QTX57MainKeys.cpp), the connection, SET and the link
// (QTX57MainConnection.cpp), memories and scans
// (QTX57MainMemories.cpp), the editors (QTX57MainEditors.cpp), the
// network servers (QTX57MainServers.cpp, QTX57MainRigctl.cpp,
// QTX57MainFlrig.cpp, QTX57MainRemote.cpp) and the reception log
// (QTX57MainLog.cpp).
//
// Construction runs FormCreate; FormShow runs once the shown window is exposed
// and painted. The serial settings window and the three editor windows are
// made at their first use; the window owns them.
#include "app/FrequencyEntry.h"
#include "core/PanelCore.h"
#include "core/ReceiverPort.h"
#include "core/WheelTuning.h"
#include "serial/SerialLine.h"
#include "servers/Servers.h"
#include "widgets/QvTypes.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QMouseEvent;
class QSpinBox;
class QTimer;
class TCopyDataService;
class TCoreRigctlPanel;
class TLineListModel;
class TLogEntryForm;
class TLogForm;
class TReceptionLog;
class TMScanForm;
class TMemEditForm;
class TRadioGroup;
class TRemoteForm;
class TRemoteScheduleOnAir;
class TSCANForm;
class TScheduleForm;
class TScheduleModel;
class TSettingForm;
class TTransceiverLink;
class TqvButton;

class TQTX57MainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr char kTitle[] = "QTX57 CONTROLLER V1.21: ";
    static constexpr int kClientWidth = 794;
    static constexpr int kClientHeight = 162;

    explicit TQTX57MainForm(QWidget *parent = nullptr);
    ~TQTX57MainForm() override;

    // The serial settings window, made at its first use.
    TSettingForm *SettingForm();
    // The editor windows, each made at its first use; the memory-scan
    // editor imports through the memory editor, so it makes that one too.
    TMemEditForm *MemEditForm();
    TSCANForm *ScanEditForm();
    TMScanForm *MScanEditForm();
    // Editors of the caller's in place of the window's own (null: the
    // window makes its own at the first use); tests and the renderer.
    void SetEditorWindows(TMemEditForm *memEdit, TSCANForm *scanEdit, TMScanForm *mscanEdit);
    // The broadcast schedule window over its model beside the core, both made
    // at the first use; the model loads the newest schedule of the panel's
    // folders then.
    TScheduleForm *ScheduleForm();
    // The reception log, opened at its first use (its file in the folder the
    // panel writes its files in); a log that cannot be opened stays
    // refused, and its windows say why.
    TReceptionLog &ReceptionLog();
    // The log's windows, made at their first use.
    TLogEntryForm *LogEntryForm();
    TLogForm *LogForm();

    // How problems with the panel's files reach the user: a caption and the
    // "path: reason" lines. By default a warning box; tests put their own.
    using ProblemReporter = std::function<void(const QString &caption, const QStringList &lines)>;
    void SetProblemReporter(ProblemReporter reporter) { m_reportProblems = std::move(reporter); }
    // How the line's problems (a port that cannot be opened, its settings
    // file) reach the user while the window is open: a beep and a box that
    // leaves the window running. Tests put their own. After the close they
    // go to stderr.
    using LineProblemSink = std::function<void(const QString &text)>;
    void SetLineProblemSink(LineProblemSink sink) { m_lineProblemSink = std::move(sink); }

    // ---- lifecycle ----
    void FormCreate();
    void FormShow();
    void StartBus();
    void FormClose();
    // Closes the window for SIGTERM, SIGINT or SIGHUP: the normal close, with
    // no modal box, since nobody may be there to answer it.
    void CloseFromSignal();
    void SetStatus(const QString &text);

    // The panel's state and rules; the window shows it and forwards to it.
    TPanelCore &Core() { return m_core; }
    const TPanelCore &Core() const { return m_core; }
    // The line to the receiver, the core's port.
    TSerialLine &Line() { return m_line; }
    const TSerialLine &Line() const { return m_line; }
    // The link to a sibling; made at the first paint, or here when asked first.
    TTransceiverLink *Link();
    // The network servers (servers/Servers.h): their module is loaded when
    // a server is switched on or the remote page's window opens; null before.
    TServers *Servers() const { return m_servers; }
    // The remote page's window, made at its first use; null, with the
    // reason, when the servers' module cannot be loaded.
    TRemoteForm *RemoteForm(QString *error = nullptr);

    // ---- receiver protocol on the panel ----
    PanelTuning Tuning() const { return m_core.Tuning(); }
    std::optional<QByteArray> MakeFrame() const { return m_core.MakeFrame(); }
    // False, panel unchanged, for a line too short to be a status line.
    bool ApplyFrame(QByteArrayView line) { return m_core.ApplyFrame(line); }
    std::optional<QByteArray> MakeSetting() const { return m_core.MakeSetting(); }
    void ApplySetting(QByteArrayView setting) { m_core.ApplySetting(setting); }

    // ---- connection and poll cycle ----
    void QTX57_connect_buttonClick();
    void SETButtonClick();
    void ToggleDoubleClicked(TqvButton *button);
    void ReadTimerTimer() { m_core.PollTick(); }
    void HandleReply(const QByteArray &line) { m_core.HandleReply(line); }
    void SendCommand(const QByteArray &text) { m_core.SendCommand(text); }
    void SendToTransceiver() { m_core.SendToTransceiver(); }
    void tune_buttonClick();

    // ---- memories and scans ----
    void MemListSelect(int index);
    void MW_ButtonClick();
    void DEL_ButtonClick();
    void UndoMemoryDelete();
    void Scan_ButtonClick();
    void MScan_ButtonClick();
    void SCANTimerTimer() { m_core.ScanTick(); }

    // ---- frequency display and wheel tuning ----
    void ShowFrequency();
    // Enter and leave of the digit cells DSP1 ... DSP7 (cell = n of DSPn).
    void DSPMouseEnter(int cell);
    void DSPMouseLeave(int cell);
    // One notch toward the user / away from the user; false leaves the event
    // to the focused control (the pointer is over no cell).
    bool FormMouseWheelDown();
    bool FormMouseWheelUp();
    void N8Click();
    // A language chosen in the menu: kept in the settings file, spoken from
    // the next start on (app/Language.h).
    void LanguageClick(const QByteArray &language);
    void N11Click(); // the server on or off

    // ---- menu and double clicks ----
    void MemListDblClick();
    void ScanListDblClick();
    void MScanListDblClick();
    void N12Click(); // the broadcast schedule
    // "受信ログに記録": a new entry from the panel's tuning and the time, and
    // the schedule's row on the dial when its window has one.
    void N13Click();
    void N14Click(); // the reception log's window
    // A new entry from the schedule's row.
    void LogScheduleRow(int row);
    void N15Click(); // the remote page's window

    // The memory box's text as cp932 (the core's); setting it fills the
    // field and selects no item.
    QByteArray MemListText() const { return m_core.MemoryText(); }
    void SetMemListText(const QByteArray &text);

    TqvButton *DSP(int cell) const { return m_cells.at(size_t(cell - 1)); }
    const QStringList &SaveProblems() const { return m_core.Files().SaveProblems(); }

    // ---- controls ----
    TqvButton *qvButton1 = nullptr;
    TqvButton *frequency_panel = nullptr;
    TqvButton *DSP7 = nullptr, *DSP6 = nullptr, *DSP5 = nullptr, *DSP4 = nullptr,
              *DSP3 = nullptr, *DSP2 = nullptr, *DSP1 = nullptr;
    TqvButton *qvButton10 = nullptr, *qvButton7 = nullptr;
    TRadioGroup *Mode_Selector = nullptr;
    TRadioGroup *BandWidth_Selector = nullptr;
    QComboBox *ScanList = nullptr;
    QComboBox *MScanList = nullptr;
    QComboBox *MemList = nullptr;
    TqvButton *Scan_Button = nullptr, *MScan_Button = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    TqvButton *SETButton = nullptr, *tune_button = nullptr, *QTX57_connect_button = nullptr;
    TqvButton *MW_Button = nullptr, *DEL_Button = nullptr;
    QTimer *ReadTimer = nullptr; // the core's poll timer
    QTimer *SCANTimer = nullptr; // the core's scan timer
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr, *N7 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr,
            *N6 = nullptr, *N8 = nullptr, *N9 = nullptr, *N2 = nullptr;
    QAction *N10 = nullptr; // separator
    QAction *N11 = nullptr; // the rigctld-compatible server on or off
    QAction *N20 = nullptr; // the flrig-compatible server on or off
    QAction *N12 = nullptr; // the broadcast schedule
    QAction *N13 = nullptr; // a new entry in the reception log
    QAction *N14 = nullptr; // the reception log
    QAction *N15 = nullptr; // the remote page's window
    QMenu *N30 = nullptr;   // the language, in a menu of its own
    QAction *N31 = nullptr, *N32 = nullptr; // Japanese, English

    QString IniFileName() const { return m_core.Files().IniFileName(); }
    int32_t WheelStep() const { return m_wheelStep; }

signals:
    // The window is on the screen and painted, its start (FormShow) done.
    void OnScreen();
    // FormClose has run: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildFrequencyPanel();
    void BuildSelectors();
    void BuildComboBoxes();
    void BuildScanControls();
    void BuildButtons();
    void BuildTimersAndMenu();
    void BuildLanguageMenu();
    void ConnectHandlers();
    void ConfigureTuneButton();
    void BindCore();
    void BindChoices();
    void ShowChoices();
    void ShowScanPeriod(int seconds);
    void ShowScanRange(int row);
    void ShowGroup(int row);
    void ShowMemoryText(const QByteArray &text);
    void FollowMemoryText(const QByteArray &text);
    void MemListEdited();
    QByteArray MemListShownBytes() const;
    void ShowTuning();
    void SyncButtons();
    int SelectedMemory() const;
    // What the memory box showed before a change of the memory list.
    struct TMemoryBoxKept {
        enum class TKind { None, Inserted, Removed, Reset };
        TKind Kind = TKind::None;
        bool Picked = false;    // an item was picked
        bool RowPicked = false; // the removed row was the picked one
    };
    void KeepMemoryBox(TMemoryBoxKept::TKind kind, int first, int last);
    void ListChanged();
    bool HandleMemListKey(QObject *watched, QEvent *event);
    bool HandleUndoKey(QObject *watched, QEvent *event);
    void AskWithBox();
    void SendFrameToLink(const QByteArray &frame);
    bool HandleComboMouse(QObject *watched, QEvent *event);
    bool PressedComboList(QWidget *widget, const QMouseEvent *event) const;
    bool ListDoubleClick(QWidget *widget, const QMouseEvent *event);
    void OpenComboEditor(QComboBox *combo);
    // Keyboard tuning.
    void BuildShortcuts();
    bool HandleDisplayEvent(QObject *watched, QEvent *event);
    bool HandleDisplayKey(QKeyEvent *event);
    void DisplayFocusIn(Qt::FocusReason reason);
    void DisplayFocusOut();
    void SetFocusCell(int cell);
    void MoveFocusCell(int cell);
    void TypeDigit(char digit);
    void CommitEntry();
    void EndEntry();
    void ShowCells(const QByteArray &texts, TColor color);
    // The servers, their module loaded at the first call; null, with the
    // reason, when it cannot be.
    TServers *LoadServers(QString *error);
    // A rigctld- or flrig-compatible server listens as settings say, its
    // menu item checked while it does; false, with the reason, when the
    // port, the address or the servers' module cannot be had.
    bool ApplyTuningServer(TServers::TServer server, const TRigctlSettings &settings, QAction *item, QString *error);
    void BuildRigctl();
    bool ApplyRigctl(QString *error);
    void StartRigctl();
    void BuildFlrig();
    bool ApplyFlrig(QString *error);
    void StartFlrig();
    void N20Click(); // the flrig-compatible server on or off
    void BuildRemote();
    void StartRemote();
    void OfferOnAir();
    void CloseEditors();
    void CloseLogWindows();
    void ReportProblems(const QString &caption, const QStringList &lines);
    void ShowLoadProblems();
    bool HandleWheel(QWheelEvent *event);
    void ShowWindow(QWidget *window);
    void ShowSettingForm();
    void ShowLineProblem(const QString &text);
    void WindowExposed();
    void StartOnScreen();
    void WireMemEdit(TMemEditForm *memEdit);
    void WireScanEdit(TSCANForm *scanEdit);
    void WireMScanEdit(TMScanForm *mscanEdit);

    TSerialLine m_line;
    TPanelCore m_core;
    TTransceiverLink *m_link = nullptr;
    std::unique_ptr<TCoreRigctlPanel> m_rigctlPanel;
    TServers *m_servers = nullptr;
    QPointer<TRemoteForm> m_remoteForm;
    std::unique_ptr<TRemoteScheduleOnAir> m_remoteOnAir;
    TCopyDataService *m_copyData = nullptr;
    std::array<TqvButton *, 7> m_cells{}; // DSP1 ... DSP7
    int32_t m_wheelStep = 0;       // step of the cell under the pointer, 0 over none
    int m_focusCell = 7;           // n of the cell with the keyboard focus mark
    QWidget *m_focusMark = nullptr;
    TFrequencyEntry m_entry;       // a frequency being typed over the cells
    int m_entryStartCell = 7;
    uint32_t m_savedWheelLines = 0;
    QStringList m_loadProblems;
    wheeltuning::NotchCounter m_notches;
    QPointer<TSettingForm> m_settingForm;
    QPointer<TMemEditForm> m_memEdit;
    QPointer<TSCANForm> m_scanEdit;
    QPointer<TMScanForm> m_mscanEdit;
    // The editors the window made itself.
    std::unique_ptr<TMemEditForm> m_ownMemEdit;
    std::unique_ptr<TSCANForm> m_ownScanEdit;
    std::unique_ptr<TMScanForm> m_ownMScanEdit;
    std::unique_ptr<TScheduleModel> m_schedule;
    std::unique_ptr<TScheduleForm> m_scheduleForm;
    std::unique_ptr<TReceptionLog> m_receptionLog;
    std::unique_ptr<TLogEntryForm> m_logEntryForm;
    std::unique_ptr<TLogForm> m_logForm;
    // A press on a drop-down box that opened its list: a second press in the
    // list soon after is the box's double click.
    QPointer<QComboBox> m_pressedCombo;
    QElapsedTimer m_comboPress;
    ProblemReporter m_reportProblems;
    LineProblemSink m_lineProblemSink;
    QStringList m_lineLoadProblems; // said at FormShow
    // The memory box shows the core's text; what it does while the window
    // sets it is not the user's. (The other boxes need no such flag: the core
    // takes a choice it holds already as no change.)
    bool m_showingCore = false;
    TMemoryBoxKept m_memKept;
    bool m_closingFromSignal = false;
    bool m_closed = false;
    QPoint m_placeAtClose; // where the window was when it went, for the settings file
    bool m_formShowPending = false; // shown, FormShow waits for the window to be exposed
};
