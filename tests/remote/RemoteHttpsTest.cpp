// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page over HTTPS, as on a LAN address (here on loopback): the
// panel's own certificate, made once and kept, its key owner-only, the
// fingerprint the panel shows is the one a browser sees; no plain HTTP; the
// cookie is Secure and the socket wants the https Origin.
#include "RemoteClient.h"
#include "core/PanelCore.h"
#include "remote/RemoteAuth.h"
#include "remote/RemoteCertificate.h"
#include "remote/RemoteServer.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace remotetest;

namespace {

// Talks to a TRemoteServer that serves TLS on loopback and checks what a browser would meet there.
// ExchangeTls makes one encrypted request and returns the answer together with the certificate the
// server presented, which the tests compare with the fingerprint the server reports. The fixture
// starts the server on a port the system picks and keeps certificate and key in a temporary
// directory, so a second server on that directory can be checked for the same certificate. A plain
// request and sockets with both Origin schemes cover the refusals.
struct THttpsAnswer {
    THttpAnswer Answer;
    QSslCertificate Peer;
};

// Waits until the link is encrypted or has dropped, then reads until the server closes, since the
// close marks the end of the answer. A failed handshake gives Status 0 and a null certificate.
// Body is left empty, as only the head is cut out.
THttpsAnswer ExchangeTls(quint16 port, const QByteArray &request)
{
    QSslSocket socket;
    // The panel makes its own certificate, which no authority vouches for, so verification would
    // end the handshake before the test could look at it.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!qtxtest::WaitUntil([&] { return socket.isEncrypted() || socket.state() == QAbstractSocket::UnconnectedState; })
        || !socket.isEncrypted())
        return {{}, QSslCertificate()};
    THttpsAnswer result{{}, socket.peerCertificate()};
    socket.write(request);
    QByteArray bytes;
    qtxtest::WaitUntil([&] {
        bytes += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    bytes += socket.readAll();
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    result.Answer.Head = end < 0 ? bytes : bytes.left(end);
    result.Answer.Status = result.Answer.Head.split('\n').value(0).split(' ').value(1).toInt();
    return result;
}

class RemoteHttpsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start(server)); }
    bool Start(TRemoteServer &s)
    {
        // Must come before Apply, which starts the listening; the same address without this call
        // is served over plain HTTP.
        s.SetSecureLoopback(true);
        QString error;
        // Port 0 lets the system choose a free port, so two servers can run at once; Port() tells
        // which one it was.
        const bool ok = s.Apply({true, "127.0.0.1", 0}, &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
    // Only builds the request text and hides the helper of the same name, which would send it
    // unencrypted.
    QByteArray PostCode(const QString &code)
    {
        const QByteArray body = "code=" + code.toLatin1();
        return "POST /pair HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.Port())
               + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    // The server holds on to core and auth, so it is declared last and destroyed first.
    QTemporaryDir dir;
    TPanelCore core;
    TRemoteAuth auth;
    TRemoteServer server{core, auth, dir.path()};
};

TEST_F(RemoteHttpsTest, TheShownFingerprintIsTheCertificateTheBrowserGets)
{
    EXPECT_TRUE(server.Secure());
    EXPECT_TRUE(server.Url().startsWith(QLatin1String("https://")));
    const THttpsAnswer page = ExchangeTls(server.Port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(page.Answer.Status, 401);
    ASSERT_FALSE(page.Peer.isNull());
    TRemoteCertificate seen;
    seen.Certificate = page.Peer;
    EXPECT_EQ(seen.Fingerprint(), server.Fingerprint());
    // 32 pairs of characters with one separator between neighbours: 32 * 3 - 1 = 95.
    EXPECT_EQ(server.Fingerprint().size(), 32 * 3 - 1);

    QFile key(QDir(dir.path()).filePath(QLatin1String(kRemoteKeyFile)));
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                    | QFileDevice::WriteUser),
              QFileDevice::Permissions());

    // A second start keeps the certificate the user has compared.
    const QString first = server.Fingerprint();
    TRemoteServer again(core, auth, dir.path());
    ASSERT_TRUE(Start(again));
    EXPECT_EQ(again.Fingerprint(), first);
}

TEST_F(RemoteHttpsTest, PlainHttpGetsNoAnswer)
{
    const THttpAnswer plain = Exchange(server.Port(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_FALSE(plain.Head.startsWith("HTTP/"));
    // The failed handshake must not stay counted as a pending connection.
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.PendingCount() == 0; }));
}

TEST_F(RemoteHttpsTest, TheCookieIsSecureAndTheSocketWantsTheHttpsOrigin)
{
    const THttpsAnswer paired = ExchangeTls(server.Port(), PostCode(auth.NewCode()));
    ASSERT_EQ(paired.Answer.Status, 303);
    EXPECT_TRUE(paired.Answer.Head.contains("; Secure"));
    const QByteArray token = TokenIn(paired.Answer);
    ASSERT_FALSE(token.isEmpty());

    // Both rounds connect over wss with the same valid cookie; only the scheme in the Origin
    // differs, so that alone decides whether the socket opens.
    for (const bool https : {true, false}) {
        SCOPED_TRACE(https);
        QWebSocket socket(QStringLiteral("%1://127.0.0.1:%2").arg(https ? "https" : "http").arg(server.Port()));
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.setSslConfiguration(config);
        bool closed = false;
        QObject::connect(&socket, &QWebSocket::disconnected, [&] { closed = true; });
        QNetworkRequest request(QUrl(QStringLiteral("wss://127.0.0.1:%1/ws").arg(server.Port())));
        request.setRawHeader("Cookie", "qtx_token=" + token);
        socket.open(request);
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState || closed; }));
        EXPECT_EQ(socket.state() == QAbstractSocket::ConnectedState, https);
    }
}

} // namespace
