// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/MemoryRecord.h"

#include "common/Cp932.h"
#include "common/Receiver.h"
#include "core/Records.h"

#include <QStringConverter>
#include <algorithm>
#include <cstdlib>

namespace {

// Gives the position of the caption in the table, and that position is the receiver's code; the
// order of the tables in receiver therefore matters.
template <std::size_t N>
std::optional<int> IndexOfName(const std::array<const char *, N> &names, QStringView caption)
{
    const QStringView text = caption.trimmed();
    for (std::size_t i = 0; i < N; ++i)
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    return std::nullopt;
}

bool AllDigits(QByteArrayView text)
{
    // True for an empty text as well, so the caller has to check the length itself.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<int> ModeOfCaption(QStringView caption)
{
    return IndexOfName(receiver::ModeNames, caption);
}

std::optional<int> BandwidthOfCaption(QStringView caption)
{
    // The main window's captions are tried first; the editors' are a second table with the same
    // codes.
    if (const std::optional<int> code = IndexOfName(receiver::BandwidthNames, caption))
        return code;
    return IndexOfName(receiver::BandwidthKHzNames, caption);
}

QString DecodeTextFile(QByteArrayView bytes)
{
    // A byte-order mark settles the matter: bytes that are no valid UTF-8 after it become
    // replacement characters, and cp932 is not tried.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The type must be written out as QString: the decoder's call returns a proxy that decodes
    // only when converted, and hasError() below needs the decoding done.
    const QString text = utf8(bytes);
    return utf8.hasError() ? cp932::toUnicode(bytes) : text;
}

std::optional<TMemoryRecord> RecordOfMemory(QByteArrayView line)
{
    const QByteArray value = LineList::valueOf(line);
    const TChannelSetting setting = ReadChannelSetting(value);
    // A full setting has at least ten characters, eight of them the frequency in Hz, as in
    // "00954000" for 954000. Eight digits also mean that toLongLong below can neither fail nor
    // give a negative number.
    if (value.size() < 10 || setting.FrequencyText.size() != 8 || !AllDigits(setting.FrequencyText))
        return std::nullopt;
    TMemoryRecord record;
    record.Name = cp932::toUnicode(LineList::nameOf(line));
    record.Frequency = setting.FrequencyText.toLongLong();
    // A code outside the tables is moved to the nearest valid one rather than refused, so the
    // writers can use it as an index.
    record.Mode = std::clamp(setting.Mode, 0, receiver::ModeCount - 1);
    record.Bandwidth = std::clamp(setting.Bandwidth, 0, receiver::BandwidthCount - 1);
    return record;
}

QList<TMemoryRecord> RecordsOfMemories(const LineList &memories, QStringList *skipped)
{
    QList<TMemoryRecord> records;
    for (const QByteArray &line : memories.lines()) {
        if (const std::optional<TMemoryRecord> record = RecordOfMemory(line))
            records.append(*record);
        else if (skipped)
            skipped->append(cp932::toUnicode(LineList::nameOf(line)));
    }
    return records;
}

QByteArray ShiftJisSafe(const QString &name)
{
    // A name that cp932 can hold whole is done here; the slower way below is for the others.
    if (const std::optional<QByteArray> whole = cp932::fromUnicode(name))
        return *whole;
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const std::optional<QByteArray> one = cp932::fromUnicode(name.mid(i, length));
        bytes += one ? *one : QByteArray("?");
        i += length;
    }
    return bytes;
}
