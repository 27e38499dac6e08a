// SPDX-License-Identifier: GPL-3.0-or-later
// Status-line decoding into the panel's tuning. Rules: a line of fewer than
// nine characters before its CR, or with a non-digit in its first nine,
// changes nothing; any other gives selectors
// inside their ranges and a dial frequency whose frame frequency (the mode's
// shift undone) is a multiple of 10 in 0 .. 99 999 990 Hz; a line of nine
// digits in range reads back as the same frame.
#include "core/Protocol.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>

namespace {

bool AllDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView line = fuzz::Bytes(data, size);
    PanelTuning tuning{123'456'789, 7, -5}; // a state no line can give
    const PanelTuning before = tuning;
    const bool applied = ApplyFrame(line, tuning);
    const QByteArrayView body = line.endsWith('\r') ? line.chopped(1) : line;
    FUZZ_CHECK(applied == (body.size() >= 9 && AllDigits(body.first(9))));
    if (!applied) {
        FUZZ_CHECK(tuning.Frequency == before.Frequency && tuning.Mode == before.Mode
                   && tuning.Bandwidth == before.Bandwidth);
        return 0;
    }
    FUZZ_CHECK(tuning.Mode >= 0 && tuning.Mode < receiver::ModeCount);
    FUZZ_CHECK(tuning.Bandwidth >= 0 && tuning.Bandwidth < receiver::BandwidthCount);
    int64_t frame = tuning.Frequency;
    if (tuning.Mode == receiver::ModeLsb)
        frame -= receiver::SidebandOffset;
    else if (tuning.Mode == receiver::ModeUsb)
        frame += receiver::SidebandOffset;
    const bool frameInRange = frame >= 0 && frame <= 99'999'990 && frame % 10 == 0;
    FUZZ_CHECK(frameInRange);

    const QByteArrayView frameText = body.first(9);
    if (frameText[7] - '0' < receiver::BandwidthCount && frameText[8] - '0' < receiver::ModeCount)
        FUZZ_CHECK(MakeFrame(tuning) == frameText.toByteArray());
    return 0;
}
