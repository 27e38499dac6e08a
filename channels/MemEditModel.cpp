// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/MemEditModel.h"

#include "core/Records.h"
#include "common/Receiver.h"

// Turns the edited fields into a memory line and a stored value back into fields, and hands the
// selected line to the export target in export mode.
std::optional<QByteArray> TMemEditModel::FormatEntryLine()
{
    TEntryFields &fields = Fields();
    const std::optional<int32_t> hertz = StorableFrequency(fields.Frequency);
    if (!hertz) {
        Report(EditorMessage::FrequencyRefused(EditorLabel::Frequency));
        return std::nullopt;
    }
    if (!IsStorableName(fields.Name)) {
        Report(EditorMessage::NameRefused(EditorLabel::Name));
        return std::nullopt;
    }
    // Written back only after both checks, so a refused entry leaves the fields as typed.
    fields.Frequency = FrequencyText(*hertz);
    return WriteMemoryEntry(fields.Name, *WriteChannelSetting(*hertz, StoredBandwidth(), StoredMode()));
}

void TMemEditModel::ShowValue(QByteArrayView value)
{
    const TChannelSetting setting = ReadChannelSetting(value);
    Fields().Frequency = setting.FrequencyText;
    Fields().Bandwidth = ClampCode(setting.Bandwidth, receiver::BandwidthCount);
    Fields().Mode = ClampCode(setting.Mode, receiver::ModeCount);
}

void TMemEditModel::ExportEntry()
{
    const int row = Selected();
    if (!m_exportMode || !Rows().HasRow(row) || !m_exportTarget)
        return;
    // Sends the line as the list stores it: edits in the fields that were not yet added or updated
    // are not exported.
    m_exportTarget->ExportMemoryLine(List().line(row));
}

void TMemEditModel::Close()
{
    SetExportMode(false);
}
