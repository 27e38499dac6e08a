#include "common/LineList.h"

#include "common/AtomicSave.h"
#include "common/Cp932.h"
#include <algorithm>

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

QList<QByteArray> LineList::splitText(QByteArrayView text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.sliced(start, i - start).toByteArray());
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start).toByteArray());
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
        m_lines = splitText(data);
    return result;
}

FileResult LineList::saveToFile(const QString &path) const
{
    return SaveFileAtomically(path, toText());
}
