// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page's server on loopback over the panel core with a fake
// receiver port: who gets in (pairing, tokens, Origin, revocation), that
// nothing leaks without a token, and that bad or slow clients and floods of
// connections leave the panel and the paired pages working.
#include "RemoteClient.h"
#include "core/PanelCore.h"
#include "core/PanelRefusals.h"
#include "remote/RemoteAuth.h"
#include "remote/RemoteServer.h"
#include "tests/app/FakeReceiverPort.h"
#include "tests/support/FewDescriptors.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace remotetest;

namespace {

// A state nobody may see without a token: a memory label and the tuning.
constexpr char kSecretLabel[] = "SECRETLABEL";

// Puts a real TRemoteServer in front of a real panel core whose receiver is a fake port, all in
// one process and one event loop. Tests therefore act from both sides: they change the core or the
// auth object directly and watch what clients on loopback get, or send from a client and look at
// the core and at the frames the port recorded. Waiting has to go through WaitUntil, because the
// server answers only while events are being handled.
class RemoteServerTest : public ::testing::Test {
protected:
    // The core gets its port, an answered connection, a tuning and a memory line before the server
    // starts, so from the first request on there is state that could leak.
    void SetUp() override
    {
        core.SetPort(&port);
        ConnectAnswered(core, port);
        core.SetTuning({7'050'000, 1, 2});
        core.AppendLine(TListId::Memories, QByteArray(kSecretLabel) + "=0705000020");
        // A short deadline, so that the client which never finishes its head is dropped while the
        // test is still waiting.
        server.SetRequestDeadline(300);
        QString error;
        ASSERT_TRUE(server.Apply({true, "127.0.0.1", 0}, &error)) << error.toStdString();
        portNumber = server.Port();
    }

    // Goes the whole way over HTTP: a new code, the form post, the token from the cookie. The code
    // is spent by this, so each call gives a separate token and leaves no code open.
    QByteArray Pair()
    {
        const QString code = auth.NewCode();
        const THttpAnswer answer = PostCode(portNumber, code.toLatin1());
        EXPECT_EQ(answer.Status, 303) << answer.Head.constData();
        return TokenIn(answer);
    }
    // The Origin a browser would send for the server's own page: scheme, host and port must all
    // match.
    QString Origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(portNumber); }

    // The order matters: auth takes its path from dir, and the server refers to core and auth, so
    // it is built after them and goes before them.
    QTemporaryDir dir;
    FakeReceiverPort port;
    TPanelCore core;
    TRemoteAuth auth{dir.filePath(QStringLiteral("RemoteTokens.txt"))};
    TRemoteServer server{core, auth, dir.path()};
    quint16 portNumber = 0;
};

// Looks for three marks of panel state: the memory label, the digits of the 7'050'000 tuning, and
// the type key that the socket's JSON messages carry.
bool Leaks(const THttpAnswer &answer)
{
    // The short "7050" catches several spellings at once: 7050000, the display's 705000 and the
    // stored 0705000020 all contain it.
    return answer.Body.contains(kSecretLabel) || answer.Body.contains("7050") || answer.Body.contains("\"type\"");
}

TEST_F(RemoteServerTest, WithoutATokenEveryPathIsRefusedAndShowsNoState)
{
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(portNumber) + "\r\n";
    // A complete upgrade with the right Origin, so the missing token is the one reason left for
    // refusing it.
    const QByteArray upgrade = "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nOrigin: "
                               + Origin().toLatin1() + "\r\n";
    // Unknown paths and other methods are in the list on purpose: without a token they get the
    // same 401 as real pages, so the answer does not tell which paths exist. With a token an
    // unknown path gives 404.
    const struct {
        const char *name;
        QByteArray request;
    } cases[] = {
        {"page", "GET / HTTP/1.1\r\n" + host + "\r\n"},
        {"script", "GET /app.js HTTP/1.1\r\n" + host + "\r\n"},
        {"style", "GET /style.css HTTP/1.1\r\n" + host + "\r\n"},
        {"socket as a page", "GET /ws HTTP/1.1\r\n" + host + "\r\n"},
        {"socket upgrade", "GET /ws HTTP/1.1\r\n" + host + upgrade + "\r\n"},
        {"unknown path", "GET /state.json HTTP/1.1\r\n" + host + "\r\n"},
        {"other method", "DELETE / HTTP/1.1\r\n" + host + "\r\n"},
        {"pairing page by GET", "GET /pair HTTP/1.1\r\n" + host + "\r\n"},
        {"a made-up token", "GET /app.js HTTP/1.1\r\n" + host + "Cookie: qtx_token=AAAA\r\n\r\n"},
        {"path with a query", "GET /?token=1 HTTP/1.1\r\n" + host + "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const THttpAnswer answer = Exchange(portNumber, c.request);
        EXPECT_EQ(answer.Status, 401) << answer.Head.constData();
        EXPECT_FALSE(Leaks(answer)) << answer.Body.constData();
    }
    // The pairing form is all "/" shows.
    EXPECT_TRUE(Get(portNumber, "/").Body.contains("action=\"/pair\""));
}

TEST_F(RemoteServerTest, ACodeGivesAnHttpOnlyStrictCookieThatOpensThePage)
{
    // No code has been asked for yet, so this post is refused whatever it contains.
    EXPECT_EQ(PostCode(portNumber, "123456x").Status, 401);
    const QString code = auth.NewCode();
    const THttpAnswer paired = PostCode(portNumber, code.toLatin1());
    ASSERT_EQ(paired.Status, 303);
    // The header name is searched in a lower-case copy, but the line is cut from the original,
    // because the attribute checks below depend on case.
    const QByteArray cookieLine = paired.Head.mid(paired.Head.toLower().indexOf("set-cookie:")).split('\r').value(0);
    EXPECT_TRUE(cookieLine.contains("HttpOnly")) << cookieLine.constData();
    EXPECT_TRUE(cookieLine.contains("SameSite=Strict")) << cookieLine.constData();
    const QByteArray token = TokenIn(paired);
    ASSERT_FALSE(token.isEmpty());

    const THttpAnswer page = Get(portNumber, "/", token);
    EXPECT_EQ(page.Status, 200);
    EXPECT_TRUE(page.Body.contains("id=\"digits\""));
    EXPECT_EQ(Get(portNumber, "/app.js", token).Status, 200);
    EXPECT_EQ(Get(portNumber, "/nothing", token).Status, 404);
    // The code was used up, and the token file holds no token.
    EXPECT_EQ(PostCode(portNumber, code.toLatin1()).Status, 401);
    QFile file(dir.filePath(QStringLiteral("RemoteTokens.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains(token));
    // The hash must be there; otherwise an empty file would pass the check that the token is
    // absent.
    EXPECT_TRUE(stored.contains(TRemoteAuth::HashOf(token)));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(RemoteServerTest, ThePageIsLiveAndItsTapTunesThroughTheCore)
{
    TPage page(portNumber, Pair(), Origin());
    ASSERT_TRUE(page.WaitOpen());
    // The lists are waited for before the state is read, so the check below relies on the first
    // state arriving no later than the lists.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !page.Last("lists").isEmpty(); }));
    // The display counts tens of hertz, padded to seven places: 7'050'000 / 10 = 705000, with a
    // blank in front.
    EXPECT_TRUE(page.Last("state").contains("\"digits\":\" 705000\"")) << page.Last("state").constData();
    EXPECT_TRUE(page.Last("lists").contains(kSecretLabel));

    // A change on the panel reaches the page.
    core.SetFrequency(9'560'000);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return page.Last("state").contains("\"frequency\":9560000"); }));

    // A step from the page is a tuning request: the receiver gets its frame.
    port.sent.clear();
    // The command names the frequency it starts from, 9'560'000, and the frame expected below is
    // one step of 1'000 higher. The port's record was cleared just before, so its first entry
    // belongs to this command.
    page.Socket->sendTextMessage(QStringLiteral(R"({"op":"step","cell":3,"direction":1,"from":9560000})"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !port.sent.isEmpty(); }));
    EXPECT_TRUE(port.sent.first().startsWith(*MakeFrame({9'561'000, 1, 2}) + "\r")) << port.sent.first().constData();

    // What the core refuses, the page is told.
    port.Lose();
    // The port has been lost by now, so the core refuses the mode change, and its reason has to
    // come back to the page as a refused message.
    page.Socket->sendTextMessage(QStringLiteral(R"({"op":"mode","value":2})"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !page.Last("refused").isEmpty(); }));
    EXPECT_TRUE(page.Last("refused").contains(QStringLiteral("接続していません").toUtf8()));
}

// The panel's questions are the page's to answer: the server asks, and the
// page sends the command again with its user's yes.
TEST_F(RemoteServerTest, MwFromThePageStoresAndAsksBeforeOverwriting)
{
    // With this answer in place, a server that let the core ask would overwrite at once and the
    // page would never see a question.
    core.SetQuestion([](const QString &) { return true; }); // the panel's own box would say yes
    TPage page(portNumber, Pair(), Origin());
    ASSERT_TRUE(page.WaitOpen());
    const auto send = [&](const char *json) { page.Socket->sendTextMessage(QString::fromUtf8(json)); };

    send(R"({"op":"mw","label":"NEW"})");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return core.Memories().findName("NEW") >= 0; }));
    // The stored value must equal what the core makes of its present tuning, not something the
    // page sent, as the command carries only a label.
    EXPECT_EQ(core.Memories().value(core.Memories().findName("NEW")), *core.MakeSetting());

    // A different tuning makes the overwrite visible: from here on the stored value and
    // MakeSetting() differ until the page has agreed.
    core.SetTuning({9'500'000, 3, 3});
    send(R"({"op":"mw","label":"NEW"})");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !page.Last("ask").isEmpty(); }));
    // While the question is open the memory still holds the old setting.
    EXPECT_NE(core.Memories().value(core.Memories().findName("NEW")), *core.MakeSetting());
    const QJsonObject ask = QJsonDocument::fromJson(page.Last("ask")).object();
    EXPECT_TRUE(ask.value(QStringLiteral("question")).toString().contains(QStringLiteral("上書きしますか")));
    // The page adds nothing of its own: the question message carries the complete command that
    // means yes, and sending that object back is the confirmation.
    page.Socket->sendTextMessage(QString::fromUtf8(
        QJsonDocument(ask.value(QStringLiteral("command")).toObject()).toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(qtxtest::WaitUntil(
        [&] { return core.Memories().value(core.Memories().findName("NEW")) == *core.MakeSetting(); }));

    // A label the files cannot hold is refused in the panel's words.
    send(R"({"op":"mw","label":"A=B"})");
    // Nothing was refused earlier in this test, so the first refused message must belong to this
    // label. An equals sign separates label and value in a stored line, which is why a label
    // cannot contain one.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !page.Last("refused").isEmpty(); }));
    EXPECT_TRUE(page.Last("refused").contains(panelrefusal::BadLabel.toUtf8()));
}

TEST_F(RemoteServerTest, AScanFromThePageChoosesItsRangeAndRuns)
{
    core.AppendLine(TListId::ScanRanges, "40m=070000001207002000");
    core.AppendLine(TListId::ScanRanges, "20m=140000001214002000");
    TPage page(portNumber, Pair(), Origin());
    ASSERT_TRUE(page.WaitOpen());
    // The row travels with the start command; ScanRangeRow below shows that it was selected before
    // or with the start and not ignored.
    page.Socket->sendTextMessage(QStringLiteral(R"({"op":"scan","on":true,"row":1})"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return core.ScanPushed(); }));
    EXPECT_EQ(core.ScanRangeRow(), 1);
    // The page must learn that the scan runs before it is told to stop, so the state message is
    // tested and not only the core.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return page.Last("state").contains("\"scan\":true"); }));
    page.Socket->sendTextMessage(QStringLiteral(R"({"op":"scan","on":false})"));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !core.ScanPushed(); }));
}

TEST_F(RemoteServerTest, TheSocketWantsTheTokenAndThePagesOwnOrigin)
{
    const QByteArray token = Pair();
    // Every refused case differs from the first in one respect only: the host, the port, the
    // scheme, a missing Origin or a missing token. A server that compared only part of the Origin
    // would let one of them in.
    const struct {
        const char *name;
        QByteArray token;
        QString origin;
        bool opens;
    } cases[] = {
        {"own origin", token, Origin(), true},
        {"foreign origin", token, QStringLiteral("http://evil.example"), false},
        {"same host, other port", token, QStringLiteral("http://127.0.0.1:1"), false},
        {"https origin for an http page", token, QStringLiteral("https://127.0.0.1:%1").arg(portNumber), false},
        {"no origin", token, QString(), false},
        {"no token", QByteArray(), Origin(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPage page(portNumber, c.token, c.origin);
        EXPECT_EQ(page.WaitOpen(), c.opens);
        // A refused socket must also have received nothing, as a message sent before the close
        // would already show state.
        EXPECT_EQ(page.Messages.isEmpty(), !c.opens);
    }
}

TEST_F(RemoteServerTest, ARevokedTokenCutsItsPagesAndOpensNothing)
{
    // Two pairings give two tokens, so revoking one can be told apart from revoking everything.
    const QByteArray kept = Pair();
    const QByteArray revoked = Pair();
    TPage keptPage(portNumber, kept, Origin());
    TPage revokedPage(portNumber, revoked, Origin());
    ASSERT_TRUE(keptPage.WaitOpen());
    ASSERT_TRUE(revokedPage.WaitOpen());

    // Revoke takes the hash, since the token itself is not kept. The server uses this same auth
    // object, so the open page has to be closed without any request from its client.
    auth.Revoke(TRemoteAuth::HashOf(revoked));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return revokedPage.Closed; }));
    EXPECT_EQ(Get(portNumber, "/", revoked).Status, 401);
    EXPECT_FALSE(TPage(portNumber, revoked, Origin()).WaitOpen());
    // The page with the other token must stay open and go on getting changes.
    core.SetFrequency(6'000'000);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return keptPage.Last("state").contains("\"frequency\":6000000"); }));
    EXPECT_FALSE(keptPage.Closed);
}

TEST_F(RemoteServerTest, WrongCodesMakeTheAddressWait)
{
    QString code = auth.NewCode();
    // Different from the code in every case: 111111 when the code is 000000, otherwise 000000.
    const QByteArray wrong = code == QLatin1String("000000") ? "111111" : "000000";
    for (int i = 1; i < TRemoteAuth::kWrongPerAddress; ++i)
        EXPECT_EQ(PostCode(portNumber, wrong).Status, 401);
    const THttpAnswer last = PostCode(portNumber, wrong);
    EXPECT_EQ(last.Status, 429);
    EXPECT_TRUE(last.Head.contains("Retry-After: 60"));
    // Now even the right code waits.
    EXPECT_EQ(PostCode(portNumber, code.toLatin1()).Status, 429);
    // Waiting answers must not hand out a cookie either, even when the code is right.
    EXPECT_TRUE(TokenIn(PostCode(portNumber, code.toLatin1())).isEmpty());
}

TEST_F(RemoteServerTest, BadRequestsAreRefusedWithinBounds)
{
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(portNumber) + "\r\n";
    // Each request breaks one bound or one rule of the syntax: 431 stands for too much, 400 for
    // malformed or unsupported. The oversized body is refused on its declared length alone, since
    // no body is sent. The binary case gives its length by hand because the bytes contain zeros,
    // at which a plain string would end. Status 0 means the server closed without answering, as it
    // does when the deadline passes on an unfinished head.
    const struct {
        const char *name;
        QByteArray request;
        int status;
    } cases[] = {
        {"head too long", "GET / HTTP/1.1\r\n" + host + "X: " + QByteArray(20000, 'a') + "\r\n\r\n", 431},
        {"too many lines", "GET / HTTP/1.1\r\n" + host + QByteArray("X: a\r\n").repeated(100) + "\r\n", 431},
        {"no end of head, endless", "GET / HTTP/1.1\r\n" + QByteArray(20000, 'a'), 431},
        {"body too large", "POST /pair HTTP/1.1\r\n" + host + "Content-Length: 999999\r\n\r\n", 431},
        {"chunked body", "POST /pair HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n", 400},
        {"not HTTP", QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 16), 400},
        {"header without a name", "GET / HTTP/1.1\r\n: x\r\n\r\n", 400},
        {"negative length", "POST /pair HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"slow client, unfinished head", "GET / HTTP/1.1\r\nHost: 127", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const THttpAnswer answer = Exchange(portNumber, c.request);
        EXPECT_EQ(answer.Status, c.status) << answer.Head.left(200).constData();
        EXPECT_FALSE(Leaks(answer));
    }
    // Every refused or timed-out connection must be released again; one that stayed pending would
    // go on taking up room.
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.PendingCount() == 0; }));
    EXPECT_EQ(Get(portNumber, "/").Status, 401);
}

TEST_F(RemoteServerTest, OversizedAndBinaryFramesCutOnlyTheirPage)
{
    const QByteArray token = Pair();
    // This page uses the same token as the ones that misbehave, so it shows that the cut applies
    // to a single page and not to the token.
    TPage other(portNumber, token, Origin());
    ASSERT_TRUE(other.WaitOpen());
    // Text over the size bound and a binary frame of a single byte: the second is refused for its
    // kind, whatever its size.
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary);
        TPage page(portNumber, token, Origin());
        ASSERT_TRUE(page.WaitOpen());
        if (binary)
            page.Socket->sendBinaryMessage("x");
        else
            page.Socket->sendTextMessage(QString(TRemoteServer::kMaxMessageBytes * 4, QLatin1Char('x')));
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return page.Closed; }));
    }
    core.SetFrequency(5'000'000);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return other.Last("state").contains("\"frequency\":5000000"); }));
}

// A page that stops reading is cut off once its queue passes the bound; the
// others keep getting every change.
TEST_F(RemoteServerTest, APageThatStopsReadingIsCutOffAlone)
{
    const QByteArray token = Pair();
    TPage reading(portNumber, token, Origin());
    ASSERT_TRUE(reading.WaitOpen());
    // A bare TCP socket with a handwritten upgrade, because a QWebSocket would go on reading by
    // itself and could not play a client that has stopped.
    QTcpSocket stuck;
    // A small receive buffer, set before connecting, so the system takes in little for this client
    // and the server's own queue grows sooner.
    stuck.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    stuck.connectToHost(QStringLiteral("127.0.0.1"), portNumber);
    ASSERT_TRUE(stuck.waitForConnected());
    stuck.write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(portNumber)
                + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nOrigin: "
                + Origin().toLatin1() + "\r\nCookie: qtx_token=" + token + "\r\n\r\n");
    // Two pages means the handwritten upgrade was accepted; only then does it make sense to stop
    // reading.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.PageCount() == 2; }));
    stuck.setReadBufferSize(1); // from now on it reads nothing more

    // Long lists make each change a large message.
    for (int i = 0; i < 500; ++i)
        core.AppendLine(TListId::Memories, "M" + QByteArray::number(i) + QByteArray(200, 'x') + "=0705000020");
    // The condition itself makes the changes: each round sets a new frequency (1'000'010,
    // 1'000'020 and so on) and a new first memory line, so there is something fresh to send every
    // time. It ends when only one page is left, and has a longer limit because the queue needs
    // time to fill.
    int changes = 0;
    ASSERT_TRUE(qtxtest::WaitUntil([&] {
        core.SetFrequency(1'000'000 + 10 * ++changes);
        core.ReplaceLine(TListId::Memories, 0, "A" + QByteArray::number(changes) + "=0705000020");
        return server.PageCount() == 1;
    }, 60000));
    core.SetFrequency(2'000'000);
    // The count alone does not say which page was cut, so the reading one has to show a new change
    // and still be open.
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return reading.Last("state").contains("\"frequency\":2000000"); }));
    EXPECT_FALSE(reading.Closed);
}

// A thousand connections in bounded batches: none gets anything but a
// refusal, and afterwards the server answers a paired page as before.
TEST_F(RemoteServerTest, AThousandConnectionAttemptsLetNobodyIn)
{
    const QByteArray token = Pair();
    TPage page(portNumber, token, Origin());
    ASSERT_TRUE(page.WaitOpen());
    // Client and server share one process, so each connection uses descriptors at both ends;
    // batches of 100 keep that number bounded.
    constexpr int kAttempts = 1000, kBatch = 100;
    int answered = 0, refused = 0;
    for (int start = 0; start < kAttempts; start += kBatch) {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        // Sized in full before the handlers are connected, as each writes into its own slot by
        // index.
        std::vector<QByteArray> got(kBatch);
        for (int i = 0; i < kBatch; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            QTcpSocket *raw = socket.get();
            QObject::connect(raw, &QTcpSocket::readyRead, [raw, &got, i] { got[size_t(i)] += raw->readAll(); });
            // Odd clients ask for the page with a made-up token, even ones post a code; the body
            // "code=000000" is 11 bytes, as declared. Pairing has already spent the only code, so
            // 000000 cannot be right by chance.
            QObject::connect(raw, &QTcpSocket::connected, [raw, i] {
                raw->write(i % 2 ? QByteArray("GET / HTTP/1.1\r\nCookie: qtx_token=guess" + QByteArray::number(i)
                                              + "\r\n\r\n")
                                 : QByteArray("POST /pair HTTP/1.1\r\nContent-Length: 11\r\n\r\ncode=000000"));
            });
            raw->connectToHost(QStringLiteral("127.0.0.1"), portNumber);
            sockets.push_back(std::move(socket));
        }
        qtxtest::WaitUntil([&] {
            return std::all_of(sockets.begin(), sockets.end(),
                               [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
        });
        for (const QByteArray &bytes : got) {
            // A connection closed without a word counts in neither sum. Equal sums therefore mean
            // that each answer given was a 401 or a 429.
            answered += !bytes.isEmpty();
            refused += bytes.startsWith("HTTP/1.1 401") || bytes.startsWith("HTTP/1.1 429");
            EXPECT_FALSE(bytes.contains(kSecretLabel) || bytes.contains("Set-Cookie"));
        }
    }
    EXPECT_EQ(refused, answered);
    // Without this, a server that answered nobody would pass with 0 == 0.
    EXPECT_GT(answered, 0);
    core.SetFrequency(3'000'000);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return page.Last("state").contains("\"frequency\":3000000"); }));
    EXPECT_EQ(Get(portNumber, "/", token).Status, 200);
}

// With few descriptors left, a connection that would take the program's
// reserve is turned away; the reserve stays free and the page is served
// once descriptors are back.
TEST_F(RemoteServerTest, NoBrowserTakesTheProgramsReserve)
{
    // Pairing needs connections of its own, so it is done before descriptors become scarce.
    const QByteArray token = Pair();
    constexpr int kClients = 4;
    std::vector<int> clients;
    // The client sockets are made before the limit is set, so that afterwards only the server's
    // side needs new descriptors. They do not block, as connect would otherwise hold up the thread
    // the server runs on.
    for (int i = 0; i < kClients; ++i)
        clients.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    {
        const qtxtest::TFewDescriptors few(1);
        ASSERT_TRUE(few.Set());
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(portNumber);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int fd : clients)
            ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to);
        // Each is taken or turned away: the server closes all but one, and
        // meanwhile the reserve is never touched.
        int leastFree = qtxtest::TFewDescriptors::Free();
        // The free descriptors are sampled in every round, so the smallest number seen during the
        // rush is judged and not just the number at the end.
        EXPECT_TRUE(qtxtest::WaitUntil([&] {
            leastFree = std::min(leastFree, qtxtest::TFewDescriptors::Free());
            int closed = 0;
            for (int fd : clients) {
                char byte;
                // recv gives 0 once the server has closed, and -1 while the connection is open
                // with nothing to read. MSG_PEEK leaves any byte in place, so asking again each
                // round changes nothing.
                closed += ::recv(fd, &byte, 1, MSG_PEEK) == 0;
            }
            // Three of the four must be closed; the remaining one may have been accepted.
            return closed >= kClients - 1;
        }));
        EXPECT_GE(leastFree, descriptors::Reserve(few.Limit()));
    }
    for (int fd : clients)
        ::close(fd);
    // By now the shortage has ended with its block and the clients are closed, so the token from
    // the start must open the page again.
    EXPECT_EQ(Get(portNumber, "/", token).Status, 200);
}

} // namespace
