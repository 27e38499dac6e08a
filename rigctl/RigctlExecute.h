// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each command does: reads come from the panel's tuning, sets become
// one tuning request. No command touches anything but the tuning.
#include "rigctl/RigctlCommand.h"
#include "rigctl/RigctlReply.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

class TRigctlPanel;

// What the server remembers for all its clients: the mode name last set, so
// that PKTUSB reads back as PKTUSB until the mode is changed again anywhere.
struct TRigctlServerState {
    QByteArray ModeName;
    uint64_t ModeChangesAtSet = 0; // the panel's ModeChanges() right after that set
};

// What one client's commands remember between lines.
struct TRigctlSessionState {
    bool VfoChecked = false; // "\chk_vfo" seen: "\dump_state" adds its settings lines
    bool Quit = false;       // "q" seen: the connection ends after the answer
    TRigctlServerState *Server = nullptr; // null: the client's own, below
    TRigctlServerState Own;

    TRigctlServerState &Shared() { return Server ? *Server : Own; }
};

TRigctlReply ExecuteRigctl(const TRigctlRequest &request, TRigctlPanel &panel,
                           TRigctlSessionState &state);

// Parses, executes and formats one line (without its line break): each of its
// commands in turn, none after a quit; empty for a line without commands.
QByteArray AnswerRigctlLine(QByteArrayView line, TRigctlPanel &panel, TRigctlSessionState &state);
