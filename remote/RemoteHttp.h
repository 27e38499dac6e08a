// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small part of HTTP/1.1 the remote page needs: one request head read
// within bounds (its size, its line count), an optional short body, and a
// response with the page's fixed safety headers. Each connection carries
// one request and is closed after the response.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <optional>

namespace remotehttp {

inline constexpr qsizetype kMaxHeadBytes = 8192;
inline constexpr int kMaxHeaderLines = 64;
inline constexpr qsizetype kMaxBodyBytes = 1024;

struct TRequest {
    QByteArray Method;
    QByteArray Path;  // without the query
    QByteArray Query;
    QList<QPair<QByteArray, QByteArray>> Headers; // names in lower case
    qsizetype HeadBytes = 0; // the head's length with its blank line
    qsizetype BodyBytes = 0; // from Content-Length

    QByteArray Header(QByteArrayView name) const;
    // The cookie's value, empty when none.
    QByteArray Cookie(QByteArrayView name) const;
    bool WantsWebSocket() const;
};

enum class TParse { Incomplete, Done, Malformed, TooLarge };
struct TParsed {
    TParse Status = TParse::Incomplete;
    TRequest Request;
};
// Parses the head at the start of bytes.
TParsed ParseHead(QByteArrayView bytes);

// One value of an application/x-www-form-urlencoded body.
QByteArray FormValue(QByteArrayView body, QByteArrayView name);

struct TResponse {
    int Status = 200;
    QByteArray ContentType = "text/plain; charset=utf-8";
    QByteArray Body;
    QList<QPair<QByteArray, QByteArray>> Headers;
};
QByteArray Format(const TResponse &response);

} // namespace remotehttp
