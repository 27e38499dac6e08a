// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TSerialLine: the line to the receiver. It owns the serial component CommX1,
// the line assembly of received bytes, the serial settings in force and
// their file, and the open and close sequences; it is the core's receiver
// port. Widget-free: errors of the port and of the file go out as Problem,
// and whoever shows them decides how.
//
// The sequences keep the receiver's waits but run them on the event loop:
// - connect: open the component (its own 100 ms), let the port settle
//   (500 ms), set the open state from the handle, wait 100 ms, then
//   ConnectFinished; an open line only waits the 100 ms;
// - close: the component's close steps (100, 50 and 200 ms);
// - apply: when open, close and wait 200 ms; store, write and apply the new
//   settings; when it was open, open again with the settle; SettingsApplied.
// A sequence asked for while another runs follows it. While a close runs
// the line counts as closed: sends fail and LineOpen is false.
#include "common/FileResult.h"
#include "core/ReceiverPort.h"
#include "serial/CommX.h"
#include "serial/LineAssembler.h"
#include "serial/SerialSettings.h"
#include "serial/SerialSettingsFile.h"

#include <memory>

class TStepSequence;

class TSerialLine : public TReceiverPort {
    Q_OBJECT
public:
    static constexpr uint32_t ClosedHandle = 0xFFFFFFFFu;
    static constexpr int OpenSettleMs = 500;
    static constexpr int ConnectWaitMs = 100;
    static constexpr int ReopenDelayMs = 200;

    explicit TSerialLine(QObject *parent = nullptr);
    // Closes the port; writes nothing (SaveAtExit does, while the program still runs).
    ~TSerialLine() override;

    // Chooses the settings file and takes its settings, or the defaults when
    // there is none; a file that cannot be read is reported as a Problem and
    // is not written over at exit.
    void Load();
    const TSerialSettings &Settings() const { return Settings_; }
    QString SettingsFile() const;
    // The program ends: the settings go to their file (unless it could not be
    // read at start). The outcome is returned; nothing is reported.
    FileResult SaveAtExit();

    // New settings from the settings window: the apply sequence above. They
    // are taken as they are (the window has checked them).
    void Apply(const TSerialSettings &settings);

    // Whether a sequence runs (or waits between its steps).
    bool Busy() const;
    TCommX *Component() const { return CommX1; }
    // Received characters of the line not yet ended by CR.
    const QByteArray &PendingLine() const { return Lines_.pending(); }

    void Connect() override;
    void Disconnect() override;
    void CloseNow() override;
    // Set once the port has settled; the poll sees it once the connect is over.
    bool IsOpen() const override { return PortOpen_ && !Connecting_; }
    bool LineOpen() const override;
    TSendResult Send(const QByteArray &text) override;
    // The configured device path (a /dev/serial/by-id name survives replugging).
    std::optional<bool> DevicePresent() const override;

signals:
    // A message for the user: the port could not be opened or refused a
    // setting, or the settings file could not be read or written.
    void Problem(const QString &text);

private:
    void AppendOpen();
    void AppendClose(bool clearOpen);
    // Starts opening; false (with a Problem) when the port did not open.
    bool StartOpen();
    void SettlePort();
    void WriteSettings();
    void ApplySettings();
    void Receive(TCustomCommX *sender, int32_t size);

    TCommX *CommX1;
    TStepSequence *Steps_;
    LineAssembler Lines_;
    TSerialSettings Settings_;
    std::unique_ptr<TSerialSettingsFile> File_;
    bool PortOpen_ = false;
    bool Closing_ = false;
    bool Connecting_ = false;
    bool ConnectRaised_ = false; // an error other than the component's while connecting
    bool SettingsUnreadable_ = false;
};
