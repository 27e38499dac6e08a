// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cuts the bytes received from the receiver into lines. Fed each receipt as it
// comes, in chunks of any size:
//  - the handshake answer "C" is recognised wherever it stands in a receipt,
//    as long as it begins a line (nothing is pending): it is handed over as
//    "C" at once, so "CC058407020\r" in one receipt gives "C", "C" and the
//    status line; a receipt of exactly the one byte "C" is the answer even
//    with text pending, which it leaves alone;
//  - every other byte is appended to the pending text, and a CR hands the
//    pending text over with its CR and starts a new line;
//  - pending text longer than MaxPending bytes is garbage: it is dropped
//    whole, the byte that overflowed it included.
// So a line handed over holds at most MaxPending bytes before its CR, never
// begins with "C", and the pending text never grows beyond MaxPending.
#include <QByteArray>
#include <QByteArrayView>
#include <utility>

class LineAssembler {
public:
    static constexpr qsizetype MaxPending = 20;
    static constexpr char Handshake = 'C';
    static constexpr char CR = '\r';

    // Hands every completed line to handler(const QByteArray &), in order.
    template <class Handler>
    void feed(QByteArrayView received, Handler &&handler)
    {
        if (received.size() == 1 && received.front() == Handshake) {
            handler(QByteArray(1, Handshake));
            return;
        }
        for (char byte : received) {
            if (byte == Handshake && m_pending.isEmpty()) {
                handler(QByteArray(1, Handshake));
                continue;
            }
            m_pending.append(byte);
            if (byte == CR)
                handler(std::exchange(m_pending, QByteArray()));
            else if (m_pending.size() > MaxPending)
                m_pending.clear();
        }
    }

    const QByteArray &pending() const { return m_pending; }

private:
    QByteArray m_pending;
};
