// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A receiver port for tests of the panel core: it records what is sent, and
// the test decides how connects and sends turn out and raises the events.
#include "core/PanelCore.h"
#include "core/ReceiverPort.h"
#include <QByteArrayList>
#include <QTimer>

class FakeReceiverPort : public TReceiverPort {
public:
    TConnectResult connectResult = TConnectResult::Ready;
    bool sendSucceeds = true;
    bool stalled = false; // sends find the line's queue full
    bool open = false;     // the poll cycle's open state
    bool lineOpen = false; // the device itself
    std::optional<bool> present; // DevicePresent: nothing, as a port that cannot tell
    QByteArrayList sent;
    quint64 dropped = 0; // DroppedWrites: texts taken and then not written
    int connects = 0, disconnects = 0, closesNow = 0;

    // The outcome comes at once (deferConnect: when the test calls FinishConnect).
    bool deferConnect = false;
    void Connect() override
    {
        ++connects;
        if (!deferConnect)
            FinishConnect();
    }
    void FinishConnect()
    {
        if (connectResult == TConnectResult::Ready)
            open = lineOpen = true;
        emit ConnectFinished(connectResult);
    }
    void Disconnect() override
    {
        ++disconnects;
        open = lineOpen = false;
    }
    void CloseNow() override
    {
        ++closesNow;
        lineOpen = false;
    }
    bool IsOpen() const override { return open; }
    bool LineOpen() const override { return lineOpen; }
    TSendResult Send(const QByteArray &text) override
    {
        if (!sendSucceeds || !lineOpen)
            return TSendResult::Failed;
        if (stalled)
            return TSendResult::Stalled;
        sent.append(text);
        return TSendResult::Sent;
    }

    std::optional<bool> DevicePresent() const override { return present; }
    quint64 DroppedWrites() const override { return dropped; }

    void Receive(const QByteArray &line) { emit LineReceived(line); }
    void Lose()
    {
        lineOpen = false;
        emit DeviceLost();
    }
    void Apply(bool reopened)
    {
        lineOpen = reopened;
        open = reopened;
        emit SettingsApplied();
    }
};

// Connects the core through the port with the handshake answered, the poll
// timer left to the test and the sends so far forgotten.
inline void ConnectAnswered(TPanelCore &core, FakeReceiverPort &port)
{
    core.ConnectClick(true);
    core.ReadTimer()->stop();
    core.PollTick();
    port.Receive("C");
    port.sent.clear();
}
