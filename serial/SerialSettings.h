// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six serial settings as the settings file keeps them, the name tables
// that map their texts onto the component's values, and the checks a typed
// setting has to pass before it is stored.
//
// Port names: "COMn" (any text ending in decimal digits; the digits are the
// port number n, which opens /dev/ttyS(n-1)), or a device path beginning with
// "/" that is used as it stands. Any other name is refused when typed; read
// from the file it is kept as it is, applies no port and makes the open fail
// with a message, so the other five settings still take effect.
#include "serial/CommX.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

class IniFile;

struct TSerialSettings {
    QByteArray Port = "COM1";
    int32_t BaudRate = 9600;
    int32_t ByteSize = 8;
    QByteArray ParityBit = "NONE";
    QByteArray StopBit = "1";
    QByteArray FlowControl = "RTS/CTS";

    bool operator==(const TSerialSettings &) const = default;
};

struct TParityEntry {
    TCommParityBits Value;
    const char *Name;
};
struct TStopBitsEntry {
    TCommStopBits Value;
    const char *Name;
};
struct TFlowControlEntry {
    TCommFlowCtrls Value;
    const char *Name;
};

std::span<const TParityEntry> ParityTable();
std::span<const TStopBitsEntry> StopBitsTable();
std::span<const TFlowControlEntry> FlowControlTable();

// Exact, case-sensitive lookups; the first equal row wins; nullopt when no row has the name.
std::optional<TCommParityBits> FindParity(QByteArrayView name);
std::optional<TCommStopBits> FindStopBits(QByteArrayView name);
std::optional<TCommFlowCtrls> FindFlowControl(QByteArrayView name);

// Where a port name leads: a port number, a device path, or nowhere.
struct TPortTarget {
    enum Kind { Invalid, Number, Path } kind = Invalid;
    int32_t number = 0;
    QString path;
};
// "COM3" gives number 3, "COM12" 12; "/dev/ttyUSB0" the path; a name that
// neither begins with "/" nor ends in digits (or whose digits overflow) is Invalid.
TPortTarget PortTargetOf(QByteArrayView port);
// The message for a port name that leads nowhere.
QString BadPortMessage(QByteArrayView port);

// Settings file section and keys.
inline constexpr char SerialSection[] = "SerialPort";

// Reads the six keys, with the defaults of TSerialSettings for missing or
// non-integer values.
TSerialSettings ReadSerialSettings(const IniFile &file);
// Writes the six keys in their order.
void WriteSerialSettings(IniFile &file, const TSerialSettings &settings);

// The texts of the six boxes, as typed or chosen.
struct TSettingTexts {
    QString Port, BaudRate, ByteSize, ParityBit, StopBit, FlowControl;
};
// The settings the texts stand for, or a message saying which text is wrong
// and why: a port name that leads nowhere, a bits-per-second or data-bits
// text that is not a decimal number, a character the settings file cannot hold.
struct TTakenSettings {
    std::optional<TSerialSettings> settings;
    QString error;
};
TTakenSettings SettingsFromTexts(const TSettingTexts &texts);
