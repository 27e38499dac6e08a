// SPDX-License-Identifier: GPL-3.0-or-later
// The list line readers on one line of any list file. Rules: what a reader
// takes from a line, the matching writer writes back (when it may be written)
// so that the reader takes the same again; a band scan's steps stay 8-digit
// frequencies from start to stop, in order, step apart.
#include "core/Records.h"
#include "core/ScanSteps.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>

namespace {

bool AllDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Same(const TChannelSetting &a, const TChannelSetting &b)
{
    return a.FrequencyText == b.FrequencyText && a.Bandwidth == b.Bandwidth && a.Mode == b.Mode;
}

void CheckChannelSetting(QByteArrayView value)
{
    const TChannelSetting s = ReadChannelSetting(value);
    FUZZ_CHECK(s.FrequencyText.size() <= 8);
    if (s.FrequencyText.size() != 8 || !AllDigits(s.FrequencyText) || s.Bandwidth < 0 || s.Mode < 0)
        return;
    const auto written = WriteChannelSetting(s.FrequencyText.toLongLong(), s.Bandwidth, s.Mode);
    FUZZ_CHECK(written.has_value());
    FUZZ_CHECK(written->size() == 10);
    FUZZ_CHECK(Same(ReadChannelSetting(*written), s));
}

void CheckMemoryScanEntry(QByteArrayView name, QByteArrayView value)
{
    const TMemoryScanEntry e = ReadMemoryScanEntry(value);
    FUZZ_CHECK(e.Group == MemoryScanGroup(value) && e.Checked == MemoryScanChecked(value));
    const auto written = WriteMemoryScanEntry(name, value.first(std::min<qsizetype>(10, value.size())),
                                              e.Group, e.Checked);
    if (!written)
        return;
    const QByteArray back = LineList::valueOf(*written);
    FUZZ_CHECK(LineList::nameOf(*written) == name);
    const TMemoryScanEntry r = ReadMemoryScanEntry(back);
    FUZZ_CHECK(Same(r.Setting, e.Setting) && r.Group == e.Group && r.Checked == e.Checked);
}

void CheckGroupRow(QByteArrayView line)
{
    const TGroupRow row = ReadGroupRow(line);
    FUZZ_CHECK(row.Number == GroupRowNumber(line));
    const auto written = WriteGroupRow(row.Number, row.Name);
    if (!written)
        return;
    const TGroupRow back = ReadGroupRow(*written);
    FUZZ_CHECK(back.Number == row.Number && back.Name == row.Name);
}

void CheckBandScan(QByteArrayView value)
{
    const TBandScanRange r = ReadBandScanRange(value);
    FUZZ_CHECK(r.Step > 0);
    // A wide range makes up to a few hundred thousand steps; such inputs
    // would slow the run a hundredfold, and the edges are reached by narrow ones.
    if ((int64_t(r.Stop) - r.Start) / r.Step > 10'000)
        return;
    const TScanSteps steps = TScanSteps::Band(value);
    int64_t previous = -1;
    for (int i = 0; i < steps.Count(); ++i) {
        const QByteArray step = steps.At(i);
        FUZZ_CHECK(step.size() == 8 + r.Codes.size() && step.endsWith(r.Codes));
        FUZZ_CHECK(AllDigits(step.first(8)));
        const int64_t f = step.first(8).toLongLong();
        FUZZ_CHECK(f >= r.Start && f <= r.Stop && f <= MaxStoredFrequency);
        FUZZ_CHECK(previous < 0 || f - previous == r.Step);
        FUZZ_CHECK(previous >= 0 || f == r.Start || f - r.Step < 0); // no step left out at the start
        previous = f;
    }
    // None left out at the end, and none at all only where no step fits.
    const int64_t last = std::min<int64_t>(r.Stop, MaxStoredFrequency);
    const int64_t first = r.Start >= 0 ? r.Start : r.Start + (-int64_t(r.Start) + r.Step - 1) / r.Step * r.Step;
    FUZZ_CHECK(previous >= 0 ? previous + r.Step > last : first > last);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView line = fuzz::Bytes(data, size);
    const QByteArray name = LineList::nameOf(line);
    const QByteArray value = LineList::valueOf(line);
    CheckChannelSetting(value);
    const TScanRange range = ReadScanRange(value);
    FUZZ_CHECK(range.StopText.size() <= 8);
    CheckMemoryScanEntry(name, value);
    CheckGroupRow(line);
    CheckBandScan(value);
    return 0;
}
