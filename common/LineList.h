// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An ordered list of cp932 text lines with name=value access, loaded from and
// saved to a text file as a whole. The name of a line is the text before its
// first "=", the value the text after it; lookups by name ignore letter case
// and find the first match. Files: CR LF after every line on write; CR LF, LF
// or CR on read; a last line without a break is read; blank lines are lines.
#include "common/FileResult.h"
#include <QByteArray>
#include <QList>

class LineList {
public:
    LineList() = default;
    explicit LineList(QList<QByteArray> lines) : m_lines(std::move(lines)) {}

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QByteArray &line(int index) const { return m_lines.at(index); }
    const QList<QByteArray> &lines() const { return m_lines; }

    // A line without "=" has an empty name and an empty value.
    static QByteArray nameOf(QByteArrayView line);  // text before the first "="
    static QByteArrayView nameIn(QByteArrayView line); // nameOf, as a view into line
    static QByteArray valueOf(QByteArrayView line); // text after the first "="
    static QByteArrayView valueIn(QByteArrayView line); // valueOf, as a view into line
    QByteArray name(int index) const { return nameOf(m_lines.at(index)); }
    QByteArray value(int index) const { return valueOf(m_lines.at(index)); }

    int findName(QByteArrayView name) const; // first line whose name equals name ignoring case, or -1
    int findRow(QByteArrayView row) const;   // first line equal to row ignoring case, or -1
    QByteArray valueByName(QByteArrayView name) const; // value of findName, empty if none

    void append(const QByteArray &line) { m_lines.append(line); }
    void insert(int index, const QByteArray &line); // before index; -1 appends
    void insert(int index, const QList<QByteArray> &lines); // all of them, in order, before index
    void replace(int index, const QByteArray &line) { m_lines[index] = line; }
    void setValue(int index, QByteArrayView value); // line := name "=" value
    void remove(int index) { m_lines.removeAt(index); }
    void clear() { m_lines.clear(); }
    void assign(const LineList &other) { m_lines = other.m_lines; }

    // Text form. The lines share text's buffer: nothing is copied per line.
    static QList<QByteArray> splitText(QByteArray text);
    QByteArray toText() const;

    // Replaces the lines with those of the file. A missing file gives ok and
    // leaves the list unchanged; *exists tells which it was.
    FileResult loadFromFile(const QString &path, bool *exists = nullptr);
    FileResult saveToFile(const QString &path) const; // atomic

    bool operator==(const LineList &other) const = default;

private:
    QList<QByteArray> m_lines;
};
