// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One rigctld command line read into a request: which command, short or long
// name, the answer form asked for by an optional prefix, and its words.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

enum class TRigctlCommandId {
    GetFreq, SetFreq, GetMode, SetMode, GetVfo, SetVfo,
    GetSplitVfo, SetSplitVfo, GetPtt, SetPtt,
    GetPowerstat, GetLockMode, ChkVfo, DumpState, Quit,
    Unknown,
};

// How a command lays out its answer.
enum class TRigctlShape {
    Get,         // values; status only on failure (extended: always)
    GetStatus,   // values, then the status even in plain form
    Set,         // status only
    ChkVfo,      // a bare value, also in extended form
    DumpState,   // a block of lines
    Quit,        // status, then the connection ends
};

struct TRigctlRequest {
    TRigctlCommandId Id = TRigctlCommandId::Unknown;
    TRigctlShape Shape = TRigctlShape::Set;
    QByteArray Name;        // long name without the backslash ("get_freq")
    char Separator = 0;     // 0: plain answers; else the extended form's separator
    bool ValueEndsLine = false; // extended form: the value ends with a line break, not the separator
    QList<QByteArray> Args; // the words after the command
};

// Reads one line (without its line break). Words are split on spaces, tabs
// and CRs. The command is a single character ("f", "F7050000") or "\" and a
// long name; "+", ";", "|" or "," before it asks for the extended answer form
// with that separator ("+" separates with line breaks). Nullopt for a line
// without words; a command the server does not know gives Id Unknown.
std::optional<TRigctlRequest> ParseRigctlLine(QByteArrayView line);
