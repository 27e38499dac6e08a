// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory lists as CHIRP's generic CSV: a header row "Location,Name,
// Frequency,Duplex,Offset,Tone,...,Mode,TStep,...", the frequency in MHz
// ("5.330500"), a mode column and no bandwidth column: the width follows the
// mode (AM as DSB at 6 kHz, USB and LSB at 3 kHz, CW at 1 kHz). FM, NFM, WFM
// and the digital modes (DV, DMR, ...) cannot be received: their rows are
// told as bad rows, as is a frequency that does not read.
#include "schedule/MemoryRecord.h"

#include <QStringList>

bool IsChirpHeader(const QStringList &fields);
TMemoryFileRead ReadChirpCsv(QByteArrayView bytes);
