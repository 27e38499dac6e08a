// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RemoteSettings.h"

#include "common/IniKeys.h"

namespace {

// One table ties each key to its field for both reading and writing, so the two stay in step.
constexpr TIniKey<TRemoteSettings> kKeys[] = {
    {"REMOTE", "Enabled", &TRemoteSettings::Enabled},
    {"REMOTE", "Address", &TRemoteSettings::Address},
    {"REMOTE", "Port", &TRemoteSettings::Port},
};

} // namespace

TRemoteSettings ReadRemoteSettings(const IniFile &file)
{
    TRemoteSettings s;
    ReadIniKeys<TRemoteSettings>(file, kKeys, s);
    // An address of blanks alone ends up empty, not as the default.
    s.Address = s.Address.trimmed();
    return s;
}

void WriteRemoteSettings(IniFile &file, const TRemoteSettings &s)
{
    WriteIniKeys<TRemoteSettings>(file, kKeys, s);
}
