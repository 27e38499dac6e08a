// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The descriptors the program keeps back from its network clients, so that
// a file, a dialog, the X connection's needs or the serial port always find
// one however many clients connect. Descriptors are numbered lowest free
// first, so a client whose descriptor is below the ceiling leaves every
// number above it free for the rest of the program.
#include <QtGlobal>

namespace descriptors {

// The process's limit on open descriptors (its soft RLIMIT_NOFILE).
int Limit();
// How many of a limit are kept back: an eighth, at least 16, at most 256.
int Reserve(int limit);
// The first descriptor number a client may not hold.
int Ceiling(int limit);

// Whether a client's new descriptor stays out of the reserve.
bool LeavesReserve(qintptr descriptor);
// A copy of a client's descriptor at the lowest free number (after another
// client made room), or -1 (nothing opened) when it would still stand in the
// reserve. The descriptor itself stays open.
qintptr CopyOutOfReserve(qintptr descriptor);
// CopyOutOfReserve, and the old descriptor closed.
qintptr MoveOutOfReserve(qintptr descriptor);

// Says on stderr, once for each *said flag, that a server's clients reached
// the reserve (server: "rigctld server", "flrig server").
void SayReserveReached(const char *server, bool *said);

} // namespace descriptors
