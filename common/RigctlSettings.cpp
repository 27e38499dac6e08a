// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RigctlSettings.h"

#include "common/IniKeys.h"

namespace {

// Reads and writes the settings of two servers that share one struct. Each has its own key table,
// and the tables differ only in the section, so a reader and its writer must use the same one.
constexpr TIniKey<TRigctlSettings> kKeys[] = {
    {"RIGCTLD", "Enabled", &TRigctlSettings::Enabled},
    {"RIGCTLD", "Address", &TRigctlSettings::Address},
    {"RIGCTLD", "Port", &TRigctlSettings::Port},
};

constexpr TIniKey<TRigctlSettings> kFlrigKeys[] = {
    {"FLRIG", "Enabled", &TRigctlSettings::Enabled},
    {"FLRIG", "Address", &TRigctlSettings::Address},
    {"FLRIG", "Port", &TRigctlSettings::Port},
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

TRigctlSettings DefaultFlrigSettings()
{
    TRigctlSettings s;
    s.Port = kFlrigDefaultPort;
    return s;
}

TRigctlSettings ReadFlrigSettings(const IniFile &file)
{
    // The defaults go in before the keys are read: without a "Port" key the result keeps 12345
    // rather than the struct's own 4532.
    TRigctlSettings s = DefaultFlrigSettings();
    ReadIniKeys<TRigctlSettings>(file, kFlrigKeys, s);
    s.Address = s.Address.trimmed();
    return s;
}

void WriteFlrigSettings(IniFile &file, const TRigctlSettings &s)
{
    WriteIniKeys<TRigctlSettings>(file, kFlrigKeys, s);
}
