// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ScanEditModel.h"

#include "core/Records.h"
#include "common/Receiver.h"

// Turns the entry fields into a scan-range line and a stored value back into fields. Storing
// checks start, stop and name in that order, and the first refusal is reported and ends it without
// a line.
std::optional<QByteArray> TScanEditModel::FormatEntryLine()
{
    TEntryFields &fields = Fields();
    const std::optional<int32_t> start = StorableFrequency(fields.Frequency);
    if (!start) {
        Report(EditorMessage::FrequencyRefused(EditorLabel::Start));
        return std::nullopt;
    }
    const std::optional<int32_t> stop = StorableFrequency(fields.Stop);
    if (!stop) {
        Report(EditorMessage::FrequencyRefused(EditorLabel::Stop));
        return std::nullopt;
    }
    if (!IsStorableName(fields.Name)) {
        Report(EditorMessage::NameRefused(EditorLabel::Name));
        return std::nullopt;
    }
    // Changed only after all three checks passed, so a refused entry keeps the text as typed.
    fields.Frequency = FrequencyText(*start);
    fields.Stop = FrequencyText(*stop);
    return WriteScanRange(fields.Name, *start, StoredBandwidth(), StoredMode(), *stop);
}

void TScanEditModel::ShowValue(QByteArrayView value)
{
    // The value carries no name here, so the name field is left alone.
    const TScanRange range = ReadScanRange(value);
    Fields().Frequency = range.Start.FrequencyText;
    Fields().Bandwidth = ClampCode(range.Start.Bandwidth, receiver::BandwidthCount);
    Fields().Mode = ClampCode(range.Start.Mode, receiver::ModeCount);
    Fields().Stop = range.StopText;
}

int TScanEditModel::Close(int comboIndex) const
{
    return Rows().HasRow(comboIndex) ? comboIndex : -1;
}
