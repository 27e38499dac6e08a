// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TSerialLine: the line to the receiver. It owns the serial component CommX1,
// the line assembly of received bytes, the serial settings in force and
// their file, and the open and close sequences; it is the core's receiver
// port. Widget-free: errors of the port and of the file go out as Problem,
// and whoever shows them decides how.
//
// The line is a state machine whose waits are timers on the event loop, so
// no call on the GUI thread ever sleeps:
//
//   Closed --connect--> Opening --settled--> Open --disconnect--> Closing --> Closed
//   Opening --the device could not be opened--> Closed (with a Problem)
//   Open --device lost / CloseNow--> Failed (closed; the open state kept,
//                                            so sends fail until a disconnect)
//   Open, Failed --apply--> Closing --200 ms--> settings stored --> Opening
//
// - connect: open the component, let the port settle (its own 100 ms and
//   500 ms), set the open state from the handle, wait 100 ms, then
//   ConnectFinished; an open line only waits the 100 ms;
// - close: the component's close steps (100, 50 and 200 ms);
// - apply: when open, close and wait 200 ms; store and apply the new
//   settings and hand their file's write to a thread of its own; when it
//   was open, open again with the settle; SettingsApplied.
//
// The settings file is written off this thread (a later Apply's write
// replaces one still waiting); a write that fails is told as a Problem once
// it is over, and SaveAtExit first waits for the writes asked for.
//
// What is asked for in a state that cannot carry it out now is kept and
// done as soon as the state allows, never dropped: one pending close, one
// pending connect and one slot of pending settings (a later Apply replaces
// the settings not yet stored: the last ones asked for are in force).
// Order of service once the line is at rest: a close, then the settings,
// then the connect; SettingsApplied follows once nothing else is under way,
// and answers every Apply taken before it. A Disconnect gives up a connect
// under way (no outcome comes for it), also during the settle. While a
// close runs the line counts as closed: sends fail and LineOpen is false.
// The component's setters only ever reconfigure a closed component here.
#include "common/FileResult.h"
#include "core/ReceiverPort.h"
#include "serial/CommX.h"
#include "serial/LineAssembler.h"
#include "serial/SerialSettings.h"
#include "serial/SerialSettingsFile.h"

#include <atomic>
#include <memory>
#include <optional>

class QTimer;
class TBackgroundSaver;

class TSerialLine : public TReceiverPort {
    Q_OBJECT
public:
    static constexpr uint32_t ClosedHandle = 0xFFFFFFFFu;
    static constexpr int OpenSettleMs = 500;
    static constexpr int ConnectWaitMs = 100;
    static constexpr int ReopenDelayMs = 200;

    enum class TState { Closed, Opening, Open, Closing, Failed };
    Q_ENUM(TState)

    explicit TSerialLine(QObject *parent = nullptr);
    // Closes the port; writes nothing new (SaveAtExit does, while the program
    // still runs), though a write an Apply asked for still lands.
    ~TSerialLine() override;

    // Chooses the settings file and takes its settings, or the defaults when
    // there is none; a file that cannot be read is reported as a Problem and
    // is not written over at exit.
    void Load();
    const TSerialSettings &Settings() const { return Settings_; }
    QString SettingsFile() const;
    // The program ends: the writes asked for are waited for, then the
    // settings go to their file (unless it could not be read at start and no
    // write has replaced it since). The outcome is returned; nothing is reported.
    FileResult SaveAtExit();
    // Waits until every write of the settings file asked for so far is over
    // (a failure among them still comes as a Problem, from the event loop).
    void WaitForWrites();

    // New settings from the settings window: the apply sequence above. They
    // are taken as they are (the window has checked them).
    void Apply(const TSerialSettings &settings);

    TState State() const { return State_; }
    // Whether anything is under way or still to be done.
    bool Busy() const;
    TCommX *Component() const { return CommX1; }
    // Received characters of the line not yet ended by CR.
    const QByteArray &PendingLine() const { return Lines_.pending(); }

    void Connect() override;
    void Disconnect() override;
    void CloseNow() override;
    // Set once the port has settled; the poll sees it once the connect is over.
    bool IsOpen() const override { return PortOpen_ && !ConnectWanted_; }
    bool LineOpen() const override;
    TSendResult Send(const QByteArray &text) override;
    // The configured device path (a /dev/serial/by-id name survives replugging).
    std::optional<bool> DevicePresent() const override;
    quint64 DroppedWrites() const override { return CommX1->DroppedChunks(); }

signals:
    // A message for the user: the port could not be opened or refused a
    // setting, or the settings file could not be read or written.
    void Problem(const QString &text);
    void StateChanged(TSerialLine::TState state);

private:
    enum class TWait { None, Settle, ConnectWait, CloseStep, ReopenDelay };
    enum class TCloseWant { None, Disconnect, CloseNow };

    void SetState(TState state);
    // Starts what is due next; does nothing while a step is under way.
    void Advance();
    void AdvanceOnce();
    void BeginOpen();
    void OpenDone();
    void BeginClose(bool clearOpen);
    void StepClose();
    void CloseDone();
    void FinishConnect();
    void StoreSettings();
    void StartWait(TWait wait, int ms);
    void WaitDone();
    // Starts opening; false (with a Problem) when the port did not open.
    bool StartOpen();
    void WriteSettings();
    void ApplySettings();
    void Receive(TCustomCommX *sender, int32_t size);
    void DeviceGone();

    TCommX *CommX1;
    QTimer *Timer_;
    LineAssembler Lines_;
    TSerialSettings Settings_;
    std::unique_ptr<TSerialSettingsFile> File_;
    TState State_ = TState::Closed;
    TWait Wait_ = TWait::None;
    bool PortOpen_ = false;   // the frame's open state, which the poll goes by
    bool ConnectWanted_ = false;
    TCloseWant CloseWanted_ = TCloseWant::None;
    std::optional<TSerialSettings> Pending_;
    bool ReopenAfterClose_ = false; // the close of an apply on an open line
    bool AppliedOwed_ = false;
    bool ConnectRaised_ = false; // an error other than the component's while connecting
    bool NoDescriptors_ = false; // the open failed for want of descriptors
    // Cleared by the writing thread once a write has replaced the file.
    std::atomic<bool> SettingsUnreadable_ = false;
    bool InAdvance_ = false;
    bool AdvanceAgain_ = false;
    std::unique_ptr<TBackgroundSaver> Saver_; // made at the first write
};
