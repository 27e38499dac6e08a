// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading an EiBi broadcast schedule (sked-a26.csv, sked-b26.csv, ...): pure
// functions over the file's bytes, QtCore only.
//
// The file is Windows-1252 text with one header line that starts
// "kHz:75;Time(UTC):93;" and then one broadcast a line, fields cut at ";":
//   kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop
// - kHz: a decimal ("16.4", "5985", "7350.5");
// - Time(UTC): HHMM-HHMM; the end may be 2400, or earlier than the start
//   (the broadcast runs over midnight); equal times are a whole day;
// - Days: empty for daily; day names, ranges and lists, with or without
//   commas ("Mo-Fr", "SaSu", "MoTu", "Sa,Su", "Sa-Mo", "Mo,We-Fr"); digits
//   1-7 for Monday to Sunday ("1245", "1-5"); one date ("5Apr", "24Dec");
//   a weekday of the month ("1.Sa" the first Saturday, "2.Su", "Last7" or
//   "Last.Su" the last Sunday); "USB" or "LSB" for a daily sideband
//   broadcast; the marks "irr" (irregular), "alt" (alternative frequency),
//   "Test"/"Tests", "tent" (tentative), "spur" (a spurious signal), "Ram"
//   (Ramadan) and "Haj": for these the time alone decides. Any other form is
//   unknown: the time alone decides too, and the schedule counts it;
// - Start and Stop: DDMM, each possibly followed by a bracketed note
//   ("1104[0426]"); a field that is only a note ("[0923]") gives no date.
// A line of fewer than five fields, or with a kHz, time or date that does not
// read, is skipped and counted; an empty line is neither. The days and the
// dates apply to the day the broadcast starts (the day before, after
// midnight for a broadcast that runs over it).
//
// A file that is UTF-8 throughout (one that an editor saved again, with or
// without a byte-order mark) is read as UTF-8 instead.
//
// A schedule keeps the file's bytes and, per broadcast, the place of its
// fields in them; a field becomes text only where it is shown.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace eibi {

enum class TField : uint8_t {
    Khz, Time, Days, Country, Station, Language, Target, Remarks, Persistence, StartDate, StopDate,
};
inline constexpr int kFieldCount = 11;

enum class TDays : uint8_t {
    Weekly,    // DayMask holds the days
    OnDate,    // one date of the year
    InMonth,   // the Week-th (0: the last) of the DayMask weekday in a month
    Irregular, // "irr" and the other marks: the time alone decides
    Unknown,   // a form not read: the time alone decides, and it is counted
};

// What a row is, as far as the receiver goes: a broadcast (DSB), or what
// the file marks as a utility station's mode, or DRM (not receivable).
enum class TMark : uint8_t { Broadcast, Cw, Rtty, Usb, Lsb, Fax, Drm };

// A month and day packed as month * 32 + day; 0 for none.
using TMonthDay = uint16_t;
constexpr TMonthDay MonthDay(int month, int day) { return TMonthDay(month * 32 + day); }

struct TBroadcast {
    int32_t Hertz = 0;
    int16_t StartMinute = 0; // 0 ... 1439
    int16_t EndMinute = 0;   // 0 ... 1440
    TDays Days = TDays::Weekly;
    uint8_t DayMask = 0x7F;  // bit 0 Monday ... bit 6 Sunday
    TMonthDay Date = 0;      // TDays::OnDate
    uint8_t Week = 0;        // TDays::InMonth: 1 ... 5, 0 for the last
    TMark Mark = TMark::Broadcast;
    TMonthDay StartDate = 0;
    TMonthDay StopDate = 0;
    // The line: its offset in the schedule's bytes, and where each field
    // starts in it; field i ends one before where field i + 1 starts.
    uint32_t Line = 0;
    std::array<uint16_t, kFieldCount + 1> Cuts{};
};

// One line (without its line break); nullopt for a line that does not read.
// The cuts count from the line's start; Line is left 0.
std::optional<TBroadcast> ReadBroadcast(QByteArrayView line);

// Parts of a line, for tests and the fuzz target.
std::optional<int32_t> ReadKilohertz(QByteArrayView text);          // in Hz
std::optional<std::pair<int, int>> ReadTimes(QByteArrayView text);  // minutes
struct TDaysRule {
    TDays Days = TDays::Weekly;
    uint8_t DayMask = 0x7F;
    TMonthDay Date = 0;
    uint8_t Week = 0;
    TMark Mark = TMark::Broadcast; // "USB", "LSB"
};
TDaysRule ReadDays(QByteArrayView text);
// The mark of a line from its days, language (-CW, -TY, -HF), station and
// remarks (the words DRM, USB, LSB, RTTY, FAX, Volmet).
TMark ReadMark(TMark fromDays, QByteArrayView language, QByteArrayView station, QByteArrayView remarks);
// A start or stop field: 0 for none, nullopt for one that does not read.
std::optional<TMonthDay> ReadDateField(QByteArrayView text);

// Which month a season's dates are ordered from: a schedule of an "a" season
// (late March to late October) from January, of a "b" season (late October
// to late March) from July, so a start date before the new year comes before
// a stop date after it.
int SeasonOrigin(const QString &fileName);

struct TSchedule {
    QByteArray Text;
    std::vector<TBroadcast> Broadcasts;
    int Skipped = 0;     // lines that did not read
    int UnknownDays = 0; // broadcasts whose days are of a form not known
    QStringList UnknownForms; // the first few of those forms, once each
    int SeasonOrigin = 1;
    bool Utf8 = false;   // the text is UTF-8, not Windows-1252

    static constexpr int kUnknownFormsShown = 5;
    void CountUnknownDays(const TBroadcast &broadcast);

    QByteArrayView Field(const TBroadcast &broadcast, TField field) const;
    QString FieldText(const TBroadcast &broadcast, TField field) const; // decoded
};

// The whole file; the header line is left out wherever it is found.
TSchedule ReadSchedule(QByteArray text, int seasonOrigin = 1);

// A moment in UTC as the on-air test reads it, worked out once for a list.
struct TMoment {
    int Minute = 0; // of the day
    QDate Today;
    QDate Yesterday;
    QDate Tomorrow;
};
TMoment Moment(const QDateTime &utc);

// Whether the broadcast is on the air at the moment.
bool OnAir(const TBroadcast &broadcast, const TMoment &moment, int seasonOrigin = 1);
inline bool OnAir(const TBroadcast &broadcast, const QDateTime &utc, int seasonOrigin = 1)
{
    return OnAir(broadcast, Moment(utc), seasonOrigin);
}
// Whether the broadcast begins within the minutes after the moment (a start
// at the moment itself is on the air, not to come).
bool StartsWithin(const TBroadcast &broadcast, const TMoment &moment, int minutes, int seasonOrigin = 1);

} // namespace eibi
