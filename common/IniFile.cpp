// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/IniFile.h"

#include "common/AtomicSave.h"
#include "common/Cp932.h"
#include "common/IntOrDefault.h"
#include "common/LineList.h"


namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's bytes, valid only as long as they are.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool isQuoted(QByteArrayView text)
{
    // The length test keeps a lone quote character from counting as its own pair; "a' with unlike
    // ends is not quoted either.
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

// The name of a section header line, or nullopt when the line is none.
std::optional<QByteArrayView> sectionName(QByteArrayView line)
{
    const QByteArrayView t = trimmed(line);
    if (!t.startsWith('['))
        return std::nullopt;
    // Text after the first "]" is ignored, and without a "]" the rest of the line is the name: "[
    // Main ] x" and "[Main" both give Main.
    const qsizetype close = t.indexOf(']');
    return trimmed(close < 0 ? t.sliced(1) : t.sliced(1, close - 1));
}

// Key and raw value of a key line, or nullopt for comments and other lines.
struct KeyLine {
    // Both views point into the line they were cut from and must not be used once that line
    // changes.
    QByteArrayView key;
    QByteArrayView value;
};

std::optional<KeyLine> keyLine(QByteArrayView line)
{
    const QByteArrayView t = trimmed(line);
    if (t.startsWith(';') || t.startsWith('['))
        return std::nullopt;
    // The first "=" splits the line, so a value may hold more of them: "a=b=c" gives key a and
    // value b=c.
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return KeyLine{trimmed(t.first(eq)), trimmed(t.sliced(eq + 1))};
}

QByteArray unquoted(QByteArrayView value)
{
    if (isQuoted(value))
        value = value.sliced(1, value.size() - 2);
    return value.toByteArray();
}

QByteArray quotedIfNeeded(QByteArrayView value)
{
    // A value that already stands in quotes gets a second pair, since reading strips one: 'x' is
    // stored as "'x'" and comes back as 'x'. An empty value needs none.
    const bool needsQuotes = !value.isEmpty()
            && (isBlank(value.front()) || isBlank(value.back()) || isQuoted(value));
    if (!needsQuotes)
        return value.toByteArray();
    return '"' + value.toByteArray() + '"';
}

bool hasLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

bool writable(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    if (section.contains(']') || key.contains('='))
        return false;
    // Headers are matched trimmed: a section with blanks around would never read back.
    if (trimmed(section).size() != section.size())
        return false;
    // Blanks around a key are accepted, unlike those around a section, because writeString stores
    // the key trimmed and findKeyLine trims what it looks for.
    const QByteArrayView k = trimmed(key);
    return !k.isEmpty() && !k.startsWith('[') && !k.startsWith(';');
}

} // namespace

FileResult IniFile::load()
{
    return loadFrom(m_path);
}

FileResult IniFile::loadFrom(const QString &source)
{
    // Cleared before reading, so after a failed load the object holds no lines rather than those
    // of an earlier file.
    m_lines.clear();
    QByteArray data;
    const FileResult result = ReadWholeFile(source, data);
    if (result)
        m_lines = LineList::splitText(std::move(data));
    return result;
}

FileResult IniFile::save() const
{
    return SaveFileAtomically(m_path, toText());
}

QByteArray IniFile::toText() const
{
    return LineList(m_lines).toText();
}

void IniFile::setText(QByteArrayView text)
{
    m_lines = LineList::splitText(text.toByteArray());
}

int IniFile::findSectionLine(QByteArrayView section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines.at(i));
        if (name && cp932::equalsIgnoreCase(*name, section))
            return i;
    }
    return -1;
}

int IniFile::findKeyLine(QByteArrayView section, QByteArrayView key) const
{
    // Set anew at each header, so lines before the first header belong to no section, and the
    // lines under a repeated header are searched as well. The first matching key in file order is
    // returned.
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QByteArray &line = m_lines.at(i);
        if (const auto name = sectionName(line)) {
            inSection = cp932::equalsIgnoreCase(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const auto kv = keyLine(line);
        if (kv && cp932::equalsIgnoreCase(kv->key, trimmed(key)))
            return i;
    }
    return -1;
}

QByteArray IniFile::readString(QByteArrayView section, QByteArrayView key, const QByteArray &def) const
{
    const int i = findKeyLine(section, key);
    if (i < 0)
        return def;
    // findKeyLine returns only lines that keyLine accepts, so the optional holds a value here.
    return unquoted(keyLine(m_lines.at(i))->value);
}

int32_t IniFile::readInteger(QByteArrayView section, QByteArrayView key, int32_t def) const
{
    const int i = findKeyLine(section, key);
    if (i < 0)
        return def;
    // Quotes come off before the conversion, so a quoted "12" reads as 12.
    return IntOrDefault(unquoted(keyLine(m_lines.at(i))->value), def);
}

bool IniFile::readBool(QByteArrayView section, QByteArrayView key, bool def) const
{
    // Any integer other than 0 is true, so -1 is too. A word such as yes does not convert and
    // gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    // Tested before any line is touched, so a refusal leaves the lines unchanged.
    if (!writable(section, key, value))
        return false;
    const QByteArray stored = quotedIfNeeded(value);
    const int existing = findKeyLine(section, key);
    if (existing >= 0) {
        QByteArray &line = m_lines[existing];
        // Compares what a reader would get, not the raw text: writing 5 over Key = "5" keeps the
        // quotes and the spacing.
        if (unquoted(keyLine(line)->value) == value)
            return true; // the same value: the line stays as it was written
        // Keep the key as it is written in the file, up to and including "=".
        line.truncate(line.indexOf('=') + 1);
        // Blanks after the "=" go with the old value: "Key = old" becomes "Key =new".
        line += stored;
        return true;
    }
    const QByteArray newLine = trimmed(key).toByteArray() + '=' + stored;
    const int header = findSectionLine(section);
    if (header < 0) {
        // One empty line sets the new section off, unless the text is empty or already ends in a
        // blank line.
        if (!m_lines.isEmpty() && !trimmed(m_lines.last()).isEmpty())
            m_lines.append(QByteArray());
        m_lines.append('[' + section.toByteArray() + ']');
        m_lines.append(newLine);
        return true;
    }
    // The new key goes after the last key line of the first matching section, ahead of any blank
    // lines or comments that close it. With the header at 3, keys at 4 and 5 and a blank line at
    // 6, it is inserted at 6; in a section without keys it comes right under the header.
    int insertAt = header + 1;
    for (int i = header + 1; i < m_lines.size() && !sectionName(m_lines.at(i)); ++i)
        if (keyLine(m_lines.at(i)))
            insertAt = i + 1;
    m_lines.insert(insertAt, newLine);
    return true;
}

bool IniFile::writeInteger(QByteArrayView section, QByteArrayView key, int32_t value)
{
    return writeString(section, key, QByteArray::number(value));
}

bool IniFile::writeBool(QByteArrayView section, QByteArrayView key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

namespace {

// Loads file for a one-shot read; nullopt when it exists but cannot be read.
std::optional<IniFile> loadForRead(const QString &file)
{
    IniFile ini(file);
    // A missing file loads as an empty one, so it still gives an object, and each read from that
    // returns the default.
    if (!ini.load())
        return std::nullopt;
    return ini;
}

// Load, change and save for the one-shot writers. write returns false when the IniFile refuses its
// arguments, and then nothing is saved. An unchanged value is still saved again.
template<typename Write>
FileResult writeOnce(const QString &file, Write write)
{
    IniFile ini(file);
    if (const FileResult loaded = ini.load(); !loaded)
        return loaded; // never overwrite a file that could not be read
    if (!write(ini))
        return FileResult::failure(file, QStringLiteral("section, key or value cannot be stored in an INI file"));
    return ini.save();
}

} // namespace

QByteArray IniReadString(const QString &file, QByteArrayView section, QByteArrayView key, const QByteArray &def)
{
    const auto ini = loadForRead(file);
    return ini ? ini->readString(section, key, def) : def;
}

int32_t IniReadInteger(const QString &file, QByteArrayView section, QByteArrayView key, int32_t def)
{
    const auto ini = loadForRead(file);
    return ini ? ini->readInteger(section, key, def) : -1;
}

bool IniReadBool(const QString &file, QByteArrayView section, QByteArrayView key, bool def)
{
    const auto ini = loadForRead(file);
    return ini ? ini->readBool(section, key, def) : def;
}

FileResult IniWriteString(const QString &file, QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    // The lambda may capture by reference because writeOnce runs it before returning.
    return writeOnce(file, [&](IniFile &ini) { return ini.writeString(section, key, value); });
}

FileResult IniWriteInteger(const QString &file, QByteArrayView section, QByteArrayView key, int32_t value)
{
    return writeOnce(file, [&](IniFile &ini) { return ini.writeInteger(section, key, value); });
}

FileResult IniWriteBool(const QString &file, QByteArrayView section, QByteArrayView key, bool value)
{
    return writeOnce(file, [&](IniFile &ini) { return ini.writeBool(section, key, value); });
}
