// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TPanelCore: the panel's state and rules, free of widgets. The main window
// binds its controls to it; everything else that reads or changes the panel
// (the editors, the transceiver link, the network server) talks to the core.
//
// What it owns:
// - the tuning: dial frequency, mode and bandwidth codes (-1: none selected);
// - the connection and poll cycle: the wanted connection (the connect button),
//   SET mode, the dialogue memory (TPollCycle), the current frame, ReadTimer;
// - the watch for a receiver that does not answer (PanelCoreAnswer.cpp);
// - the four line lists (TPanelLists): memories, scan ranges, memory-scan
//   entries and groups, read-only outside; every change goes through the
//   core's list methods, which tell it row by row;
// - the scan state: step list, index, period, SCANTimer, which scan runs;
// - the panel's choices (PanelCoreChoices.cpp): the chosen scan range and
//   memory-scan group (rows that follow their lists), the memory box's text
//   as cp932 bytes, the window's place and the server's settings;
// - the panel's files (PanelCoreFiles.cpp): the settings file and the four
//   list files, read at start through one TPanelFiles; once read, each
//   change reaches its file within a second (a burst of changes is written
//   once, on a thread of its own, atomically), and the close writes them all
//   once more;
// - the transceiver link's type and pushed state, and the wheel inversion;
// - the wait for a lost device to come back (PanelCoreReconnect.cpp).
// The memory rules are in PanelCoreMemory.cpp, the scans in PanelCoreScan.cpp.
//
// What it asks of the port (TReceiverPort): connect, disconnect, close at
// once, the open state, send a text, whether the device is present; the port
// tells of the outcome of a connect (which comes later, from the event loop),
// received lines, a lost device and newly applied settings.
//
// What it tells (signals): the tuning changed (redraw the digits and the
// selectors), the status text changed (the title), a button state changed
// that the user did not change (the connect or a scan button released), a
// row of a list inserted, removed or changed (TPanelLists), and a frame for
// the transceiver link, and a change of a choice, the scan period or the
// server's settings (each told only when the value changed).
//
// Where features go: a new way to tune the receiver calls RequestTuning (the
// rules of a memory recall); a new way to read it calls Tuning(). Timers and
// received lines run on the thread of the core (the GUI thread); handlers may
// be called directly by tests instead of waiting for the timers.
#include "core/PanelFiles.h"
#include "core/PollCycle.h"
#include "core/Protocol.h"
#include "core/ReceiverPort.h"
#include "core/ScanSteps.h"
#include "core/PanelLists.h"
#include "common/BackgroundSaver.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QTimer;

// The panel's states, as the title bar shows them (in the language spoken:
// the window translates them in context "panelstatus").
namespace panelstatus {
inline const QString CannotOpen = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "QTX-57Aへ接続準備ができません"));
inline const QString Ready = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "QTX-57Aへ接続準備ができました"));
inline const QString Problem = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "QTX-57Aへ接続に問題があります"));
inline const QString Disconnected = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "QTX-57Aへの接続を解除しました"));
inline const QString Connected = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "QTX-57Aへ接続しました"));
inline const QString Waiting = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "QTX-57Aの再接続を待っています"));
inline const QString NoAnswer = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "QTX-57Aが応答しません"));
inline const QString NoDescriptors = QStringLiteral(QT_TRANSLATE_NOOP("panelstatus", "開いているファイルが多すぎてQTX-57Aを開けません。再接続を待っています"));
} // namespace panelstatus

class TPanelCore : public TPanelLists {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 200;
    // While a lost device is awaited, its path is looked at this often; it
    // must be seen at two looks in a row (time for udev to set its rights).
    static constexpr int kReconnectIntervalMs = 1000;
    static constexpr int kReconnectSightings = 2;
    // A request the receiver has not answered for this long puts NoAnswer in
    // the title.
    static constexpr int kAnswerWaitMs = 3000;

    explicit TPanelCore(QObject *parent = nullptr);
    ~TPanelCore() override;

    // The port the core talks through; not owned. Null: no port (nothing opens).
    void SetPort(TReceiverPort *port);
    TReceiverPort *Port() const { return m_port; }

    // ---- tuning ----
    const PanelTuning &Tuning() const { return m_tuning; }
    int32_t Frequency() const { return m_tuning.Frequency; }
    void SetFrequency(int32_t hertz);
    // Indices are clamped as the selector groups clamp them.
    void SetMode(int index);
    void SetBandwidth(int index);
    void SetTuning(const PanelTuning &tuning);

    std::optional<QByteArray> MakeFrame() const { return ::MakeFrame(m_tuning); }
    std::optional<QByteArray> MakeSetting() const { return ::MakeSetting(m_tuning); }
    // False, tuning unchanged, for a line too short to be a status line.
    bool ApplyFrame(QByteArrayView line);
    void ApplySetting(QByteArrayView setting);

    // ---- wheel and keyboard steps ----
    bool WheelInvert() const { return m_wheelInvert; }
    void SetWheelInvert(bool invert);
    // The language chosen in the menu ("ja", "en"), empty for the desktop's.
    const QByteArray &Language() const { return m_language; }
    void SetLanguage(const QByteArray &language);
    // One notch toward / away from the user over a digit of the given step.
    void WheelDown(int32_t step);
    void WheelUp(int32_t step);
    // A key's step: up raises, down lowers, whatever the wheel's inversion.
    void StepUp(int32_t step);
    void StepDown(int32_t step);

    // ---- connection and poll cycle ----
    // The connect button was pushed (true) or released (false).
    void ConnectClick(bool pushed);
    bool ConnectPushed() const { return m_connectPushed; }
    // Tells ButtonsChanged when the state changed (the page may push SET).
    void SetSetMode(bool pushed);
    bool InSetMode() const { return m_setMode; }
    void PollTick();
    void HandleReply(const QByteArray &line);
    // True when the text was handed to the line. A line that has gone is
    // closed (see SendFailed); a stalled one is kept and the text dropped.
    bool SendCommand(const QByteArray &text);
    // The window closes: the connect button goes up without a click and both
    // timers stop. The line is closed a moment later, from the event loop,
    // so its fixed closing waits come after the window is gone.
    void Shutdown();

    const TPollCycle &Poll() const { return m_poll; }
    // Received lines that were neither the handshake answer nor a status
    // line (noise, a line cut short): counted and dropped.
    quint64 DroppedLines() const { return m_droppedLines; }
    const QByteArray &CurrentFrame() const { return m_currentFrame; }
    const QString &Status() const { return m_status; }
    QTimer *ReadTimer() const { return m_readTimer; }
    QTimer *ScanTimer() const { return m_scanTimer; }

    // ---- a receiver that does not answer ----
    // A text that asks for an answer ("Q", or one ending in "R") starts the
    // wait unless it runs already; any line from the receiver ends it. When
    // it runs out the title says NoAnswer, and the poll goes on as before;
    // the next line from the receiver puts back the title of the moment
    // (Ready while the handshake is pending, else Connected). SET frames,
    // which get no answer, and the pauses between scan steps start nothing.
    QTimer *AnswerTimer() const { return m_answerTimer; }
    void AnswerTimeout();

    // ---- reconnecting ----
    // A line lost while the connect button is pushed is awaited: the title
    // says so, and once the device is back the core connects again with a new
    // handshake. Releasing the button stops the wait.
    bool WaitingForDevice() const;
    QTimer *ReconnectTimer() const { return m_reconnectTimer; }
    void ReconnectTick();

    // ---- transceiver link ----
    int TrcvType() const { return m_trcvType; }
    void SetTrcvType(int type);
    bool LinkPushed() const { return m_linkPushed; }
    void SetLinkPushed(bool pushed) { m_linkPushed = pushed; }
    // Hands the panel's frame to the link (TransceiverFrame) when it has one.
    void SendToTransceiver();

    // ---- tuning requests ----
    enum class TRequestResult {
        Sent,         // polling: the frame went out with a status request
        Taken,        // SET mode: the panel took it; the next tick sends it
        NotConnected, // no open line, or it went with the send
        Unframable,   // no frame can carry it: nothing changed
        Stalled,      // the line takes no bytes now: the frame was dropped
    };
    // Tunes the receiver as a memory recall does, from outside the panel
    // (the network server, a typed frequency). A running scan ends first.
    TRequestResult RequestTuning(const PanelTuning &tuning);

    // ---- memory channels ----
    // Asks the user a Yes/No question; true for Yes. Unset: every answer is No.
    using Question = std::function<bool(const QString &text)>;
    void SetQuestion(Question ask) { m_ask = std::move(ask); }
    const Question &CurrentQuestion() const { return m_ask; }
    static const QString kEmptyChannelQuestion;
    // The question MW asks before it overwrites memory label: the tuning the
    // memory holds (setting held) and the one that replaces it.
    static QString OverwriteQuestion(QByteArrayView label, QByteArrayView held, QByteArrayView replacement);
    // A stored setting as the user reads it: "7050.00 kHz LSB 3KHz".
    static QString SettingText(QByteArrayView setting);

    // Recalls memory index (a pick from the memory box).
    void MemListSelect(int index);
    enum class TMemoryWrite {
        Added,
        Overwritten,
        Kept,      // the user answered No to the overwrite question
        BadLabel,  // the label has "=" or a line break
        NoSetting, // the panel's tuning is no setting (a selector at -1, a
                   // frequency outside the 8-digit field)
    };
    // Stores the panel's tuning under label, or under the next free number
    // when the label is blank.
    TMemoryWrite MemoryWrite(const QByteArray &label);
    // Stores a given setting under label as MW stores the panel's tuning:
    // a label that exists is overwritten only when the question says Yes.
    TMemoryWrite MemoryStore(const QByteArray &label, const QByteArray &setting);
    // MemoryStore for each label and setting in turn, the new memories
    // appended together at the end: one insertion however many there are.
    QList<TMemoryWrite> MemoryStoreAll(const QList<std::pair<QByteArray, QByteArray>> &memories);
    // Deletes memory index, or with no item selected (-1) the memory that
    // MemoryWrite would find for label.
    // Returns the line deleted, empty when none was; the last deletion can be
    // undone.
    QByteArray MemoryDelete(int index, const QByteArray &label);
    enum class TMemoryUndo {
        Restored,    // the deleted memory is back in its row
        Nothing,     // no deletion to undo (or it was undone already)
        LabelExists, // a memory of that label was stored since: nothing changed
    };
    // Puts the memory the last MemoryDelete removed back where it was (at
    // the end when the list is shorter now).
    TMemoryUndo UndoMemoryDelete();
    // The line the last MemoryDelete removed while it can be undone; empty otherwise.
    const QByteArray &UndoableMemory() const { return m_deletedMemory; }
    // The label MemoryWrite gives a blank label: one above the largest number.
    QByteArray NextMemoryLabel() const;

    // ---- scans ----
    // What a push or release of a scan button came to.
    enum class TScanStart {
        Running,        // the scan is armed
        Stopped,        // the button was released: the scan ended
        NoRange,        // SCAN with no range chosen: the button is released
        NoSteps,        // the range yields no step (stop below start): released
        NoGroup,        // MSCAN with no group chosen: the button is released
        NothingChecked, // the group has no checked entry: pushed, no scan runs
    };
    // The scan buttons were pushed or released; they scan the chosen range
    // and the chosen group.
    TScanStart ScanClick(bool pushed);
    TScanStart MScanClick(bool pushed);
    void ScanTick();
    bool ScanPushed() const { return m_scanPushed; }
    // A scan is armed: its button is pushed over a list of steps.
    bool ScanRunning() const { return (m_scanPushed || m_mscanPushed) && !m_scanSteps.IsEmpty(); }
    bool MScanPushed() const { return m_mscanPushed; }
    const TScanSteps &ScanSteps() const { return m_scanSteps; }
    int ScanIndex() const { return m_scanIndex; }
    int ScanPeriod() const { return m_scanPeriod; }
    // Read again at every step; 0 or less arms no step at all.
    void SetScanPeriod(int seconds);

    // ---- the panel's choices ----
    // The chosen scan range and group: a row of ScanRanges() and of Groups(),
    // -1 for none (a row outside the list chooses none). A chosen row follows
    // its list: it moves with insertions and removals before it; a removed
    // chosen row gives way to the row now in its place, else the last; the
    // first row put into an empty list is chosen when none was; a reset keeps
    // the row while the list is long enough.
    int ScanRangeRow() const { return m_scanRangeRow; }
    void ChooseScanRange(int row);
    // The chosen range's name, empty for none.
    QByteArray ScanRangeName() const;
    int GroupRow() const { return m_groupRow; }
    void ChooseGroup(int row);
    // The chosen group's line, none for none.
    std::optional<QByteArray> GroupLine() const;
    // The memory box's text as cp932 (not necessarily valid cp932: a label
    // read from the files is kept byte for byte).
    const QByteArray &MemoryText() const { return m_memoryText; }
    void SetMemoryText(const QByteArray &text);
    // Where the window is (the settings file's "Left" and "Top").
    QPoint WindowPlace() const { return m_windowPlace; }
    void SetWindowPlace(QPoint place);
    // The rigctld-compatible server's settings; the server applies them.
    const TRigctlSettings &RigctlSettings() const { return m_rigctlSettings; }
    void SetRigctlSettings(const TRigctlSettings &settings);
    // The flrig-compatible server's settings (section "FLRIG").
    const TRigctlSettings &FlrigSettings() const { return m_flrigSettings; }
    void SetFlrigSettings(const TRigctlSettings &settings);
    // The remote page's settings; its server applies them.
    const TRemoteSettings &RemoteSettings() const { return m_remoteSettings; }
    void SetRemoteSettings(const TRemoteSettings &settings);

    // ---- the panel's files ----
    // Reads the settings file and the four list files into the core: the
    // tuning, the scan period, the link type, the wheel, the server, the
    // place, the lists, then the memory text and the choices (the range by
    // name, the group by its line). Returns the files that could not be read.
    QStringList LoadFiles();
    // Starts reading those files on a worker thread, so that LoadFiles (which
    // waits for the read) only takes what was read: a window can be made
    // meanwhile. LoadFiles without it reads them itself.
    void ReadFilesAhead();
    // Writes them from the core, after the writes under way; returns the
    // files that could not be written. Changes after it write nothing.
    QStringList SaveFiles();
    const TPanelFiles &Files() const { return m_files; }
    // A change is written once none has come for kSaveQuietMs, and at the
    // latest kSaveLatestMs after the first one not yet written.
    static constexpr int kSaveQuietMs = 250;
    static constexpr int kSaveLatestMs = 800;
    QTimer *SaveTimer() const { return m_saveTimer; }
    // Hands the changes not yet written to the writing thread now
    // (SaveTimer's handler), and with wait returns once they are on disk.
    void SaveChanges(bool wait = false);
    // Saves run by the writing thread so far, in all and of one file.
    long FileWrites() const;
    long FileWrites(const QString &path) const;

signals:
    void TuningChanged();
    void StatusChanged(const QString &text);
    // The core changed a button's pushed state on its own.
    void ButtonsChanged();
    void TransceiverFrame(const QByteArray &frame);
    void ScanRangeChosen(int row);
    void GroupChosen(int row);
    void MemoryTextChanged(const QByteArray &text);
    void ScanPeriodChanged(int seconds);
    void RigctlSettingsChanged();
    void FlrigSettingsChanged();
    void RemoteSettingsChanged();
    // A file written after a change could not be written ("path: reason").
    void SaveFailed(const QString &problem);

private:
    void SetStatus(const QString &text);
    void Connect();
    void ConnectFinished(TReceiverPort::TConnectResult result);
    void Disconnect();
    void ReleaseConnect(const QString &status);
    void DeviceLost();
    void SettingsApplied();
    void SendFailed();
    void StartPolling();
    void WaitForDevice();
    void StopWaiting();
    void AwaitAnswer(const QByteArray &sent);
    void Answered();
    void StopAnswerWait();
    bool PortOpen() const;
    bool SendRecall(const QByteArray &frame);
    bool Ask(const QString &text) const { return m_ask && m_ask(text); }
    void ReleaseScanButton(bool &pushed);
    void ArmScan();
    void StartScanTimer();
    void EndScan();
    void FollowLists();
    void FollowInsertion(TListId list, int first, int last);
    void FollowRemoval(TListId list, int first, int last);
    void FollowReset(TListId list);
    void FollowForSaving();
    TPanelSettings SettingsToSave() const;
    // A change of what a file holds: it is written soon.
    void NoteSettingsChange();
    void NoteListChange(TListId list);
    void ArmSave();

    QPointer<TReceiverPort> m_port;
    PanelTuning m_tuning{0, 0, 0};
    TPollCycle m_poll;
    QByteArray m_currentFrame;
    QString m_status;
    bool m_connectPushed = false;
    bool m_setMode = false;
    bool m_linkPushed = false;
    bool m_wheelInvert = false;
    QByteArray m_language;
    int m_trcvType = 0;
    QTimer *m_readTimer = nullptr;
    QTimer *m_scanTimer = nullptr;
    QTimer *m_reconnectTimer = nullptr;
    QTimer *m_answerTimer = nullptr;
    int m_sightings = 0; // successive looks that found the lost device
    quint64 m_droppedLines = 0;
    quint64 m_droppedWrites = 0; // the port's count when last looked at

    Question m_ask;
    QByteArray m_deletedMemory; // the last deletion, until undone
    int m_deletedRow = -1;
    TScanSteps m_scanSteps;
    int m_scanIndex = 0;
    int m_scanPeriod = 2;
    bool m_scanPushed = false;
    bool m_mscanPushed = false;

    int m_scanRangeRow = -1;
    int m_groupRow = -1;
    QByteArray m_memoryText;
    QPoint m_windowPlace;
    TRigctlSettings m_rigctlSettings;
    TRigctlSettings m_flrigSettings = DefaultFlrigSettings();
    TRemoteSettings m_remoteSettings;
    TPanelFiles m_files;
    // What the files hold, as read off the GUI thread (ReadFilesAhead).
    struct TFilesRead {
        TPanelSettings Settings;
        std::array<LineList, kListIds.size()> Lists;
    };
    std::future<TFilesRead> m_filesRead;

    // Writing at once: on after LoadFiles, off after SaveFiles.
    bool m_saveChanges = false;
    std::optional<TPanelSettings> m_settingsSaved; // as last handed over
    std::optional<TPanelSettings> m_settingsNoted; // as at the last change
    bool m_settingsDirty = false;
    std::array<bool, kListIds.size()> m_listDirty{};
    QTimer *m_saveTimer = nullptr;
    QElapsedTimer m_unsavedSince;
    std::unique_ptr<TBackgroundSaver> m_saver;
};
