// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HTTP/1.1 as flrig's clients speak it: a POST with a Content-Length body,
// one request after another on a kept-alive connection. Requests are read
// from a byte buffer fed in any pieces; the head and the body are bounded.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

inline constexpr qsizetype kFlrigMaxHeadBytes = 8 * 1024;  // request line and headers
inline constexpr qsizetype kFlrigMaxBodyBytes = 64 * 1024;

struct TFlrigHttpRequest {
    QByteArray Method; // "POST"
    QByteArray Body;
    bool KeepAlive = true; // HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with "keep-alive"
};

// What the buffer holds first.
struct TFlrigHttpTake {
    enum class TKind { NeedMore, Request, Error };
    TKind Kind = TKind::NeedMore;
    TFlrigHttpRequest Request;  // Request
    int Status = 0;             // Error: the HTTP status to answer before closing
    qsizetype Used = 0;         // bytes of the buffer the request took
};

// Reads the first request of buffer. An error is a request that cannot be
// served (400, 405 for a method other than POST, 411 without a length, 413
// over the bounds, 501 for a transfer coding); the connection then closes.
TFlrigHttpTake TakeFlrigRequest(QByteArrayView buffer);

// A 200 response carrying an XML body, as flrig sends it.
QByteArray FlrigHttpResponse(const QByteArray &xml, bool keepAlive);
// An error response without a body; the connection closes after it.
QByteArray FlrigHttpError(int status);
