// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RigctlSettings.h"

#include "common/IniKeys.h"

namespace {

constexpr TIniKey<TRigctlSettings> kKeys[] = {
    {"RIGCTLD", "Enabled", &TRigctlSettings::Enabled},
    {"RIGCTLD", "Address", &TRigctlSettings::Address},
    {"RIGCTLD", "Port", &TRigctlSettings::Port},
};

} // namespace

TRigctlSettings ReadRigctlSettings(const IniFile &file)
{
    TRigctlSettings s;
    ReadIniKeys<TRigctlSettings>(file, kKeys, s);
    s.Address = s.Address.trimmed();
    return s;
}

void WriteRigctlSettings(IniFile &file, const TRigctlSettings &s)
{
    WriteIniKeys<TRigctlSettings>(file, kKeys, s);
}
