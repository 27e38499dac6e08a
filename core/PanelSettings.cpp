// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PanelSettings.h"

#include "common/IniKeys.h"

namespace {

// The panel's keys, in the file's order.
constexpr TIniKey<TPanelSettings> kKeys[] = {
    {"QTX57", "Left", &TPanelSettings::Left},
    {"QTX57", "Top", &TPanelSettings::Top},
    {"QTX57", "MODE", &TPanelSettings::Mode},
    {"QTX57", "BANDWIDTH", &TPanelSettings::Bandwidth},
    {"QTX57", "FREQUENCY", &TPanelSettings::Frequency},
    {"QTX57", "SCAN PERIOD", &TPanelSettings::ScanPeriod},
    {"QTX57", "MEMORY", &TPanelSettings::Memory},
    {"QTX57", "SCAN", &TPanelSettings::Scan},
    {"QTX57", "MSCAN", &TPanelSettings::MScan},
    {"TRCV", "TYPE", &TPanelSettings::TrcvType},
    {"QTX57", "WHEEL", &TPanelSettings::Wheel},
};

} // namespace

// Starts from the struct's defaults, so a key the file lacks keeps its default. LANGUAGE is read
// apart from kKeys, since WritePanelSettings writes it only under a condition.
TPanelSettings ReadPanelSettings(const IniFile &file)
{
    TPanelSettings s;
    ReadIniKeys<TPanelSettings>(file, kKeys, s);
    s.Language = file.readString("QTX57", "LANGUAGE", {});
    s.Rigctl = ReadRigctlSettings(file);
    s.Flrig = ReadFlrigSettings(file);
    s.Remote = ReadRemoteSettings(file);
    return s;
}

// The kKeys table drives both reading and writing, so a key added there is handled in both. An
// empty language is written only over a non-empty one, which clears an earlier choice; when both
// are empty, no LANGUAGE key is added.
void WritePanelSettings(IniFile &file, const TPanelSettings &s)
{
    WriteIniKeys<TPanelSettings>(file, kKeys, s);
    // Only once a language is chosen: a file that never had one stays as it was.
    if (!s.Language.isEmpty() || !file.readString("QTX57", "LANGUAGE", {}).isEmpty())
        file.writeString("QTX57", "LANGUAGE", s.Language);
    WriteRigctlSettings(file, s.Rigctl);
    WriteFlrigSettings(file, s.Flrig);
    WriteRemoteSettings(file, s.Remote);
}
