// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rigctld-compatible server's keys in the panel settings file: section
// "RIGCTLD", keys "Enabled" (0/1), "Address" and "Port".
#include <QByteArray>
#include <cstdint>

class IniFile;

struct TRigctlSettings {
    bool Enabled = false;
    QByteArray Address = "127.0.0.1";
    int32_t Port = 4532;
    bool operator==(const TRigctlSettings &) const = default;
};

// A missing key, or a port that is not an integer, gives the default above.
TRigctlSettings ReadRigctlSettings(const IniFile &file);
// Writes "Enabled", "Address", "Port", in that order.
void WriteRigctlSettings(IniFile &file, const TRigctlSettings &settings);

// The flrig-compatible server's keys: the same in section "FLRIG", port 12345
// by default.
inline constexpr int32_t kFlrigDefaultPort = 12345;
TRigctlSettings DefaultFlrigSettings();
TRigctlSettings ReadFlrigSettings(const IniFile &file);
void WriteFlrigSettings(IniFile &file, const TRigctlSettings &settings);
