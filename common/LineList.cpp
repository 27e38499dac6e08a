// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/LineList.h"

#include "common/AtomicSave.h"
#include "common/Cp932.h"
#include <algorithm>
#include <cstring>

QByteArray LineList::nameOf(QByteArrayView line)
{
    return nameIn(line).toByteArray();
}

QByteArrayView LineList::nameIn(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArrayView() : line.first(eq);
}

QByteArray LineList::valueOf(QByteArrayView line)
{
    return valueIn(line).toByteArray();
}

QByteArrayView LineList::valueIn(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArrayView() : line.sliced(eq + 1);
}

int LineList::findName(QByteArrayView name) const
{
    for (int i = 0; i < count(); ++i) {
        const QByteArray &line = m_lines.at(i);
        const qsizetype eq = line.indexOf('=');
        const QByteArrayView lineName = eq < 0 ? QByteArrayView() : QByteArrayView(line).first(eq);
        if (cp932::equalsIgnoreCase(lineName, name))
            return i;
    }
    return -1;
}

int LineList::findRow(QByteArrayView row) const
{
    for (int i = 0; i < count(); ++i)
        if (cp932::equalsIgnoreCase(m_lines.at(i), row))
            return i;
    return -1;
}

QByteArray LineList::valueByName(QByteArrayView name) const
{
    const int i = findName(name);
    return i < 0 ? QByteArray() : value(i);
}

void LineList::insert(int index, const QByteArray &line)
{
    if (index < 0 || index >= count())
        m_lines.append(line);
    else
        m_lines.insert(index, line);
}

void LineList::insert(int index, const QList<QByteArray> &lines)
{
    if (index < 0 || index >= count())
        m_lines.append(lines);
    else {
        // Room made once, then filled: one move of the lines after index.
        m_lines.insert(index, lines.size(), QByteArray());
        std::copy(lines.cbegin(), lines.cend(), m_lines.begin() + index);
    }
}

void LineList::setValue(int index, QByteArrayView value)
{
    QByteArray &line = m_lines[index];
    const qsizetype eq = line.indexOf('=');
    // A line without "=" keeps its whole text in front of the new "=", so
    // nothing of it is lost.
    if (eq >= 0)
        line.truncate(eq);
    line += '=';
    line += value;
}

QList<QByteArray> LineList::splitText(QByteArray text)
{
    QList<QByteArray> lines;
    const qsizetype n = text.size();
    if (n == 0)
        return lines;
    // Each line shares the text's buffer (a change to a line copies it, as
    // any shared QByteArray does); the break after a line becomes its
    // terminating NUL in place, so the text is copied at most once, here.
    char *const data = text.data();
    char *const end = data + n;
    QByteArray::DataPointer &buffer = text.data_ptr();
    const auto shared = [&buffer](char *from, char *to) {
        if (from == to)
            return QByteArray(from, 0);
        QByteArray::DataPointer line = buffer; // one more reference
        line.ptr = from;
        line.size = to - from;
        return QByteArray(std::move(line));
    };
    // The next c at or after from, end if none.
    const auto next = [end](char *from, char c) {
        void *found = std::memchr(from, c, size_t(end - from));
        return found ? static_cast<char *>(found) : end;
    };
    qsizetype lfCount = 0;
    for (char *lf = next(data, '\n'); lf != end; lf = next(lf + 1, '\n'))
        ++lfCount;
    lines.reserve(lfCount + 1); // exact for LF and CR LF breaks
    char *cr = next(data, '\r');
    char *lf = next(data, '\n');
    for (char *start = data; start < end;) {
        if (cr < start)
            cr = next(start, '\r');
        if (lf < start)
            lf = next(start, '\n');
        char *const stop = std::min(cr, lf);
        lines.append(shared(start, stop));
        if (stop == end)
            break;
        const bool crLf = stop == cr && stop + 1 < end && stop[1] == '\n';
        *stop = '\0';
        start = stop + (crLf ? 2 : 1);
    }
    return lines;
}

QByteArray LineList::toText() const
{
    qsizetype size = 0;
    for (const QByteArray &line : m_lines)
        size += line.size() + 2;
    // Copied straight into place: appending line by line costs several times
    // as much for long lists.
    QByteArray text(size, Qt::Uninitialized);
    char *out = text.data();
    for (const QByteArray &line : m_lines) {
        out = std::copy(line.cbegin(), line.cend(), out);
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

FileResult LineList::loadFromFile(const QString &path, bool *exists)
{
    QByteArray data;
    bool found = false;
    const FileResult result = ReadWholeFile(path, data, &found);
    if (exists)
        *exists = found;
    if (result && found)
        m_lines = splitText(std::move(data));
    return result;
}

FileResult LineList::saveToFile(const QString &path) const
{
    return SaveFileAtomically(path, toText());
}
