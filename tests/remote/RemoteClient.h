// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clients of the remote page's server for tests: one raw HTTP exchange (the
// server closes after its answer), the pairing that gives a token, and a
// WebSocket page with the cookie and an Origin of the test's choosing.
#include "tests/support/WaitUntil.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>
#include <memory>

namespace remotetest {

struct THttpAnswer {
    int Status = 0; // 0: no answer, the connection just closed
    QByteArray Head;
    QByteArray Body;
};

inline THttpAnswer Exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!qtxtest::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
        return {};
    socket.write(request);
    QByteArray bytes;
    qtxtest::WaitUntil([&] {
        bytes += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    bytes += socket.readAll();
    THttpAnswer answer;
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    answer.Head = end < 0 ? bytes : bytes.left(end);
    answer.Body = end < 0 ? QByteArray() : bytes.mid(end + 4);
    const QList<QByteArray> first = answer.Head.split('\n').value(0).split(' ');
    answer.Status = first.size() > 1 ? first[1].toInt() : 0;
    return answer;
}

inline THttpAnswer Get(quint16 port, const QByteArray &path, const QByteArray &token = {})
{
    QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    if (!token.isEmpty())
        request += "Cookie: qtx_token=" + token + "\r\n";
    return Exchange(port, request + "\r\n");
}

inline THttpAnswer PostCode(quint16 port, const QByteArray &code)
{
    const QByteArray body = "code=" + code;
    return Exchange(port, "POST /pair HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                              + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

// The token of a Set-Cookie line, empty when none.
inline QByteArray TokenIn(const THttpAnswer &answer)
{
    for (const QByteArray &line : answer.Head.split('\n')) {
        if (line.toLower().startsWith("set-cookie: qtx_token="))
            return line.mid(int(strlen("set-cookie: qtx_token="))).split(';').value(0).trimmed();
    }
    return {};
}

// A page's WebSocket: the messages it got, and whether it is open.
struct TPage {
    std::unique_ptr<QWebSocket> Socket;
    QList<QByteArray> Messages;
    bool Closed = false;

    TPage(quint16 port, const QByteArray &token, const QString &origin)
        : Socket(std::make_unique<QWebSocket>(origin))
    {
        QObject::connect(Socket.get(), &QWebSocket::textMessageReceived,
                         [this](const QString &text) { Messages.append(text.toUtf8()); });
        QObject::connect(Socket.get(), &QWebSocket::disconnected, [this] { Closed = true; });
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        if (!token.isEmpty())
            request.setRawHeader("Cookie", "qtx_token=" + token);
        Socket->open(request);
    }
    bool WaitOpen()
    {
        return qtxtest::WaitUntil([&] { return Socket->state() == QAbstractSocket::ConnectedState || Closed; })
               && !Closed;
    }
    // The last message of a type.
    QByteArray Last(const QByteArray &type) const
    {
        for (qsizetype i = Messages.size() - 1; i >= 0; --i) {
            if (Messages[i].contains("\"type\":\"" + type + "\""))
                return Messages[i];
        }
        return {};
    }
};

} // namespace remotetest
