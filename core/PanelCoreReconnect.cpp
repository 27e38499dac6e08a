// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core waiting for a lost device to come back: a slow look at its
// path (no busy loop; nothing runs while connected), then a new connect.
#include "core/PanelCore.h"

#include "core/ReceiverPort.h"
#include <QTimer>

bool TPanelCore::WaitingForDevice() const
{
    return m_reconnectTimer->isActive();
}

void TPanelCore::WaitForDevice()
{
    if (WaitingForDevice())
        return;
    m_sightings = 0;
    m_reconnectTimer->start();
    SetStatus(panelstatus::Waiting);
}

void TPanelCore::StopWaiting()
{
    m_reconnectTimer->stop();
    m_sightings = 0;
}

// A failed open releases the button as a failed push does; the port has said
// why, and a device that is there but cannot be opened is not tried again
// and again behind the user's back.
void TPanelCore::ReconnectTick()
{
    if (!m_port || !m_connectPushed) {
        StopWaiting();
        return;
    }
    if (m_port->DevicePresent() != true) {
        m_sightings = 0;
        return;
    }
    if (++m_sightings < kReconnectSightings)
        return;
    StopWaiting();
    m_port->Disconnect(); // clears the open state the lost line left behind
    Connect();
}
