// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the receiver dialogue remembers between poll ticks, and the decisions
// made from it: "Q" until the handshake is answered, then "R" to ask for the
// receiver's state, or in SET mode the panel's frame + CR whenever it changed.
// Texts are compared by exact content, CR included.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

class TPollCycle {
public:
    bool HandshakePending = true;
    QByteArray LastReceived; // last status line taken from the receiver
    QByteArray LastSent;     // last text handed to the serial port
    QByteArray LastSetFrame; // last frame the line took in SET mode; survives reconnects

    // The text of one poll tick with the port open; nullopt sends nothing.
    // frame is the panel's current frame, read only in SET mode. A frame is
    // offered at every tick until FrameSent records that the line took it.
    std::optional<QByteArray> TickCommand(bool setPushed, const QByteArray &frame) const;
    void FrameSent(const QByteArray &frame) { LastSetFrame = frame; }

    enum class TReply { Handshake, SameStatus, NewStatus };
    // A received line (CR included): a lone "C" completes the handshake; any
    // other line is a status line, new when it differs from LastReceived.
    TReply TakeReply(const QByteArray &line);

    // A text that was sent: true when it changed LastSent and is not "R", the
    // cases in which the tuning goes to the transceiver link too.
    bool NoteSent(const QByteArray &text);

    // Whether the receiver answers a text it is sent: "Q" with "C", and a
    // text ending in "R" (a poll, a recall, a scan step) with a status line.
    // A frame sent in SET mode gets no answer.
    static bool AwaitsAnswer(QByteArrayView text);
};
