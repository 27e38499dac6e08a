// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the flrig server's tests: an XML-RPC response read back into a
// value (with the server's own call reader, its root renamed), a value
// written as compact text for tables, and HTTP exchanges over a socket.
#include "flrig/FlrigCall.h"
#include "flrig/FlrigValue.h"

#include <QByteArray>
#include <QList>
#include <QTcpSocket>
#include <optional>

struct TDecodedResponse {
    bool Fault = false;
    TFlrigValue Value; // the returned value, or the fault's struct
};

// The value of a methodResponse body; nullopt for a body that is none.
std::optional<TDecodedResponse> DecodeResponse(const QByteArray &xml);

// "7050000" for a string, "i4:1" an int, "d:7.0" a double, "[a,b]" an array,
// "{faultCode=i4:-1,faultString=...}" a struct.
QByteArray Render(const TFlrigValue &value);

// One HTTP response: its head and body.
struct THttpResponse {
    QByteArray Head;
    QByteArray Body;
};

// Splits whole responses off the front of bytes (each by its Content-length).
QList<THttpResponse> TakeResponses(QByteArray &bytes);

// Sends bytes and reads until count whole responses came (or the guard).
QList<THttpResponse> ExchangeHttp(QTcpSocket &socket, const QByteArray &bytes, int count);

// A request as XmlRpc++ (fldigi, Hamlib) writes it.
QByteArray HttpCall(const QByteArray &method, const QByteArray &params = {});
