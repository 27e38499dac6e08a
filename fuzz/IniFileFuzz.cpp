// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader and the in-place key rewrite. The input is a section, a key
// and a value, each ended by NUL, then the file's text. Rules: a refused
// write changes nothing; an accepted one reads back as written and keeps every
// other line byte for byte (one line rewritten, one inserted, or a section
// appended at the end); writing the same value again changes nothing.
#include "common/IniFile.h"
#include "common/LineList.h"
#include "fuzz/FuzzCheck.h"

namespace {

// True when after is before with at most `replaced` lines replaced by
// `inserted` more, all in one place.
bool OneChange(const QList<QByteArray> &before, const QList<QByteArray> &after)
{
    const qsizetype grown = after.size() - before.size();
    if (grown < 0)
        return false;
    qsizetype prefix = 0;
    while (prefix < before.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype changedBefore = before.size() - prefix - suffix;
    if (grown == 0 || grown == 1)
        return changedBefore <= 1 - grown;
    return changedBefore == 0 && prefix == before.size() && grown <= 3; // [section] key, maybe a blank first
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto fields = fuzz::Fields(fuzz::Bytes(data, size), 4);
    const QByteArrayView section = fields[0], key = fields[1], value = fields[2];
    IniFile ini;
    ini.setText(fields[3]);
    const QByteArray before = ini.toText();
    // Reading is total: no section or key is an error.
    (void)ini.readInteger(section, key, -1);
    (void)ini.readBool(section, key, false);
    (void)ini.readString(section, key, "default");

    if (!ini.writeString(section, key, value)) {
        FUZZ_CHECK(ini.toText() == before);
        return 0;
    }
    const QByteArray after = ini.toText();
    FUZZ_CHECK(OneChange(LineList::splitText(before), LineList::splitText(after)));
    const QByteArray sentinel = value.toByteArray() + "\x01 not there";
    FUZZ_CHECK(ini.readString(section, key, sentinel) == value);

    FUZZ_CHECK(ini.writeString(section, key, value));
    FUZZ_CHECK(ini.toText() == after);

    IniFile reread;
    reread.setText(after);
    FUZZ_CHECK(reread.readString(section, key, sentinel) == value);
    return 0;
}
