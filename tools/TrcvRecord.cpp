// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/TrcvRecord.h"

#include "common/Receiver.h"

#include <algorithm>
#include <array>

namespace {

// Reads a nine-digit frame into a tuning and renders it as rigctld commands or as part of a
// printed line. DecodeTuningRecord checks digits and codes first, so the table lookups made with
// its result stay in range. DescribeRecord prints any record, decoded or not. RigctldModes is
// indexed by the mode code, so its order must follow those codes.
constexpr std::array<const char *, receiver::ModeCount> RigctldModes = {"LSB", "USB", "CW", "AM", "RTTY", "FAX"};
constexpr qsizetype FrameLength = 9;
constexpr qsizetype PrintedBytes = 64; // longer data is cut in the printed line

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

QByteArrayView withoutZero(QByteArrayView data)
{
    // Drops one zero byte at most; a frame with two is ten bytes long and is refused.
    return data.endsWith('\0') ? data.first(data.size() - 1) : data;
}

QByteArray printable(QByteArrayView data)
{
    QByteArray text;
    // The limit counts input bytes: 64 escaped ones print as 256 characters before the dots.
    for (const char c : data.first(std::min(data.size(), PrintedBytes))) {
        const auto byte = static_cast<unsigned char>(c);
        // The quote is escaped because DescribeRecord puts the text between quotes, the backslash
        // because it starts an escape.
        if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '"')
            text += c;
        else
            text += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    if (data.size() > PrintedBytes)
        text += "...";
    return text;
}

} // namespace

std::optional<TrcvTuning> DecodeTuningRecord(QByteArrayView data)
{
    const QByteArrayView frame = withoutZero(data);
    if (frame.size() != FrameLength || !std::all_of(frame.begin(), frame.end(), isDigit))
        return std::nullopt;
    TrcvTuning tuning;
    tuning.Bandwidth = frame[7] - '0';
    tuning.Mode = frame[8] - '0';
    // Any digit passes the check above, so codes beyond the tables, such as mode 6, are refused
    // here.
    if (tuning.Bandwidth >= receiver::BandwidthCount || tuning.Mode >= receiver::ModeCount)
        return std::nullopt;
    int32_t tens = 0;
    // Runs backwards because the least significant digit comes first: "058407020" gives 704850,
    // then 7048500 Hz, and LSB adds 1500 for a dial of 7050000. Seven digits times ten fit easily
    // in 32 bits.
    for (int i = 6; i >= 0; --i)
        tens = tens * 10 + (frame[i] - '0');
    tuning.Dial = tens * 10;
    if (tuning.Mode == receiver::ModeLsb)
        tuning.Dial += receiver::SidebandOffset;
    else if (tuning.Mode == receiver::ModeUsb)
        tuning.Dial -= receiver::SidebandOffset;
    return tuning;
}

QByteArray ModeName(int mode)
{
    return receiver::ModeNames.at(mode);
}

QByteArray BandwidthName(int bandwidth)
{
    return receiver::BandwidthNames.at(bandwidth);
}

QByteArray RigctldMode(int mode)
{
    // at throws std::out_of_range for a code outside the table instead of reading past it.
    return RigctldModes.at(mode);
}

int PassbandHz(int bandwidth)
{
    return receiver::BandwidthHz.at(bandwidth);
}

QByteArray RigctldCommands(const TrcvTuning &tuning)
{
    return "F " + QByteArray::number(tuning.Dial) + "\nM " + RigctldMode(tuning.Mode) + ' '
        + QByteArray::number(PassbandHz(tuning.Bandwidth)) + '\n';
}

QString DescribeRecord(const QDateTime &time, quint64 sender, quint32 dwData, QByteArrayView data)
{
    QString line = QStringLiteral("%1 sender=%2 dwData=%3 data=\"%4\" (%5 bytes)")
                       .arg(time.toString(Qt::ISODateWithMs))
                       .arg(sender)
                       .arg(dwData)
                       .arg(QString::fromLatin1(printable(withoutZero(data))))
                       .arg(data.size());
    // The id decides first: nine valid digits under another dwData are still reported as no tuning
    // frame.
    const auto tuning = dwData == TuningRecordId ? DecodeTuningRecord(data) : std::nullopt;
    if (!tuning)
        return line + QStringLiteral(" not a tuning frame");
    return line + QStringLiteral(" dial=%1 Hz mode=%2 bandwidth=%3")
                      .arg(tuning->Dial)
                      .arg(QString::fromLatin1(ModeName(tuning->Mode)), QString::fromLatin1(BandwidthName(tuning->Bandwidth)));
}
