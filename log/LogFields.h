// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entry as the named fields of its exchange files, ADIF's names, shared by
// the ADIF and the CSV forms:
//   QSO_DATE  UTC date, YYYYMMDD
//   TIME_ON   UTC time, HHMMSS
//   FREQ      MHz with six decimals (to the hertz)
//   MODE      ADIF's mode: SSB (LSB, USB), CW, AM (DSB), RTTY (FSK), FAX
//   SUBMODE   LSB or USB beside SSB
//   SWL       Y: a listener's log
//   NAME      the station
//   COUNTRY   the station's country as the schedule gives it
//   COMMENT   the remarks
//   RST_SENT  the report given: the SINPO or SIO digits
// and this program's own, which bring an entry back whole:
//   APP_QTX57_SINPO      the report (five digits SINPO, three SIO)
//   APP_QTX57_MODE       the receiver's mode (LSB USB CW DSB FSK FAX)
//   APP_QTX57_BANDWIDTH  the receiver's bandwidth (300Hz ... 12KHz)
//   APP_QTX57_LANGUAGE   the broadcast's language
//   APP_QTX57_TARGET     the broadcast's target area
#include "log/LogEntry.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace logfields {

inline const QString kProgramId = QStringLiteral("QTX57");

// The field names in the order they are written.
const QStringList &Names();
// The fields of an entry in that order; an empty value for what it has not.
QList<QPair<QString, QString>> FieldsOf(const TLogEntry &entry);
// An entry from named fields (names in any letter case); nullopt when the
// date, the time or the frequency is missing or does not read (reason says
// which).
std::optional<TLogEntry> EntryOf(const QHash<QString, QString> &fields, QString *reason);

// Parts, for tests.
QString MegahertzText(int32_t hertz);
std::optional<int32_t> HertzOfMegahertz(const QString &text);

} // namespace logfields
