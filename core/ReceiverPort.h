// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TReceiverPort: the line to the receiver as the panel core sees it. The core
// opens and closes it, hands it texts, and hears of the outcome of a connect,
// of each received line, of a device that went away and of new line settings
// through the signals.
//
// Connect only starts: the line opens and settles on the event loop, and
// ConnectFinished brings the outcome (once per Connect; none when a
// Disconnect came first).
//
// Two closes: Disconnect is the user's (it clears the open state at once and
// closes the line); CloseNow ends the line after a failed send and leaves
// the open state as it was, so the poll tick still sees an open port whose
// sends fail until the user disconnects.
#include <QByteArray>
#include <QObject>
#include <optional>

class TReceiverPort : public QObject {
    Q_OBJECT
public:
    enum class TConnectResult {
        Ready,    // the line is open
        NotReady, // it could not be opened (the port has said why)
        Failed,   // an error was raised while connecting
        NoDescriptors, // the process had no descriptor left to open it: a
                       // moment later it may (no box was shown for it)
    };
    Q_ENUM(TConnectResult)
    enum class TSendResult {
        Sent,    // handed to the line whole
        Stalled, // the line takes no bytes now (its transmit queue is full):
                 // nothing of the text was queued, and the line stays open
        Failed,  // the line is closed or has gone away
    };

    using QObject::QObject;
    ~TReceiverPort() override;

    // Opens the line unless it is open, and lets it settle; ConnectFinished follows.
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void CloseNow() = 0;
    // The open state the poll cycle goes by.
    virtual bool IsOpen() const = 0;
    // Whether the device itself is open now.
    virtual bool LineOpen() const = 0;
    // Never waits for the line.
    virtual TSendResult Send(const QByteArray &text) = 0;
    // Whether the device the line opens is there now (its path exists);
    // nothing when the port cannot tell, and a lost line is not watched then.
    virtual std::optional<bool> DevicePresent() const { return std::nullopt; }
    // How many texts the line took and then dropped unwritten (a write that
    // ran into its time-out, a purge); it only grows.
    virtual quint64 DroppedWrites() const { return 0; }

signals:
    void ConnectFinished(TReceiverPort::TConnectResult result);
    // A received line, its CR included (or the lone "C").
    void LineReceived(const QByteArray &line);
    // The device went away; the line is closed already.
    void DeviceLost();
    // New line settings were applied (the line was reopened if it was open).
    void SettingsApplied();
};
