// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/TrafficLog.h"

// Writes timed traffic lines to a file, escaping each chunk so that its bytes cannot break the
// line. Times count from construction, not from open, and write does nothing while the file is
// closed.
QByteArray EscapeBytes(QByteArrayView bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Plain char may be signed, and a negative value would index hex out of bounds; as
        // unsigned, 0xE9 becomes \xE9.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out.append("\\\\");
        } else if (c == '\r') {
            out.append("\\r");
        } else if (c == '\n') {
            out.append("\\n");
        } else if (u >= 0x20 && u < 0x7F) {
            out.append(c);
        } else {
            out.append("\\x");
            out.append(hex[u >> 4]);
            out.append(hex[u & 0x0F]);
        }
    }
    return out;
}

TrafficLog::TrafficLog()
{
    m_clock.start();
}

bool TrafficLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return true;
    if (error)
        *error = path + QStringLiteral(": ") + m_file.errorString();
    return false;
}

void TrafficLog::write(const char *direction, QByteArrayView bytes)
{
    if (!m_file.isOpen())
        return;
    QByteArray line = QByteArray::number(m_clock.elapsed());
    line.append(' ').append(direction).append(' ').append(EscapeBytes(bytes)).append('\n');
    m_file.write(line);
    // Each line leaves QFile's buffer at once, so it survives the process being killed.
    m_file.flush();
}
