// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/flrig/FlrigTestSupport.h"

#include "tests/support/WaitUntil.h"

// Turns XML-RPC and HTTP bytes into values that tests can compare, and builds requests to provoke
// them. HttpCall makes a request, ExchangeHttp sends it and gathers replies through TakeResponses,
// and a reply's Body can go to DecodeResponse and on to Render. Bytes of an unfinished reply stay
// in the receive buffer between reads.
std::optional<TDecodedResponse> DecodeResponse(const QByteArray &xml)
{
    QByteArray call = xml;
    // Looked up before the replacements, because the first of them removes the tag searched for.
    // The two tags must be adjacent to match.
    const bool fault = call.contains("<methodResponse><fault>");
    call.replace("<methodResponse>", "<methodCall><methodName>r</methodName>");
    call.replace("</methodResponse>", "</methodCall>");
    // A fault holds its value without params around it, so this wrapping makes it the single
    // parameter that the check below demands.
    call.replace("<fault>", "<params><param>");
    call.replace("</fault>", "</param></params>");
    const auto parsed = ParseFlrigCall(call);
    const TFlrigCall *read = std::get_if<TFlrigCall>(&parsed);
    if (!read || read->Params.size() != 1)
        return std::nullopt;
    return TDecodedResponse{fault, read->Params.front()};
}

QByteArray Render(const TFlrigValue &value)
{
    using T = TFlrigValue::TType;
    switch (value.Type) {
    case T::String: return value.Text;
    case T::Int: return "i4:" + QByteArray::number(value.Int);
    case T::Bool: return "b:" + QByteArray::number(value.Int);
    // One decimal only: 7.0 and 7.04 both give "d:7.0".
    case T::Double: return "d:" + QByteArray::number(value.Double, 'f', 1);
    case T::Array: {
        QList<QByteArray> items;
        for (const TFlrigValue &item : value.Items)
            items.append(Render(item));
        return '[' + items.join(',') + ']';
    }
    case T::Struct: {
        QList<QByteArray> members;
        // Names runs parallel to Items; a missing name gives an empty one.
        for (qsizetype i = 0; i < value.Items.size(); ++i)
            members.append(value.Names.value(i) + '=' + Render(value.Items[i]));
        return '{' + members.join(',') + '}';
    }
    }
    return {};
}

QList<THttpResponse> TakeResponses(QByteArray &bytes)
{
    QList<THttpResponse> responses;
    for (;;) {
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
        if (headEnd < 0)
            break;
        const QByteArray head = bytes.first(headEnd + 4);
        // Without a Content-length line the body counts as empty.
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // With headEnd 96 and length 20, 120 bytes are needed; fewer stay in bytes for the next
        // call.
        if (bytes.size() < headEnd + 4 + length)
            break;
        responses.append({head, bytes.mid(headEnd + 4, length)});
        bytes.remove(0, headEnd + 4 + length);
    }
    return responses;
}

QList<THttpResponse> ExchangeHttp(QTcpSocket &socket, const QByteArray &bytes, int count)
{
    socket.write(bytes);
    QByteArray received;
    QList<THttpResponse> responses;
    qtxtest::WaitUntil([&] {
        received += socket.readAll();
        responses += TakeResponses(received);
        return responses.size() >= count || socket.state() != QAbstractSocket::ConnectedState;
    }, 30000);
    // Picks up what came after the last poll. The list may still be shorter than count.
    received += socket.readAll();
    responses += TakeResponses(received);
    return responses;
}

QByteArray HttpCall(const QByteArray &method, const QByteArray &params)
{
    const QByteArray body = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>" + method + "</methodName>\r\n"
                            + params + "</methodCall>\r\n";
    return "POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\nContent-Type: text/xml\r\n"
           "Content-length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
