// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// INI files as the desktop keeps them: cp932 text with CR LF lines, section and
// key names matched without regard to case, an existing key rewritten in place,
// a new key appended to its section, a new section appended at the end, every
// other line left byte for byte (line breaks become CR LF on save).
// Keys and values are read with spaces and tabs around them trimmed, and one
// pair of enclosing quotes (" or ') removed, as the desktop does; a value that
// would lose something that way is written in double quotes, so every written
// value reads back as it was. Lines whose first non-blank character is ";" are
// comments. Where a section or a key appears twice, the first one wins.
#include "common/FileResult.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class IniFile {
public:
    explicit IniFile(QString path = {}) : m_path(std::move(path)) {}
    const QString &path() const { return m_path; }

    // Loads the file; a missing file is an empty, valid file.
    FileResult load();
    // Loads another file's lines and keeps this path: a file read from one
    // place and saved to another, its other lines as they were.
    FileResult loadFrom(const QString &source);
    FileResult save() const; // atomic

    // In-memory access; a missing key, or an integer that does not convert, gives def.
    QByteArray readString(QByteArrayView section, QByteArrayView key, const QByteArray &def) const;
    int32_t readInteger(QByteArrayView section, QByteArrayView key, int32_t def) const;
    bool readBool(QByteArrayView section, QByteArrayView key, bool def) const;
    // Writes refuse (return false, file unchanged) a section, key or value that
    // could not be read back as written: line breaks anywhere, "]" in a
    // section, "=" in a key, an empty key or one starting with "[" or ";".
    bool writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    bool writeInteger(QByteArrayView section, QByteArrayView key, int32_t value);
    bool writeBool(QByteArrayView section, QByteArrayView key, bool value);

    QByteArray toText() const;
    void setText(QByteArrayView text);

private:
    int findKeyLine(QByteArrayView section, QByteArrayView key) const;
    int findSectionLine(QByteArrayView section) const;

    QString m_path;
    QList<QByteArray> m_lines; // without line breaks
};

// One-shot access: each call opens the file, does one operation and closes it.
// Writes save atomically and report failure instead of raising; the message,
// when wanted, names the path and the reason. IniReadInteger gives -1 when the
// file exists but cannot be read.
QByteArray IniReadString(const QString &file, QByteArrayView section, QByteArrayView key, const QByteArray &def);
int32_t IniReadInteger(const QString &file, QByteArrayView section, QByteArrayView key, int32_t def);
bool IniReadBool(const QString &file, QByteArrayView section, QByteArrayView key, bool def);
FileResult IniWriteString(const QString &file, QByteArrayView section, QByteArrayView key, QByteArrayView value);
FileResult IniWriteInteger(const QString &file, QByteArrayView section, QByteArrayView key, int32_t value);
FileResult IniWriteBool(const QString &file, QByteArrayView section, QByteArrayView key, bool value);
