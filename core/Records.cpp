// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Records.h"

#include "common/IntOrDefault.h"

#include <algorithm>

namespace {

// Builds the fixed-width lines of the list files and cuts them apart again. Writers check first,
// then join padded fields, larger forms extending smaller ones: WriteMemoryScanEntry appends to
// WriteMemoryEntry, WriteScanRange to WriteChannelSetting. The entry writers return the whole line
// with its name, whereas the value readers count positions from the text behind the "=". Numeric
// fields are read through ValueField and IntOrDefault, and MemoryScanSteps picks a scan's settings
// with the same readers.
QByteArray zeroPadded(int64_t number, int width)
{
    return QByteArray::number(number).rightJustified(width, '0');
}

bool isCode(int code)
{
    return code >= 0 && code <= 9;
}

bool hasLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

// Exactly the setting's width, so the fields behind it keep their places.
bool isChannelSetting(QByteArrayView setting)
{
    return setting.size() == 10 && !hasLineBreak(setting);
}

} // namespace

QByteArrayView ValueField(QByteArrayView text, qsizetype position, qsizetype width)
{
    // Tested first because sliced needs a start inside the text. With 12 characters, position 11
    // and width 8 give the last two. The view shares the caller's bytes and must not outlive them.
    if (position < 1 || position > text.size())
        return {};
    return text.sliced(position - 1, std::min(width, text.size() - position + 1));
}

bool FitsFrequencyField(int64_t hertz)
{
    return hertz >= 0 && hertz <= MaxStoredFrequency;
}

bool IsStorableName(QByteArrayView name)
{
    return !name.contains('=') && !hasLineBreak(name);
}

std::optional<QByteArray> WriteChannelSetting(int64_t frequency, int bandwidth, int mode)
{
    if (!FitsFrequencyField(frequency) || !isCode(bandwidth) || !isCode(mode))
        return std::nullopt;
    // 9 500 000 Hz with codes 3 and 3 becomes "0950000033".
    return zeroPadded(frequency, 8) + QByteArray::number(bandwidth) + QByteArray::number(mode);
}

std::optional<QByteArray> WriteMemoryEntry(QByteArrayView name, QByteArrayView setting)
{
    if (!IsStorableName(name) || !isChannelSetting(setting))
        return std::nullopt;
    return name.toByteArray() + '=' + setting.toByteArray();
}

std::optional<QByteArray> WriteScanRange(QByteArrayView name, int64_t start, int bandwidth, int mode, int64_t stop)
{
    const auto setting = WriteChannelSetting(start, bandwidth, mode);
    if (!setting || !FitsFrequencyField(stop) || !IsStorableName(name))
        return std::nullopt;
    // The setting's fixed ten characters put the stop frequency at value positions 11 to 18.
    return name.toByteArray() + '=' + *setting + zeroPadded(stop, 8);
}

std::optional<QByteArray> WriteMemoryScanEntry(QByteArrayView name, QByteArrayView setting, int group, bool checked)
{
    if (group < 0 || group > MaxGroupNumber)
        return std::nullopt;
    auto line = WriteMemoryEntry(name, setting);
    // Group 7, checked, adds "0071", which lands at value positions 11 to 14, where
    // MemoryScanGroup and MemoryScanChecked look.
    if (line)
        *line += zeroPadded(group, 3) + (checked ? '1' : '0');
    return line;
}

std::optional<QByteArray> WriteGroupRow(int group, QByteArrayView groupName)
{
    if (group < 0 || group > MaxGroupNumber || hasLineBreak(groupName))
        return std::nullopt;
    return zeroPadded(group, 3) + ':' + groupName.toByteArray();
}

TChannelSetting ReadChannelSetting(QByteArrayView value)
{
    TChannelSetting s;
    s.FrequencyText = ValueField(value, 1, 8).toByteArray();
    s.Bandwidth = IntOrDefault(ValueField(value, 9), 0);
    s.Mode = IntOrDefault(ValueField(value, 10), 0);
    return s;
}

TScanRange ReadScanRange(QByteArrayView value)
{
    return {ReadChannelSetting(value), ValueField(value, 11, 8).toByteArray()};
}

int MemoryScanGroup(QByteArrayView value)
{
    return IntOrDefault(ValueField(value, 11, 3), 0);
}

bool MemoryScanChecked(QByteArrayView value)
{
    return IntOrDefault(ValueField(value, 14), 0) == 1;
}

TMemoryScanEntry ReadMemoryScanEntry(QByteArrayView value)
{
    return {ReadChannelSetting(value), MemoryScanGroup(value), MemoryScanChecked(value)};
}

int GroupRowNumber(QByteArrayView row)
{
    return IntOrDefault(ValueField(row, 1, 3), 0);
}

TGroupRow ReadGroupRow(QByteArrayView row)
{
    // Character 4, the separator, is skipped without being compared; a row of four characters or
    // fewer has an empty name.
    return {GroupRowNumber(row), row.size() > 4 ? row.sliced(4).toByteArray() : QByteArray()};
}

int32_t ScanStepForBandwidth(int bandwidthCode)
{
    switch (bandwidthCode) {
    case 0: return 300;
    case 1: return 1'000;
    case 2: return 3'000;
    case 3: return 6'000;
    case 4: return 12'000;
    // Any other code steps like code 2.
    default: return 3'000;
    }
}

TBandScanRange ReadBandScanRange(QByteArrayView value)
{
    TBandScanRange r;
    r.Start = IntOrDefault(ValueField(value, 1, 8), 100'000);
    r.Stop = IntOrDefault(ValueField(value, 11, 8), 100'000);
    // A missing code counts as 2 here, not as 0 as in ReadChannelSetting, so the step is 3000
    // rather than 300.
    r.Step = ScanStepForBandwidth(IntOrDefault(ValueField(value, 9), 2));
    r.Codes = ValueField(value, 9, 2).toByteArray();
    return r;
}

QList<QByteArray> MemoryScanSteps(const LineList &entries, int group)
{
    QList<QByteArray> steps;
    for (int i = 0; i < entries.count(); ++i) {
        const QByteArray value = entries.value(i);
        // A group field that does not convert reads as 0, so such an entry belongs to group 0 when
        // its flag is set.
        if (MemoryScanGroup(value) == group && MemoryScanChecked(value))
            steps.append(ValueField(value, 1, 10).toByteArray());
    }
    return steps;
}
