// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ReceiverEmulator.h"

#include <algorithm>
#include <limits>

namespace {
// Plays the receiver one byte at a time. feed passes each byte to takeByte, which collects digits,
// appends answers to the caller's buffer and leaves a CR to endLine. The digits and the overlong
// flag are members, so a frame split over several calls still counts.
constexpr char CR = '\r';

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool ReceiverEmulator::isFrame(QByteArrayView text)
{
    return text.size() == FrameLength && std::all_of(text.begin(), text.end(), isDigit);
}

bool ReceiverEmulator::setFrame(QByteArrayView frame)
{
    if (!isFrame(frame))
        return false;
    m_frame = frame.toByteArray();
    return true;
}

QByteArray ReceiverEmulator::feed(QByteArrayView received)
{
    QByteArray answer;
    for (char byte : received)
        takeByte(byte, answer);
    return answer;
}

void ReceiverEmulator::takeByte(char byte, QByteArray &answer)
{
    if (isDigit(byte)) {
        // A tenth digit only raises the flag, so "0584070201" and a CR leave the tuning alone
        // instead of setting its first nine digits.
        if (m_pending.size() < FrameLength)
            m_pending.append(byte);
        else
            m_overlong = true;
        return;
    }
    if (byte == CR) {
        endLine();
        return;
    }
    m_pending.clear();
    m_overlong = false;
    if (byte == 'Q') {
        if (m_queries < std::numeric_limits<int>::max())
            ++m_queries;
        if (m_handshakeAfter > 0 && m_queries >= m_handshakeAfter)
            answer.append('C');
    } else if (byte == 'R') {
        answer.append(m_frame);
        answer.append(CR);
    }
}

void ReceiverEmulator::endLine()
{
    if (!m_overlong && m_pending.size() == FrameLength)
        m_frame = m_pending;
    m_pending.clear();
    m_overlong = false;
}
