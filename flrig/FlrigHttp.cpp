// SPDX-License-Identifier: GPL-3.0-or-later
#include "flrig/FlrigHttp.h"

#include <QList>
#include <algorithm>

namespace {

using TKind = TFlrigHttpTake::TKind;

// Used stays 0 in an error, so the result does not say where a next request would start.
TFlrigHttpTake Error(int status)
{
    TFlrigHttpTake take;
    take.Kind = TKind::Error;
    take.Status = status;
    return take;
}

// Where the head ends (the index after its empty line) and how long its
// line breaks are; clients end lines with CRLF, some with LF alone.
std::optional<qsizetype> HeadEnd(QByteArrayView buffer)
{
    // Takes whichever empty line comes first, so a blank line inside the body cannot be mistaken
    // for the end of the head. With CRLF pairs at 20 and an LF pair at 60, the body starts at 24.
    const qsizetype crlf = buffer.indexOf("\r\n\r\n");
    const qsizetype lf = buffer.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf + 2 <= lf))
        return crlf + 4;
    if (lf >= 0)
        return lf + 2;
    return std::nullopt;
}

struct THead {
    QByteArray Method;
    QByteArray Version;
    // Empty when no Content-Length was sent, which is answered differently from a length of 0.
    std::optional<qint64> Length;
    bool LengthBad = false;
    bool Chunked = false;
    QByteArray Connection;
};

std::optional<THead> ReadHead(QByteArrayView head)
{
    // Splitting at LF and trimming each line handles both kinds of line ending. The request line
    // must have exactly three parts; the path in the middle is not looked at.
    QList<QByteArray> lines = head.toByteArray().split('\n');
    THead h;
    const QList<QByteArray> request = lines.takeFirst().trimmed().split(' ');
    if (request.size() != 3 || !request[2].startsWith("HTTP/1."))
        return std::nullopt;
    h.Method = request[0];
    h.Version = request[2];
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        const QByteArray name = line.first(colon).trimmed().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            // A repeated Content-Length is accepted if it says the same number: 5 and 5 pass, 5
            // and 7 do not. A value that cannot be read is still stored below, so LengthBad must
            // be checked before Length is used.
            if (!ok || length < 0 || (h.Length && *h.Length != length))
                h.LengthBad = true;
            h.Length = length;
        } else if (name == "transfer-encoding") {
            h.Chunked = true;
        } else if (name == "connection") {
            h.Connection = value.toLower();
        }
    }
    return h;
}

} // namespace

// Looks at the buffer without changing it. While bytes are missing the result is NeedMore with
// Used 0, and the next attempt starts from the same first byte, blank lines included.
TFlrigHttpTake TakeFlrigRequest(QByteArrayView buffer)
{
    qsizetype skipped = 0; // blank lines between requests
    while (buffer.startsWith("\r\n") || buffer.startsWith("\n")) {
        const qsizetype n = buffer.startsWith('\r') ? 2 : 1;
        buffer = buffer.sliced(n);
        skipped += n;
    }
    // The search covers the head limit plus the 4 bytes of an empty line. Without an end there, a
    // buffer over the limit gets 413 and a shorter one waits for more.
    const std::optional<qsizetype> headEnd = HeadEnd(buffer.first(std::min(buffer.size(), kFlrigMaxHeadBytes + 4)));
    if (!headEnd)
        return buffer.size() > kFlrigMaxHeadBytes ? Error(413) : TFlrigHttpTake{};
    const std::optional<THead> head = ReadHead(buffer.first(*headEnd));
    if (!head)
        return Error(400);
    // These checks need just the head, so a refusal does not wait for the body. Their order picks
    // the status: a GET without a length gets 405, not 411.
    if (head->Method != "POST")
        return Error(405);
    if (head->Chunked)
        return Error(501);
    if (head->LengthBad)
        return Error(400);
    if (!head->Length)
        return Error(411);
    // Checked before the sum below, which keeps the total small and the conversion to qsizetype
    // lossless.
    if (*head->Length > kFlrigMaxBodyBytes)
        return Error(413);
    const qsizetype total = *headEnd + qsizetype(*head->Length);
    if (buffer.size() < total)
        return {};

    TFlrigHttpTake take;
    take.Kind = TKind::Request;
    take.Request.Method = head->Method;
    take.Request.Body = buffer.sliced(*headEnd, qsizetype(*head->Length)).toByteArray();
    take.Request.KeepAlive = head->Version == "HTTP/1.0" ? head->Connection.contains("keep-alive")
                                                          : !head->Connection.contains("close");
    // Covers the skipped blank lines too: 2 blank bytes, a head of 120 and a body of 200 give 322,
    // the start of the next request.
    take.Used = skipped + total;
    return take;
}

QByteArray FlrigHttpResponse(const QByteArray &xml, bool keepAlive)
{
    // The length is the number of bytes in xml, not of characters, as the client needs it to find
    // the end on a kept-alive connection.
    QByteArray out = "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\nContent-length: "
                     + QByteArray::number(xml.size()) + "\r\n";
    if (!keepAlive)
        out += "Connection: close\r\n";
    return out + "\r\n" + xml;
}

QByteArray FlrigHttpError(int status)
{
    // Stands for 400 and for a status without a case below.
    const char *reason = "Bad Request";
    switch (status) {
    case 405: reason = "Method Not Allowed"; break;
    case 411: reason = "Length Required"; break;
    case 413: reason = "Content Too Large"; break;
    case 501: reason = "Not Implemented"; break;
    default: break;
    }
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
           + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}
