// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/EiBiSchedule.h"

#include "schedule/Windows1252.h"
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace eibi {

namespace {

// Reads a schedule's lines into compact records and tells from them what is on the air at a given
// moment. ReadSchedule walks the bytes line by line, ReadBroadcast cuts a line into fields, and
// the small readers turn those into numbers, masks and packed dates. A record keeps offsets
// instead of text, so its fields can be shown only through the TSchedule whose Text it was cut
// from. OnAir and StartsWithin pick the day on which a broadcast starts, then put that day to
// OnDay and WithinDates.
constexpr std::array<const char *, 7> kDayNames{"mo", "tu", "we", "th", "fr", "sa", "su"};
constexpr std::array<const char *, 12> kMonthNames{"jan", "feb", "mar", "apr", "may", "jun",
                                                   "jul", "aug", "sep", "oct", "nov", "dec"};
// February has 29 days because a schedule date carries no year, so "29Feb" and "2902" read in any
// year.
constexpr std::array<int, 12> kMonthDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One to four digits as a number; -1 for anything else.
int Number(QByteArrayView digits)
{
    // Four digits at most keep the value at 9999 or below, so the sum cannot overflow.
    if (digits.isEmpty() || digits.size() > 4)
        return -1;
    int value = 0;
    for (const char c : digits) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int DayIndex(QByteArrayView name)
{
    if (name.size() != 2)
        return -1;
    for (int i = 0; i < 7; ++i)
        if (name.compare(kDayNames[size_t(i)], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int MonthIndex(QByteArrayView name)
{
    for (int i = 0; i < 12; ++i)
        if (name.compare(kMonthNames[size_t(i)], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The month is tested before it serves as an index. DayOfMonth relies on this: an unknown month
// name arrives here as month 0 and is refused.
bool ValidDay(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= kMonthDays[size_t(month - 1)]; }

// A day at the text's start: a name ("Mo") or a digit ("1" Monday ... "7"
// Sunday); its index and length, or -1.
std::pair<int, qsizetype> DayAt(QByteArrayView text)
{
    // The length returned, 1 for a digit and 2 for a name, is also what WeekDays takes as the
    // style of the list.
    if (!text.isEmpty() && text[0] >= '1' && text[0] <= '7')
        return {text[0] - '1', 1};
    if (text.size() >= 2)
        if (const int day = DayIndex(text.first(2)); day >= 0)
            return {day, 2};
    return {-1, 0};
}

uint8_t DaysFrom(int from, int to)
{
    uint8_t mask = 0;
    // Both ends must lie in 0 ... 6, or the loop would not meet its end. "Sa-Mo" goes 5, 6, 0 and
    // gives the mask 0x61; equal ends give that one day.
    for (int day = from;; day = (day + 1) % 7) { // a range may run over the week's end
        mask |= uint8_t(1u << day);
        if (day == to)
            break;
    }
    return mask;
}

// Days, ranges and lists, with or without commas: "Mo-Fr", "SaSu",
// "Mo,We-Fr", "1245", "1-5"; 0 for anything else.
uint8_t WeekDays(QByteArrayView text)
{
    // "Mo,We-Fr" sets bit 0, then bit 2, then bits 2 to 4 for the range, which makes 0x1D. Since a
    // list that reads holds at least one day, 0 is free to mean failure.
    uint8_t mask = 0;
    int previous = -1;
    bool range = false;
    qsizetype style = 0; // 1 for digits, 2 for names: one list keeps to one
    for (qsizetype at = 0; at < text.size();) {
        const char c = text[at];
        if (c == ',' || c == ' ') {
            // A separator needs a day before it and may not follow a dash, so ",Mo" and "Mo-,Fr"
            // are refused.
            if (range || previous < 0)
                return 0;
            ++at;
            continue;
        }
        if (c == '-') {
            if (range || previous < 0)
                return 0;
            range = true;
            ++at;
            continue;
        }
        const auto [day, length] = DayAt(text.sliced(at));
        // Mixing the styles, as in "1Tu", fails here, as does any character that begins no day.
        if (day < 0 || (style && style != length))
            return 0;
        style = length;
        mask |= range ? DaysFrom(previous, day) : uint8_t(1u << day);
        range = false;
        previous = day;
        at += length;
    }
    // A dash with no day after it, as in "Mo-", leaves the range open and spoils the whole text.
    return range ? 0 : mask;
}

// "1.Sa", "2.Su", "Last7", "Last.Su": the week (0 for the last) and the day.
std::optional<std::pair<int, int>> WeekdayOfMonth(QByteArrayView text)
{
    int week = -1;
    QByteArrayView rest;
    if (text.size() >= 3 && text[0] >= '1' && text[0] <= '5' && text[1] == '.') {
        week = text[0] - '0';
        rest = text.sliced(2);
    } else if (text.size() >= 5 && text.first(4).compare("last", Qt::CaseInsensitive) == 0) {
        week = 0;
        rest = text.sliced(4);
        if (rest.startsWith('.'))
            rest = rest.sliced(1);
    } else {
        return std::nullopt;
    }
    // The day must fill the rest exactly: "1.Sa" gives week 1 and day 5, while "1.Sat" is refused.
    const auto [day, length] = DayAt(rest);
    if (day < 0 || length != rest.size())
        return std::nullopt;
    return std::pair(week, day);
}

bool IsMark(QByteArrayView text)
{
    static constexpr std::array<const char *, 9> kMarks{"irr", "alt", "test", "tests", "tent",
                                                        "spur", "ram", "haj", "irreg"};
    for (const char *mark : kMarks)
        if (text.compare(mark, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The words a line's marks are read from.
enum TWord : unsigned { kDrm = 1, kRtty = 2, kLsb = 4, kUsb = 8, kVolmet = 16, kFax = 32 };

// Which of the words the text holds, case ignored, as whole words: runs of
// ASCII letters and digits, read in one pass. The words are of letters, so
// a byte is one of their letters in either case when it is that letter with
// the lower-case bit set.
unsigned WordsHeld(QByteArrayView text)
{
    static constexpr std::array<std::pair<const char *, TWord>, 6> kWords{{
        {"drm", kDrm}, {"rtty", kRtty}, {"lsb", kLsb}, {"usb", kUsb}, {"volmet", kVolmet}, {"fax", kFax},
    }};
    // Bytes above 0x7F keep their high bit and so fall outside a to z; an accented letter
    // therefore ends a run.
    const auto letter = [](char c) { return IsDigit(c) || (char(c | 0x20) >= 'a' && char(c | 0x20) <= 'z'); };
    const auto same = [](QByteArrayView run, const char *word) {
        qsizetype i = 0;
        for (; i < run.size() && word[i]; ++i)
            if (char(run[i] | 0x20) != word[i])
                return false;
        // Both must end together, so a run that merely begins with a word, such as "USBX", does
        // not count.
        return i == run.size() && !word[i];
    };
    unsigned held = 0;
    for (qsizetype at = 0; at < text.size();) {
        if (!letter(text[at])) {
            ++at;
            continue;
        }
        qsizetype end = at + 1;
        while (end < text.size() && letter(text[end]))
            ++end;
        // The shortest word in the table has 3 letters and the longest 6. A word of another length
        // added to the table needs these bounds widened, or it is never compared.
        if (const QByteArrayView run = text.sliced(at, end - at); run.size() >= 3 && run.size() <= 6)
            for (const auto &[word, bit] : kWords)
                if (same(run, word))
                    held |= bit;
        at = end;
    }
    return held;
}

// "5Apr", "24Dec"; 0 for anything else.
TMonthDay DayOfMonth(QByteArrayView text)
{
    qsizetype digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    // Exactly three characters must follow the one or two digits. A bare "5" thus fails here and
    // is left for WeekDays to read as Friday.
    if (digits < 1 || digits > 2 || text.size() != digits + 3)
        return 0;
    const int day = Number(text.first(digits));
    const int month = MonthIndex(text.sliced(digits)) + 1;
    // "5Apr" packs to 4 * 32 + 5 = 133. A valid date is at least 33, so 0 cannot be mistaken for
    // one.
    return ValidDay(month, day) ? MonthDay(month, day) : 0;
}

// The month-day's place in a year that starts at month origin.
int Ordinal(TMonthDay date, int origin)
{
    const int month = date / 32;
    // With origin 7, 25 October becomes 3 * 32 + 25 = 121 and 28 March 8 * 32 + 28 = 284, so the
    // autumn date sorts first. Adding 12 keeps the remainder from going negative for months before
    // the origin.
    return ((month - origin + 12) % 12) * 32 + date % 32;
}

// Both dates are inclusive, and either may be absent. The origin must be the one of the schedule
// the broadcast came from.
bool WithinDates(const TBroadcast &b, QDate day, int origin)
{
    if (!b.StartDate && !b.StopDate)
        return true;
    const int today = Ordinal(MonthDay(day.month(), day.day()), origin);
    const int start = b.StartDate ? Ordinal(b.StartDate, origin) : -1;
    // An absent start counts as -1 and an absent stop as 384, just outside the real ordinals,
    // whose highest is 11 * 32 + 31 = 383. The wrapped case below can therefore arise only when
    // both dates are given.
    const int stop = b.StopDate ? Ordinal(b.StopDate, origin) : 12 * 32;
    if (start <= stop)
        return today >= start && today <= stop;
    // With origin 1, a run from 24 December (376) to 6 January (6) takes in 30 December by the
    // first test and 3 January by the second.
    return today >= start || today <= stop; // runs over the origin
}

// The day passed in must be the one the broadcast starts on, which after midnight can be
// yesterday.
bool OnDay(const TBroadcast &b, QDate day)
{
    switch (b.Days) {
    case TDays::Weekly:
        // QDate counts Monday as 1, the mask has it at bit 0.
        return b.DayMask & (1u << (day.dayOfWeek() - 1));
    case TDays::OnDate:
        return b.Date == MonthDay(day.month(), day.day());
    case TDays::InMonth:
        if (!(b.DayMask & (1u << (day.dayOfWeek() - 1))))
            return false;
        // Days 1 to 7 are week 1, 8 to 14 week 2, and so on, so week 5 matches nothing in a month
        // without a fifth such weekday. For the last one, the same weekday a week later must fall
        // in another month.
        return b.Week ? (day.day() - 1) / 7 + 1 == b.Week : day.addDays(7).month() != day.month();
    case TDays::Irregular:
    case TDays::Unknown:
        break;
    }
    return true;
}

} // namespace

// Works in whole numbers to avoid rounding: "16.4" gives 16 * 1000 + 4 * 100 = 16400 Hz. Signs and
// exponents are refused, as is a point without digits on both sides.
std::optional<int32_t> ReadKilohertz(QByteArrayView text)
{
    text = text.trimmed();
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    QByteArrayView fraction = point < 0 ? QByteArrayView() : text.sliced(point + 1);
    // Six whole digits give at most 999,999,999 Hz with the fraction, which fits the int32_t
    // returned.
    if (whole.isEmpty() || whole.size() > 6 || (point >= 0 && fraction.isEmpty()))
        return std::nullopt;
    int64_t hertz = 0;
    for (const char c : whole) {
        if (!IsDigit(c))
            return std::nullopt;
        hertz = hertz * 10 + (c - '0');
    }
    hertz *= 1000;
    int scale = 100;
    for (const char c : fraction) {
        if (!IsDigit(c))
            return std::nullopt;
        // The scale runs 100, 10, 1 and then stays 0, so later digits add nothing but must still
        // be digits.
        hertz += (c - '0') * scale; // digits past the hertz are dropped
        scale /= 10;
    }
    // Zero reads as a number but is no frequency, so "0" and "0.0" are refused.
    if (hertz <= 0)
        return std::nullopt;
    return int32_t(hertz);
}

// "2200-0130" gives 1320 and 90. An end before the start is kept as it is; OnAir reads it as
// running over midnight.
std::optional<std::pair<int, int>> ReadTimes(QByteArrayView text)
{
    text = text.trimmed();
    if (text.size() != 9 || text[4] != '-')
        return std::nullopt;
    const int start = Number(text.first(4));
    const int end = Number(text.sliced(5));
    // The negative results of Number are caught first. 2400 is allowed as an end only, giving
    // 1440, one past the last minute of the day.
    if (start < 0 || end < 0 || start / 100 > 23 || start % 100 > 59 || end % 100 > 59
        || end / 100 > 24 || (end / 100 == 24 && end % 100 != 0))
        return std::nullopt;
    return std::pair{start / 100 * 60 + start % 100, end / 100 * 60 + end % 100};
}

// Tries the forms one after the other; a reader's 0 or nullopt means "not this form" and passes
// the text on. Nothing is refused: what no reader takes comes back as Unknown, so a strange days
// field does not cost the line.
TDaysRule ReadDays(QByteArrayView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    // The mask stays 0 here because OnDay compares only the date for this kind.
    if (const TMonthDay date = DayOfMonth(text))
        return {TDays::OnDate, 0, date};
    if (const uint8_t mask = WeekDays(text))
        return {TDays::Weekly, mask, 0};
    if (const auto inMonth = WeekdayOfMonth(text))
        return {TDays::InMonth, uint8_t(1u << inMonth->second), 0, uint8_t(inMonth->first)};
    if (text.compare("USB", Qt::CaseInsensitive) == 0)
        return {TDays::Weekly, 0x7F, 0, 0, TMark::Usb};
    if (text.compare("LSB", Qt::CaseInsensitive) == 0)
        return {TDays::Weekly, 0x7F, 0, 0, TMark::Lsb};
    if (IsMark(text))
        return {TDays::Irregular, 0x7F, 0};
    return {TDays::Unknown, 0x7F, 0};
}

// The order of the tests is the order of precedence. DRM wins over everything, then a sideband
// from the days field, then the language code and the station's words. In the remarks only DRM is
// looked for.
TMark ReadMark(TMark fromDays, QByteArrayView language, QByteArrayView station, QByteArrayView remarks)
{
    const unsigned words = WordsHeld(station);
    if ((words & kDrm) || (WordsHeld(remarks) & kDrm))
        return TMark::Drm;
    if (fromDays != TMark::Broadcast)
        return fromDays;
    language = language.trimmed();
    // "-CW", "-TY", "-HF" in either case.
    const auto utility = [&language](const char *code) {
        return language.size() == 3 && language[0] == '-' && char(language[1] | 0x20) == code[0]
               && char(language[2] | 0x20) == code[1];
    };
    if (utility("cw"))
        return TMark::Cw;
    if (utility("ty") || (words & kRtty))
        return TMark::Rtty;
    // Tested ahead of the upper sideband, so a station with both "LSB" and "Volmet" in its name,
    // or an "-HF" line naming LSB, comes out as Lsb.
    if (words & kLsb)
        return TMark::Lsb;
    if (utility("hf") || (words & (kUsb | kVolmet)))
        return TMark::Usb;
    if (words & kFax)
        return TMark::Fax;
    return TMark::Broadcast;
}

// Keeps "no date" (0) apart from "does not read" (nullopt), since ReadBroadcast drops the line
// only for the latter.
std::optional<TMonthDay> ReadDateField(QByteArrayView text)
{
    if (text.isEmpty())
        return TMonthDay(0);
    text = text.trimmed();
    // The note is cut off before the length is tested: "1104[0426]" leaves "1104", and "[0923]"
    // leaves nothing, which means no date.
    if (const qsizetype bracket = text.indexOf('['); bracket >= 0)
        text = text.first(bracket).trimmed();
    if (text.isEmpty())
        return TMonthDay(0);
    const int date = text.size() == 4 ? Number(text) : -1;
    // The day comes first: 1104 splits into day 11 and month 4, packed as 139.
    if (date < 0 || !ValidDay(date % 100, date / 100))
        return std::nullopt;
    return MonthDay(date % 100, date / 100);
}

std::optional<TBroadcast> ReadBroadcast(QByteArrayView line)
{
    // Cuts are 16 bits wide and the largest is the length plus one, so 65534 bytes is the longest
    // line they can describe.
    if (line.size() >= 0xFFFF)
        return std::nullopt;
    TBroadcast b;
    const uint16_t end = uint16_t(line.size() + 1);
    int field = 0;
    b.Cuts[0] = 0;
    const char *data = line.data();
    // An eleventh ";" sets the last cut and thereby ends the last field; the text after it belongs
    // to no field.
    for (qsizetype at = 0; at < line.size() && field < kFieldCount; ++at)
        if (data[at] == ';')
            b.Cuts[size_t(++field)] = uint16_t(at + 1);
    if (field < 4) // kHz, time, days, country and the station at least
        return std::nullopt;
    // The last field present ends at the line's end, as if a ";" stood there. Fields that are
    // absent start at that same cut, so they come out empty.
    for (int i = field + 1; i <= kFieldCount; ++i)
        b.Cuts[size_t(i)] = end;
    const auto part = [&](TField f) {
        const qsizetype from = b.Cuts[size_t(f)];
        const qsizetype to = b.Cuts[size_t(f) + 1] - 1;
        return from >= to ? QByteArrayView() : line.sliced(from, to - from);
    };
    const std::optional<int32_t> hertz = ReadKilohertz(part(TField::Khz));
    const auto times = ReadTimes(part(TField::Time));
    const std::optional<TMonthDay> start = ReadDateField(part(TField::StartDate));
    const std::optional<TMonthDay> stop = ReadDateField(part(TField::StopDate));
    // These four decide whether the line is kept. Absent dates pass, since an empty field reads as
    // 0.
    if (!hertz || !times || !start || !stop)
        return std::nullopt;
    b.Hertz = *hertz;
    b.StartMinute = int16_t(times->first);
    b.EndMinute = int16_t(times->second);
    const TDaysRule days = ReadDays(part(TField::Days));
    b.Days = days.Days;
    b.DayMask = days.DayMask;
    b.Date = days.Date;
    b.Week = days.Week;
    b.Mark = ReadMark(days.Mark, part(TField::Language), part(TField::Station), part(TField::Remarks));
    b.StartDate = *start;
    b.StopDate = *stop;
    return b;
}

// Looks for a season letter and two digits at the end of the name, with or without one extension:
// "sked-b26.csv" gives 7, "sked-a26.csv" 1. A name of another shape gives 1 as well.
int SeasonOrigin(const QString &fileName)
{
    static const QRegularExpression season(QStringLiteral("([ab])\\d\\d(\\.[^.]*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = season.match(fileName);
    return match.hasMatch() && match.captured(1).toLower() == QLatin1String("b") ? 7 : 1;
}

// The view points into Text, so it must not outlive the schedule or a change to its bytes. The
// broadcast must come from this schedule and have its Line set.
QByteArrayView TSchedule::Field(const TBroadcast &b, TField field) const
{
    const qsizetype from = b.Cuts[size_t(field)];
    const qsizetype to = b.Cuts[size_t(field) + 1] - 1;
    if (from >= to)
        return {};
    return QByteArrayView(Text).sliced(b.Line + from, to - from);
}

void TSchedule::CountUnknownDays(const TBroadcast &b)
{
    ++UnknownDays;
    const QString form = FieldText(b, TField::Days);
    // The total counts every such broadcast, while the list stops at five different forms.
    if (UnknownForms.size() < kUnknownFormsShown && !UnknownForms.contains(form))
        UnknownForms.append(form);
}

QString TSchedule::FieldText(const TBroadcast &b, TField field) const
{
    const QByteArrayView bytes = Field(b, field);
    return (Utf8 ? QString::fromUtf8(bytes) : windows1252::toUnicode(bytes)).trimmed();
}

TSchedule ReadSchedule(QByteArray text, int seasonOrigin)
{
    TSchedule schedule;
    // The text is moved in before the pointer is taken, and Text is not changed afterwards, so the
    // pointer holds for the whole loop.
    schedule.Text = std::move(text);
    schedule.SeasonOrigin = seasonOrigin;
    const char *data = schedule.Text.constData();
    const qsizetype size = schedule.Text.size();
    schedule.Broadcasts.reserve(size_t(size / 48));
    static constexpr char kHeader[] = "kHz:";
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    const bool marked = schedule.Text.startsWith(kByteOrderMark);
    // Settled before the loop because CountUnknownDays decodes text by it. Plain ASCII counts as
    // UTF-8 too, which changes nothing as both encodings agree there.
    schedule.Utf8 = marked || schedule.Text.isValidUtf8();
    for (qsizetype at = marked ? 3 : 0; at < size;) {
        const void *found = std::memchr(data + at, '\n', size_t(size - at));
        const qsizetype next = found ? static_cast<const char *>(found) - data : size;
        QByteArrayView line(data + at, next - at);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty() && !line.startsWith(kHeader)) {
            if (std::optional<TBroadcast> b = ReadBroadcast(line)) {
                // Counted from the start of Text, byte-order mark included, as Field expects. It
                // has to be set before CountUnknownDays, which reads the days field through it.
                b->Line = uint32_t(at);
                schedule.Broadcasts.push_back(*b);
                if (b->Days == TDays::Unknown)
                    schedule.CountUnknownDays(schedule.Broadcasts.back());
            } else {
                ++schedule.Skipped;
            }
        }
        // Steps over the line break; after a last line without one this passes the size and ends
        // the loop.
        at = next + 1;
    }
    return schedule;
}

// Converts to UTC first, so a local time may be passed. Seconds are dropped, which makes the
// minute the finest step of the tests.
TMoment Moment(const QDateTime &utc)
{
    const QDateTime now = utc.toUTC();
    return {now.time().hour() * 60 + now.time().minute(), now.date(), now.date().addDays(-1), now.date().addDays(1)};
}

// Finds the day the current run began on, null when the time is outside the broadcast, and tests
// days and dates against that day rather than today.
bool OnAir(const TBroadcast &b, const TMoment &at, int seasonOrigin)
{
    const QDate *started = nullptr;
    if (b.StartMinute == b.EndMinute) {
        // For 0600-0600 at 05:00, the run still going began yesterday.
        started = at.Minute >= b.StartMinute ? &at.Today : &at.Yesterday; // a whole day from the start
    } else if (b.StartMinute < b.EndMinute) {
        // The end minute is already off the air; an end of 1440 is never reached, so such a
        // broadcast lasts through 23:59.
        if (at.Minute >= b.StartMinute && at.Minute < b.EndMinute)
            started = &at.Today;
    } else if (at.Minute >= b.StartMinute) {
        started = &at.Today;
    } else if (at.Minute < b.EndMinute) {
        // 2200-0130 at 00:45 gives minute 45, below 90, so a Friday broadcast is still on early on
        // Saturday.
        started = &at.Yesterday; // began before midnight
    }
    return started && OnDay(b, *started) && WithinDates(b, *started, seasonOrigin);
}

} // namespace eibi

namespace eibi {

bool StartsWithin(const TBroadcast &b, const TMoment &at, int minutes, int seasonOrigin)
{
    // Minutes to the next start, 0 to 1439: at 23:50 a start at 00:10 gives 10 - 1430 + 1440 = 20.
    const int ahead = (b.StartMinute - at.Minute + 24 * 60) % (24 * 60);
    if (ahead == 0 || ahead > minutes)
        return false;
    // In that example 1430 + 20 passes 1440, so the days and dates are checked for tomorrow.
    const QDate &day = at.Minute + ahead >= 24 * 60 ? at.Tomorrow : at.Today;
    return OnDay(b, day) && WithinDates(b, day, seasonOrigin);
}

} // namespace eibi
