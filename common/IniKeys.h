// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A settings file's keys as one table that both the reader and the writer
// walk: each row names a section, a key, and the member of a settings struct
// that holds its value (an integer, a text or a 0/1 flag). Rows are written in
// table order.
#include "common/IniFile.h"

#include <QByteArray>
#include <cstdint>
#include <span>
#include <variant>

template <typename Settings>
struct TIniKey {
    const char *Section;
    const char *Key;
    std::variant<int32_t Settings::*, QByteArray Settings::*, bool Settings::*> Member;
};

namespace inikeys {

inline int32_t Read(const IniFile &file, const char *section, const char *key, int32_t def)
{
    return file.readInteger(section, key, def);
}
inline QByteArray Read(const IniFile &file, const char *section, const char *key, const QByteArray &def)
{
    return file.readString(section, key, def);
}
inline bool Read(const IniFile &file, const char *section, const char *key, bool def)
{
    return file.readBool(section, key, def);
}

inline void Write(IniFile &file, const char *section, const char *key, int32_t value)
{
    file.writeInteger(section, key, value);
}
inline void Write(IniFile &file, const char *section, const char *key, const QByteArray &value)
{
    file.writeString(section, key, value);
}
inline void Write(IniFile &file, const char *section, const char *key, bool value)
{
    file.writeBool(section, key, value);
}

} // namespace inikeys

// Reads every key of the table into settings; a missing key, or an integer
// that does not convert, leaves the member as it was (its default).
template <typename Settings>
void ReadIniKeys(const IniFile &file, std::span<const TIniKey<Settings>> keys, Settings &settings)
{
    for (const TIniKey<Settings> &row : keys)
        std::visit([&](auto member) { settings.*member = inikeys::Read(file, row.Section, row.Key, settings.*member); },
                   row.Member);
}

// Writes every key of the table, in table order.
template <typename Settings>
void WriteIniKeys(IniFile &file, std::span<const TIniKey<Settings>> keys, const Settings &settings)
{
    for (const TIniKey<Settings> &row : keys)
        std::visit([&](auto member) { inikeys::Write(file, row.Section, row.Key, settings.*member); }, row.Member);
}
