// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One rigctld command line read into requests: which commands, short or long
// names, the answer form asked for by an optional prefix, and their words.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

enum class TRigctlCommandId {
    GetFreq, SetFreq, GetMode, SetMode, GetVfo, SetVfo,
    GetSplitVfo, SetSplitVfo, GetPtt, SetPtt,
    GetPowerstat, GetLockMode, ChkVfo, DumpState, Quit,
    NotImplemented, // a command of Hamlib's the server does not implement
    Unknown,        // a long name Hamlib does not know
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
    QList<QByteArray> Args; // the command's words
};

// Reads one line (without its line break) as rigctld does: words are split on
// spaces, tabs and CRs, and the line holds one command after another. A
// command is a single character ("f", "F7050000": the rest of the word is its
// first word, or the next commands for one without words, "fm") or "\" and a
// long name; "+", ";", "|" or "," before it asks for the extended answer form
// with that separator for that command ("+" separates with line breaks). Each
// command takes as many words as Hamlib gives it (a command the server
// answers from the tuning takes a VFO name before them too); a character that
// is no command of Hamlib's is passed over. Empty for a line without
// commands.
QList<TRigctlRequest> ParseRigctlLine(QByteArrayView line);
