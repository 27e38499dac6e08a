// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialSettings.h"

#include "common/Cp932.h"
#include "common/IniKeys.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace {

// Converts the six serial settings between typed box texts, the CP932 bytes the settings file
// holds, and the component's values. Typed texts go through SettingsFromTexts, which checks them
// one after another and yields either a complete TSerialSettings or a single message.
// ReadSerialSettings makes none of those checks, so a stored text gets its meaning only later,
// through the Find lookups and PortTargetOf. The functions work on their arguments and on constant
// tables, so they need no order of calls.
constexpr TParityEntry Parities[] = {
    {cpbNone, "NONE"},
    {cpbOdd, "ODD"},
    {cpbEven, "EVEN"},
};
constexpr TStopBitsEntry StopBits[] = {
    {csb1, "1"},
    {csb1p5, "1.5"},
    {csb2, "2"},
};
constexpr TFlowControlEntry FlowControls[] = {
    {cfcDtrDsr, "DTR/DSR"},
    {cfcRtsCts, "RTS/CTS"},
    {cfcXonXoff, "XON/XOFF"},
    {cfcHalfHigh, "HDX ON"},
    {cfcHalfLow, "HDX OFF"},
    {cfcNone, "NONE"},
};

// The result type comes from the row's Value member, so one search serves the three tables. The
// tables must stay separate: "NONE" is cpbNone among the parities but cfcNone among the flow
// controls.
template <typename Entry>
auto find(std::span<const Entry> table, QByteArrayView name) -> std::optional<decltype(Entry::Value)>
{
    const auto row = std::find_if(table.begin(), table.end(),
                                  [name](const Entry &e) { return name == QByteArrayView(e.Name); });
    if (row == table.end())
        return std::nullopt;
    return row->Value;
}

bool isDigit(char c)
{
    // Compares the byte itself, so the bytes of a CP932 character that are negative as char simply
    // count as no digit.
    return c >= '0' && c <= '9';
}

// A box text as the settings file holds it; the message names the box on failure.
std::optional<QByteArray> toFileText(const QString &text, const QString &box, QString *error)
{
    // A line break or other control character would not survive the file.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            *error = QCoreApplication::translate("SerialSettings", "%1に制御文字は使えません").arg(box);
            return std::nullopt;
        }
    }
    if (std::optional<QByteArray> bytes = cp932::fromUnicode(text))
        return bytes;
    *error = QCoreApplication::translate("SerialSettings", "%1に使えない文字があります: %2").arg(box, cp932::firstUnencodable(text));
    return std::nullopt;
}

std::optional<int32_t> toDecimal(const QString &text, const QString &box, QString *error)
{
    bool ok = false;
    // Spaces around the number are dropped, so " 9600 " gives 9600. "96k" and a number too large
    // for int, such as 3000000000, both leave ok false and get the same message, which quotes the
    // text as typed.
    const int value = text.trimmed().toInt(&ok, 10);
    if (ok)
        return value;
    *error = QCoreApplication::translate("SerialSettings", "%1の値が数値ではありません: \"%2\"").arg(box, text);
    return std::nullopt;
}

} // namespace

std::span<const TParityEntry> ParityTable()
{
    return Parities;
}

std::span<const TStopBitsEntry> StopBitsTable()
{
    return StopBits;
}

std::span<const TFlowControlEntry> FlowControlTable()
{
    return FlowControls;
}

std::optional<TCommParityBits> FindParity(QByteArrayView name)
{
    return find(ParityTable(), name);
}

std::optional<TCommStopBits> FindStopBits(QByteArrayView name)
{
    return find(StopBitsTable(), name);
}

std::optional<TCommFlowCtrls> FindFlowControl(QByteArrayView name)
{
    return find(FlowControlTable(), name);
}

TPortTarget PortTargetOf(QByteArrayView port)
{
    TPortTarget target;
    // The path test has to come before the digit test: "/dev/ttyS3" also ends in a digit and would
    // otherwise become port number 3.
    if (port.startsWith('/')) {
        target.kind = TPortTarget::Path;
        target.path = cp932::toUnicode(port);
        return target;
    }
    // Searches backwards for the last byte that is not a digit; base() then points just behind it.
    // For "COM12" the search stops at "M" and digits is "12"; for "COM" it stops at once and
    // digits is empty; for "12" it runs through and digits is the whole name.
    const auto firstDigit = std::find_if_not(port.rbegin(), port.rend(), isDigit).base();
    const QByteArrayView digits(firstDigit, port.end());
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    // When there are no digits, or their value does not fit an int, target keeps its initial kind,
    // Invalid.
    if (!digits.isEmpty() && ok) {
        target.kind = TPortTarget::Number;
        target.number = number;
    }
    return target;
}

QString BadPortMessage(QByteArrayView port)
{
    return QCoreApplication::translate("SerialSettings", "ポート名が正しくありません: \"%1\"\n"
                                                         "COM1 のように番号で終わる名前か、/ で始まるデバイスのパスを指定してください")
        .arg(cp932::toUnicode(port));
}

// The six keys, in the file's order.
constexpr TIniKey<TSerialSettings> SerialKeys[] = {
    {SerialSection, "Port", &TSerialSettings::Port},
    {SerialSection, "BaudRate", &TSerialSettings::BaudRate},
    {SerialSection, "ByteSize", &TSerialSettings::ByteSize},
    {SerialSection, "ParityBit", &TSerialSettings::ParityBit},
    {SerialSection, "StopBit", &TSerialSettings::StopBit},
    {SerialSection, "FlowControl", &TSerialSettings::FlowControl},
};

TSerialSettings ReadSerialSettings(const IniFile &file)
{
    // The member initializers supply the defaults, so a key that ReadIniKeys leaves alone keeps
    // its default.
    TSerialSettings s;
    ReadIniKeys<TSerialSettings>(file, SerialKeys, s);
    return s;
}

void WriteSerialSettings(IniFile &file, const TSerialSettings &settings)
{
    WriteIniKeys<TSerialSettings>(file, SerialKeys, settings);
}

TTakenSettings SettingsFromTexts(const TSettingTexts &texts)
{
    TTakenSettings taken;
    // The helpers write their message straight into the object that is returned, so each early
    // return below carries the text of the first refused box, with settings still empty.
    QString *error = &taken.error;
    const auto port = toFileText(texts.Port, QCoreApplication::translate("SerialSettings", "ＣＯＭポート"), error);
    if (!port)
        return taken;
    // Tests the encoded bytes, the same form in which the port is stored and later resolved, so
    // the check here and the later use agree.
    if (PortTargetOf(*port).kind == TPortTarget::Invalid) {
        taken.error = BadPortMessage(*port);
        return taken;
    }
    const auto baudRate = toDecimal(texts.BaudRate, QCoreApplication::translate("SerialSettings", "ビット/秒"), error);
    if (!baudRate)
        return taken;
    const auto byteSize = toDecimal(texts.ByteSize, QCoreApplication::translate("SerialSettings", "データ ビット"), error);
    if (!byteSize)
        return taken;
    const auto parity = toFileText(texts.ParityBit, QCoreApplication::translate("SerialSettings", "パリティ"), error);
    if (!parity)
        return taken;
    const auto stopBit = toFileText(texts.StopBit, QCoreApplication::translate("SerialSettings", "ストップビット"), error);
    if (!stopBit)
        return taken;
    const auto flow = toFileText(texts.FlowControl, QCoreApplication::translate("SerialSettings", "フロー制御"), error);
    if (!flow)
        return taken;
    // Reached only when all six texts were accepted, so a caller never gets a partly filled set.
    // The initializer goes by position and must follow the member order of TSerialSettings.
    taken.settings = TSerialSettings{*port, *baudRate, *byteSize, *parity, *stopBit, *flow};
    return taken;
}
