// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote page's keys in the panel settings file: section "REMOTE", keys
// "Enabled" (0/1), "Address" and "Port", as the rigctld-compatible server's.
#include <QByteArray>
#include <cstdint>

class IniFile;

struct TRemoteSettings {
    bool Enabled = false;
    QByteArray Address = "127.0.0.1";
    int32_t Port = 8057;
    bool operator==(const TRemoteSettings &) const = default;
};

// A missing key, or a port that is not an integer, gives the default above.
TRemoteSettings ReadRemoteSettings(const IniFile &file);
// Writes "Enabled", "Address", "Port", in that order.
void WriteRemoteSettings(IniFile &file, const TRemoteSettings &settings);
