// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Protocol.h"

#include "core/Records.h"
#include "common/IntOrDefault.h"

#include <algorithm>

namespace {

// Converts the panel's tuning to and from receiver frames and stored settings. MakeFrame and
// SettingToFrame share one path: frameFrequency shifts the dial by the mode, then
// EncodeFrameFrequency checks the range and writes the reversed digits. ApplyFrame runs that path
// backwards, while settings hold the dial unshifted. The functions keep no state, and a refusal
// travels up as nullopt or false.
constexpr int32_t MaxEightDigits = 99'999'999;

int32_t frameFrequency(int32_t dial, int mode)
{
    // Done in 64 bits: a dial frequency near the int32 limits must not wrap.
    int64_t f = dial;
    if (mode == receiver::ModeLsb)
        f -= receiver::SidebandOffset;
    else if (mode == receiver::ModeUsb)
        f += receiver::SidebandOffset;
    // Both ends lie just outside what eight digits hold, so an out-of-range result still fits 32
    // bits and is refused by EncodeFrameFrequency.
    return int32_t(std::clamp<int64_t>(f, -1, int64_t(MaxEightDigits) + 1));
}

QByteArray reversed(QByteArrayView text)
{
    QByteArray r = text.toByteArray();
    std::reverse(r.begin(), r.end());
    return r;
}

std::optional<PanelTuning> selected(const PanelTuning &tuning)
{
    PanelTuning t = tuning;
    t.Mode = ClampSelectorIndex(t.Mode, receiver::ModeCount);
    t.Bandwidth = ClampSelectorIndex(t.Bandwidth, receiver::BandwidthCount);
    // After clamping, -1 is the only negative index left; an index past the end has become the
    // last item and passes.
    if (t.Mode < 0 || t.Bandwidth < 0)
        return std::nullopt;
    return t;
}

} // namespace

int ClampSelectorIndex(int value, int count)
{
    return std::clamp(value, -1, count - 1);
}

std::optional<QByteArray> EncodeFrameFrequency(int32_t frameFrequency)
{
    if (frameFrequency < 0 || frameFrequency > MaxEightDigits)
        return std::nullopt;
    // The division drops the last hertz digit. Dial 9 500 000 in USB gives 9 501 500, then 950150,
    // padded "0950150", reversed "0510590".
    return reversed(QByteArray::number(frameFrequency / 10).rightJustified(7, '0'));
}

std::optional<QByteArray> MakeFrame(const PanelTuning &tuning)
{
    const auto t = selected(tuning);
    if (!t)
        return std::nullopt;
    auto frame = EncodeFrameFrequency(frameFrequency(t->Frequency, t->Mode));
    if (frame) {
        *frame += QByteArray::number(t->Bandwidth);
        *frame += QByteArray::number(t->Mode);
    }
    return frame;
}

bool IsStatusLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    // Must come before first(9), which needs nine characters to be there.
    if (line.size() < 9)
        return false;
    // Only plain digits: a sign, blanks, a hex prefix or noise would read as
    // some other tuning.
    const QByteArrayView fields = line.first(9);
    return std::all_of(fields.begin(), fields.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ApplyFrame(QByteArrayView line, PanelTuning &tuning)
{
    if (!IsStatusLine(line))
        return false;
    // Seven digits times ten reach at most 99 999 990, so the product fits 32 bits.
    tuning.Frequency = 10 * IntOrDefault(reversed(line.first(7)), 0);
    tuning.Bandwidth = ClampSelectorIndex(IntOrDefault(ValueField(line, 8), 0), receiver::BandwidthCount);
    tuning.Mode = ClampSelectorIndex(IntOrDefault(ValueField(line, 9), 0), receiver::ModeCount);
    // Undoes the shift by the clamped mode: "0510590" reads as 9 501 500 and becomes dial 9 500
    // 000 in USB.
    if (tuning.Mode == receiver::ModeLsb)
        tuning.Frequency += receiver::SidebandOffset;
    else if (tuning.Mode == receiver::ModeUsb)
        tuning.Frequency -= receiver::SidebandOffset;
    return true;
}

std::optional<QByteArray> MakeSetting(const PanelTuning &tuning)
{
    const auto t = selected(tuning);
    if (!t || t->Frequency < 0 || t->Frequency > MaxEightDigits)
        return std::nullopt;
    return QByteArray::number(t->Frequency).rightJustified(8, '0')
            + QByteArray::number(t->Bandwidth) + QByteArray::number(t->Mode);
}

void ApplySetting(QByteArrayView setting, PanelTuning &tuning)
{
    tuning.Frequency = IntOrDefault(ValueField(setting, 1, 8), 0);
    tuning.Bandwidth = ClampSelectorIndex(IntOrDefault(ValueField(setting, 9), 0), receiver::BandwidthCount);
    tuning.Mode = ClampSelectorIndex(IntOrDefault(ValueField(setting, 10), 0), receiver::ModeCount);
}

std::optional<QByteArray> SettingToFrame(QByteArrayView setting)
{
    if (setting.size() < 10)
        return QByteArray("000000000");
    // The stored mode digit decides the shift as it stands, unclamped.
    const int mode = IntOrDefault(ValueField(setting, 10), 0);
    const int32_t dial = IntOrDefault(ValueField(setting, 1, 8), 0);
    auto frame = EncodeFrameFrequency(frameFrequency(dial, mode));
    // The two code characters are copied as stored; the size check above guarantees they are
    // there.
    if (frame)
        *frame += setting.sliced(8, 2);
    return frame;
}
