// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reception log's schema and its migrations. The file's version is
// SQLite's user_version; version 0 is a file with nothing in it yet.
//
// Version 1: table entries (id, heard_utc, hertz, mode, bandwidth, station,
//   language, target, country, report, remarks). heard_utc is UTC text
//   "2027-01-03T23:15:00Z", so text order is time order; hertz an integer;
//   mode and bandwidth the receiver's codes, -1 for none; report the SINPO
//   or SIO digits.
// Version 2: saved_utc, when the entry was last written (entries of a
//   version-1 file get their heard time); indexes on heard_utc and hertz,
//   for the window's newest-first order and the band filter.
// Version 3: an index for each column the window sorts by, with the time
//   after it (ties in time order), so a sort of many entries reads an index
//   in order instead of sorting them all; the frequency's index takes the
//   time too.
//
// Each step runs in a transaction of its own that also sets the version, so
// a file is always at one version or the next, never between them.
#include <QString>

class QSqlDatabase;

namespace logschema {

inline constexpr int kVersion = 3;

// The file's version, or -1 with *error set when it cannot be read.
int Version(QSqlDatabase &db, QString *error);
// Brings a file of version from (0 ... kVersion) up to kVersion; false with
// *error set when a step fails (the file stays at the version before it).
bool Migrate(QSqlDatabase &db, int from, QString *error);
// Runs one step: from version to version + 1.
bool MigrateStep(QSqlDatabase &db, int from, QString *error);

} // namespace logschema
