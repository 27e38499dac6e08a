// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The methods of flrig's XML-RPC interface the panel answers, over the same
// panel interface as the rigctld-compatible server: reads come from the
// panel's tuning, sets become one tuning request with the rules of a recall.
// The receiver has one VFO (A; B reads as A and cannot be set), no
// transmitter, and its own mode and filter names.
#include "flrig/FlrigCall.h"
#include "flrig/FlrigValue.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

class TRigctlPanel;

// What the server remembers for all its clients.
struct TFlrigState {
    QByteArray ModeName;           // the name a client set last, answered until the mode changes elsewhere
    uint64_t ModeChangesAtSet = 0; // the panel's ModeChanges() right after that set
    int CwWpm = 20;                // the CW speed clients keep here (the panel has no keyer)
};

struct TFlrigReply {
    bool Fault = false;
    TFlrigValue Value;     // when not a fault
    int FaultCode = 0;     // when a fault
    QByteArray FaultString;
};

inline constexpr char kFlrigVersion[] = "1.4.7"; // the interface answered, as main.get_version says
inline constexpr char kFlrigTransceiver[] = "QTX-57A";

// Every method answered, as system.listMethods lists them.
QList<QByteArray> FlrigMethodNames();
// The receiver's modes as rig.get_modes names them: the base names by mode
// code, then the names Hamlib's FLRig backend maps PKTLSB, PKTUSB, CW-R and
// FSK-R from.
QList<QByteArray> FlrigModeNames();

TFlrigReply ExecuteFlrig(const TFlrigCall &call, TRigctlPanel &panel, TFlrigState &state);

// The XML body answered for a request body: the method's response, or a
// fault for a body that is no call, an unknown method or a refused set.
QByteArray AnswerFlrigBody(QByteArrayView body, TRigctlPanel &panel, TFlrigState &state);
