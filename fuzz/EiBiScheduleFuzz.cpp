// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule reader on a whole file. Rules: every line is read or counted
// as skipped; a broadcast's times, days and dates are in range and its fields
// lie in its own line, cut at ";"; a line read alone gives the same
// broadcast; the decoded text keeps one character a byte; a station's label
// is cp932 on one line without "=".
#include "common/Cp932.h"
#include "core/Records.h"
#include "fuzz/FuzzCheck.h"
#include "schedule/EiBiSchedule.h"
#include "schedule/ScheduleSearch.h"
#include "schedule/StationLabel.h"
#include "schedule/Windows1252.h"

using namespace eibi;

namespace {

bool ValidMonthDay(TMonthDay date)
{
    return date == 0 || (date / 32 >= 1 && date / 32 <= 12 && date % 32 >= 1);
}

void CheckBroadcast(const TSchedule &schedule, const TBroadcast &b)
{
    FUZZ_CHECK(b.Hertz > 0);
    FUZZ_CHECK(b.StartMinute >= 0 && b.StartMinute < 24 * 60);
    FUZZ_CHECK(b.EndMinute >= 0 && b.EndMinute <= 24 * 60);
    FUZZ_CHECK(b.DayMask <= 0x7F && (b.Days != TDays::Weekly || b.DayMask != 0));
    FUZZ_CHECK(b.Days != TDays::OnDate || (b.Date != 0 && ValidMonthDay(b.Date)));
    FUZZ_CHECK(ValidMonthDay(b.StartDate) && ValidMonthDay(b.StopDate));
    for (int i = 0; i < kFieldCount; ++i)
        FUZZ_CHECK(b.Cuts[size_t(i)] <= b.Cuts[size_t(i) + 1]);
    const QByteArrayView text(schedule.Text);
    qsizetype end = text.indexOf('\n', b.Line);
    if (end < 0)
        end = text.size();
    QByteArrayView line = text.sliced(b.Line, end - b.Line);
    if (line.endsWith('\r'))
        line.chop(1);
    for (int i = 0; i < kFieldCount; ++i) {
        const QByteArrayView field = schedule.Field(b, TField(i));
        FUZZ_CHECK(!field.contains(';') && !field.contains('\n'));
        FUZZ_CHECK(field.isEmpty() || (field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size()));
    }
    const std::optional<TBroadcast> alone = ReadBroadcast(line);
    FUZZ_CHECK(alone && alone->Hertz == b.Hertz && alone->StartMinute == b.StartMinute
               && alone->EndMinute == b.EndMinute && alone->DayMask == b.DayMask && alone->Cuts == b.Cuts);
    if (b.StartMinute == 0 && b.EndMinute == 24 * 60 && b.Days != TDays::OnDate && b.DayMask == 0x7F
        && !b.StartDate && !b.StopDate)
        FUZZ_CHECK(OnAir(b, QDateTime(QDate(2026, 12, 28), QTime(5, 17), Qt::UTC)));
    const QByteArrayView station = schedule.Field(b, TField::Station);
    FUZZ_CHECK(windows1252::toUnicode(station).size() == station.size());
    const QByteArray label = ShiftJisLabel(schedule.FieldText(b, TField::Station));
    FUZZ_CHECK(IsStorableName(label));
    FUZZ_CHECK(cp932::fromUnicode(cp932::toUnicode(label)) == label);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const TSchedule schedule = ReadSchedule(input, size % 2 ? 7 : 1);
    FUZZ_CHECK(qsizetype(schedule.Broadcasts.size()) + schedule.Skipped <= input.count('\n') + 1);
    const QDateTime at(QDate(2027, 1, 1), QTime(0, 30), Qt::UTC);
    const TMoment moment = Moment(at);
    for (const TBroadcast &b : schedule.Broadcasts) {
        CheckBroadcast(schedule, b);
        OnAir(b, at, schedule.SeasonOrigin);
        StartsWithin(b, moment, 60, schedule.SeasonOrigin);
    }
    // The search index over the same file, and the input's start as a query.
    const TSearchIndex index(schedule);
    const TQuery query = ReadQuery(QString::fromLatin1(input.left(24)));
    for (size_t i = 0; i < schedule.Broadcasts.size(); ++i)
        FUZZ_CHECK(!query.IsEmpty() || index.Holds(schedule, i, query));
    return 0;
}
