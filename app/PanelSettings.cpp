/*
 * Copies the panel's settings between TPanelSettings and the keys of an IniFile. Reading and
 * writing name the same sections and keys; a key changed on one side alone would make its setting
 * come back as the default. Both work on the IniFile object, while loading and saving the file
 * stay with the caller.
 */
#include "app/PanelSettings.h"

#include "common/IniFile.h"

namespace {
constexpr QByteArrayView kPanel = "QTX57";
constexpr QByteArrayView kTrcv = "TRCV";
} // namespace

TPanelSettings ReadPanelSettings(const IniFile &file)
{
    // A default-constructed struct supplies the fallback for the keys read below, so the defaults
    // are kept in one place, the type itself.
    const TPanelSettings d;
    TPanelSettings s;
    s.Left = file.readInteger(kPanel, "Left", d.Left);
    s.Top = file.readInteger(kPanel, "Top", d.Top);
    s.Mode = file.readInteger(kPanel, "MODE", d.Mode);
    s.Bandwidth = file.readInteger(kPanel, "BANDWIDTH", d.Bandwidth);
    s.Frequency = file.readInteger(kPanel, "FREQUENCY", d.Frequency);
    s.ScanPeriod = file.readInteger(kPanel, "SCAN PERIOD", d.ScanPeriod);
    s.Memory = file.readString(kPanel, "MEMORY", d.Memory);
    s.Scan = file.readString(kPanel, "SCAN", d.Scan);
    s.MScan = file.readString(kPanel, "MSCAN", d.MScan);
    s.TrcvType = file.readInteger(kTrcv, "TYPE", d.TrcvType);
    s.Wheel = file.readBool(kPanel, "WHEEL", d.Wheel);
    s.Rigctl = ReadRigctlSettings(file);
    return s;
}

void WritePanelSettings(IniFile &file, const TPanelSettings &s)
{
    file.writeInteger(kPanel, "Left", s.Left);
    file.writeInteger(kPanel, "Top", s.Top);
    file.writeInteger(kPanel, "MODE", s.Mode);
    file.writeInteger(kPanel, "BANDWIDTH", s.Bandwidth);
    file.writeInteger(kPanel, "FREQUENCY", s.Frequency);
    file.writeInteger(kPanel, "SCAN PERIOD", s.ScanPeriod);
    file.writeString(kPanel, "MEMORY", s.Memory);
    file.writeString(kPanel, "SCAN", s.Scan);
    file.writeString(kPanel, "MSCAN", s.MScan);
    file.writeInteger(kTrcv, "TYPE", s.TrcvType);
    file.writeBool(kPanel, "WHEEL", s.Wheel);
    // The rigctl settings have their own writer, the counterpart of ReadRigctlSettings above.
    WriteRigctlSettings(file, s.Rigctl);
}
