// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "\dump_state" block (protocol 1) that describes the receiver to Hamlib's
// network backend: one receive range, its modes, its filters, no transmit
// range, nothing else to set.
#include <QByteArray>

// withSettings adds the "key=value" lines ended by "done"; rigctld gives them
// only to a client that has sent "\chk_vfo", so older clients that stop
// reading after the positional lines are not left with extra lines.
QByteArray RigctlDumpState(bool withSettings);
