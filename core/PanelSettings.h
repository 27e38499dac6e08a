// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel settings file "QTX57_controller.ini": its keys, their defaults,
// and reading and writing them in the file's key order.
#include "common/RemoteSettings.h"
#include "common/RigctlSettings.h"
#include <QByteArray>
#include <cstdint>

class IniFile;

inline constexpr char kPanelSettingsFileName[] = "QTX57_controller.ini";

struct TPanelSettings {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Mode = 13; // past the last mode: the selector clamps it to FAX
    int32_t Bandwidth = 0;
    int32_t Frequency = 0;
    int32_t ScanPeriod = 2;
    QByteArray Memory;
    QByteArray Scan;
    QByteArray MScan;
    int32_t TrcvType = 0;
    bool Wheel = false;
    QByteArray Language; // "ja", "en", or empty: the desktop's language
    TRigctlSettings Rigctl; // section "RIGCTLD"
    TRigctlSettings Flrig = DefaultFlrigSettings(); // section "FLRIG"
    TRemoteSettings Remote; // section "REMOTE"

    bool operator==(const TPanelSettings &) const = default;
};

// A missing key, or one that is not an integer, gives the default above.
TPanelSettings ReadPanelSettings(const IniFile &file);

// Writes "Left", "Top", "MODE", "BANDWIDTH", "FREQUENCY", "SCAN PERIOD",
// "MEMORY", "SCAN", "MSCAN", "TRCV"/"TYPE", "WHEEL", "LANGUAGE" (once one is
// chosen), then sections "RIGCTLD",
// "FLRIG" and "REMOTE", in that order.
void WritePanelSettings(IniFile &file, const TPanelSettings &settings);
