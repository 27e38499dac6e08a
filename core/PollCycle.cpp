// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PollCycle.h"

// Decides what a poll tick sends and whether a received line is news: "Q" goes out until a "C"
// reply ends the handshake, then "R" or the set frame, and nothing while that frame equals
// LastSetFrame.
std::optional<QByteArray> TPollCycle::TickCommand(bool setPushed, const QByteArray &frame) const
{
    if (HandshakePending)
        return QByteArray("Q");
    if (!setPushed)
        return QByteArray("R");
    if (frame == LastSetFrame)
        return std::nullopt;
    return frame + '\r';
}

TPollCycle::TReply TPollCycle::TakeReply(const QByteArray &line)
{
    if (line == "C") {
        HandshakePending = false;
        return TReply::Handshake;
    }
    if (line == LastReceived)
        return TReply::SameStatus;
    LastReceived = line;
    return TReply::NewStatus;
}

bool TPollCycle::NoteSent(const QByteArray &text)
{
    if (text == LastSent)
        return false;
    LastSent = text;
    return text != "R";
}

// A scan step counts too, as its text ends in "\rR".
bool TPollCycle::AwaitsAnswer(QByteArrayView text)
{
    return text == "Q" || text.endsWith('R');
}
