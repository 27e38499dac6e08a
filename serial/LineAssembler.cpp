// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/LineAssembler.h"

#include <utility>

namespace {
constexpr char CR = '\r';
}

void LineAssembler::feed(QByteArrayView received, const LineHandler &handler)
{
    if (received.size() == 1 && received.front() == 'C') {
        handler(QByteArray(1, 'C'));
        return;
    }
    for (char byte : received) {
        m_pending.append(byte);
        if (byte == CR) {
            // The pending text is emptied before the handler runs, so a handler that looks at the
            // assembler or feeds it again finds a new line begun, not the one being handed over.
            const QByteArray line = std::exchange(m_pending, QByteArray());
            handler(line);
        } else if (m_pending.size() > MaxPending) {
            m_pending.clear();
        }
    }
}
