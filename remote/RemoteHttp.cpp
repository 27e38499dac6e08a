// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteHttp.h"

#include <QUrl>

namespace remotehttp {

namespace {

// Turns the bytes of a connection into a request and a response into bytes, without touching a
// socket. ParseHead works on whatever has arrived and can be called again from the start with more
// bytes, since it keeps no state. It fills a TRequest, whose lookups then run over the header
// list, and reports the body's length without reading it. FormValue takes a value from such a
// body, and Format writes the answer.
bool IsToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (uchar(c) <= ' ' || uchar(c) >= 0x7f || c == ':' || c == '(' || c == ')' || c == ',' || c == ';')
            return false;
    }
    return true;
}

const char *Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

} // namespace

QByteArray TRequest::Header(QByteArrayView name) const
{
    // Names are compared exactly, so name must be in lower case as ParseHead stores them. The
    // first of several equal headers wins.
    for (const auto &[key, value] : Headers) {
        if (key == name)
            return value;
    }
    return {};
}

QByteArray TRequest::Cookie(QByteArrayView name) const
{
    for (const auto &[key, value] : Headers) {
        if (key != "cookie")
            continue;
        for (const QByteArray &pair : value.split(';')) {
            const QByteArray item = pair.trimmed();
            // Splits at the first equals sign, so a value may itself contain one: "a=b=c" gives
            // "b=c" for "a".
            const qsizetype eq = item.indexOf('=');
            if (eq > 0 && QByteArrayView(item).first(eq) == name)
                return item.mid(eq + 1);
        }
    }
    return {};
}

bool TRequest::WantsWebSocket() const
{
    return Header("upgrade").toLower() == "websocket";
}

TParsed ParseHead(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf(QByteArrayView("\r\n\r\n"));
    // Without the blank line more bytes may still come, until the bound is passed.
    if (end < 0)
        return {bytes.size() > kMaxHeadBytes ? TParse::TooLarge : TParse::Incomplete, {}};
    if (end + 4 > kMaxHeadBytes)
        return {TParse::TooLarge, {}};
    const QList<QByteArray> lines = bytes.first(end).toByteArray().split('\n');
    // One more than the header limit, for the request line: 65 lines pass, 66 do not.
    if (lines.size() > kMaxHeaderLines + 1)
        return {TParse::TooLarge, {}};
    // Starts as Malformed, so each early return below reports that; the Request is whole only when
    // Status is Done.
    TParsed parsed{TParse::Malformed, {}};
    TRequest &request = parsed.Request;
    // For "GET / HTTP/1.1" and its blank line, end is 14 and the head 18 bytes.
    request.HeadBytes = end + 4;

    const QList<QByteArray> first = lines[0].trimmed().split(' ');
    if (first.size() != 3 || !IsToken(first[0]) || !first[1].startsWith('/') || !first[2].startsWith("HTTP/1."))
        return parsed;
    request.Method = first[0];
    const qsizetype query = first[1].indexOf('?');
    request.Path = query < 0 ? first[1] : first[1].left(query);
    request.Query = query < 0 ? QByteArray() : first[1].mid(query + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Splitting at the line feed leaves the carriage return on all lines but the last.
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !IsToken(QByteArrayView(line).first(colon)))
            return parsed;
        request.Headers.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
    }
    // The body's end is known from Content-Length alone, so a transfer coding is refused.
    if (!request.Header("transfer-encoding").isEmpty())
        return parsed;
    const QByteArray length = request.Header("content-length");
    if (!length.isEmpty()) {
        bool ok = false;
        const qlonglong value = length.toLongLong(&ok);
        if (!ok || value < 0)
            return parsed;
        if (value > kMaxBodyBytes)
            return {TParse::TooLarge, {}};
        request.BodyBytes = qsizetype(value);
    }
    parsed.Status = TParse::Done;
    return parsed;
}

QByteArray FormValue(QByteArrayView body, QByteArrayView name)
{
    for (const QByteArray &pair : body.toByteArray().split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0 && QByteArrayView(pair).first(eq) == name) {
            QByteArray value = pair.mid(eq + 1);
            // Must come before the percent decoding, or an encoded plus would turn into a space:
            // "1+2%2B" gives "1 2+".
            value.replace('+', ' ');
            return QByteArray::fromPercentEncoding(value);
        }
    }
    return {};
}

QByteArray Format(const TResponse &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' + Reason(response.Status) + "\r\n";
    out += "Content-Type: " + response.ContentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n"
           "X-Content-Type-Options: nosniff\r\n"
           "X-Frame-Options: DENY\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "Content-Security-Policy: default-src 'self'; connect-src 'self'; frame-ancestors 'none'; "
           "form-action 'self'\r\n"
           "Connection: close\r\n";
    // Added after the fixed headers, not in their place: a second Content-Security-Policy applies
    // together with the first.
    for (const auto &[name, value] : response.Headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    return out + response.Body;
}

} // namespace remotehttp
