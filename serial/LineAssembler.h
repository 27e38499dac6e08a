// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cuts the bytes received from the receiver into lines. Fed each receipt as it
// comes, in chunks of any size:
//  - a receipt of exactly the one byte "C" is the handshake answer and is
//    handed over as "C" at once, leaving the pending text alone;
//  - otherwise every byte is appended to the pending text, and a CR hands the
//    pending text over with its CR and starts a new line;
//  - pending text longer than MaxPending bytes is garbage: it is dropped
//    whole, the byte that overflowed it included.
// So a line handed over holds at most MaxPending bytes before its CR, and the
// pending text never grows beyond MaxPending whatever arrives.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>

class LineAssembler {
public:
    static constexpr qsizetype MaxPending = 20;
    using LineHandler = std::function<void(const QByteArray &line)>;

    // Hands every completed line to handler, in order.
    void feed(QByteArrayView received, const LineHandler &handler);

    const QByteArray &pending() const { return m_pending; }

private:
    QByteArray m_pending;
};
