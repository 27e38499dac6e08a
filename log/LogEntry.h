// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry of the reception log: when a station was heard (UTC, to the
// second), where (the panel's tuning), what it was (the schedule's station,
// language, target and country), how well it came in (a SINPO report of five
// digits 1-5, an SIO report of three, or none) and the listener's remarks.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

struct TLogEntry {
    qint64 Id = 0; // the row in the log; 0 for one not saved yet
    QDateTime HeardUtc;
    int32_t Hertz = 0;
    int Mode = -1;      // receiver mode code, -1 for none
    int Bandwidth = -1; // receiver bandwidth code, -1 for none
    QString Station;
    QString Language;
    QString Target;
    QString Country;
    QString Report; // SINPO or SIO digits, or empty
    QString Remarks;

    // Equal in everything the listener wrote down (the row aside).
    bool SameReception(const TLogEntry &other) const;
};

namespace logentry {

// Whether a text is a report the log takes: empty, five digits 1-5 (SINPO)
// or three (SIO).
bool ReportValid(const QString &report);
// "SINPO", "SIO" or empty, by the report's length.
QString ReportKind(const QString &report);

// The time as stored and exchanged: "2027-01-03T23:15:00Z"; a time that is
// not UTC is turned into UTC first; seconds are kept, milliseconds dropped.
QString UtcText(const QDateTime &time);
// Back from UtcText's form (a "Z" or none); invalid for any other text.
QDateTime FromUtcText(const QString &text);
// The current time in UTC, to the second.
QDateTime UtcNow();

// The frequency as the log shows it: kHz with the 10 Hz digits ("9750.00").
QString KilohertzText(int32_t hertz);
// A frequency typed in kHz ("9750", "9750.5", " 153.00 "), to the hertz;
// nullopt for any other text or one outside a 32-bit number of hertz.
std::optional<int32_t> HertzOfKilohertz(const QString &text);
// The mode and bandwidth names (common/Receiver.h), empty for none.
QString ModeName(int mode);
QString BandwidthName(int bandwidth);
int ModeOfName(const QString &name);      // -1 when none matches
int BandwidthOfName(const QString &name); // -1 when none matches

// The reception report text for an entry, to copy into a letter or a form:
// the date, the UTC time, the frequency, the mode, the station, the report
// with its kind, the remarks.
QString ReportText(const TLogEntry &entry);

} // namespace logentry
