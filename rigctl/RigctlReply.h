// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outcome of one command and its layout on the wire, plain or extended,
// as rigctld writes it.
#include "rigctl/RigctlCommand.h"

#include <QByteArray>
#include <QList>

namespace rigctl {
// Hamlib status codes as answered in "RPRT n".
inline constexpr int kOk = 0;
inline constexpr int kInvalid = -1;        // RIG_EINVAL
inline constexpr int kNotImplemented = -4; // RIG_ENIMPL
inline constexpr int kTimedOut = -5;       // RIG_ETIMEOUT: the line to the receiver is stalled
inline constexpr int kIoError = -6;        // RIG_EIO: the receiver is not connected
inline constexpr int kNotAvailable = -11;  // RIG_ENAVAIL
} // namespace rigctl

struct TRigctlField {
    QByteArray Label; // extended form only ("Frequency")
    QByteArray Value;
};

struct TRigctlReply {
    int Code = rigctl::kOk;
    QList<TRigctlField> Fields; // answered only when Code is kOk
    QByteArray Block;           // the lines of a DumpState answer
};

// The bytes answered for a request. Plain: a get's values one per line (or
// "RPRT n" on failure), a set's "RPRT n". Extended: "name: words", then each
// value as "Label: value", then "RPRT n", joined by the request's separator.
QByteArray FormatRigctlReply(const TRigctlRequest &request, const TRigctlReply &reply);
