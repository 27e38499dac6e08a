// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each command does: reads come from the panel's tuning, sets become
// one tuning request. No command touches anything but the tuning.
#include "rigctl/RigctlCommand.h"
#include "rigctl/RigctlReply.h"

#include <QByteArray>
#include <QByteArrayView>

class TRigctlPanel;

// What the server remembers for all its clients: the mode name last set, so
// that PKTUSB reads back as PKTUSB while the receiver stays in USB.
struct TRigctlServerState {
    QByteArray ModeName;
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

// Parses, executes and formats one line (without its line break); empty for
// a line without words.
QByteArray AnswerRigctlLine(QByteArrayView line, TRigctlPanel &panel, TRigctlSessionState &state);
