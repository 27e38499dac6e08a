// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One XML-RPC method call read from a request body with QXmlStreamReader, as
// flrig's clients write it: processing instructions before the call (such as
// "<?clientid="hamlib(0)"?>", which is not well-formed XML) passed over, a
// value without a type tag taken as a string. Nesting and the number of
// values are bounded.
#include "flrig/FlrigValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <variant>

struct TFlrigCall {
    QByteArray Method;
    QList<TFlrigValue> Params;
};

inline constexpr int kFlrigMaxDepth = 8;     // arrays and structs within each other
inline constexpr int kFlrigMaxValues = 1024; // values in one call

// The call, or why the body is not one.
std::variant<TFlrigCall, QByteArray> ParseFlrigCall(QByteArrayView body);
