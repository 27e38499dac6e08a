// SPDX-License-Identifier: GPL-3.0-or-later
// The flrig server on a loopback port: the call sequences of Hamlib's FLRig
// backend (as WSJT-X and JS8Call run it) and of fldigi replayed byte for byte
// as recorded, kept-alive connections, many clients, and the bounds.
#include "flrig/FlrigServer.h"
#include "tests/flrig/FlrigTestSupport.h"
#include "tests/rigctl/FakeRigctlPanel.h"
#include "tests/support/FewDescriptors.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kGuard = 30000;

QByteArray ReadData(const char *name)
{
    QFile file(QStringLiteral(QTX_FLRIG_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class FlrigServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
        server.SetClock([this] { return now; });
    }
    std::unique_ptr<QTcpSocket> Connect()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.Port());
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        return socket;
    }
    // Each response's value rendered, a fault as "fault".
    static QList<QByteArray> Values(const QList<THttpResponse> &responses)
    {
        QList<QByteArray> values;
        for (const THttpResponse &r : responses) {
            EXPECT_TRUE(r.Head.startsWith("HTTP/1.1 200 OK\r\n")) << r.Head.toStdString();
            const std::optional<TDecodedResponse> decoded = DecodeResponse(r.Body);
            values.append(!decoded ? QByteArray("undecodable") : decoded->Fault ? QByteArray("fault") : Render(decoded->Value));
        }
        return values;
    }
    bool Closed(QTcpSocket &socket)
    {
        return qtxtest::WaitUntil([&] {
            socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }, 30000);
    }

    qint64 now = 0;
    TFakeRigctlPanel panel; // 7 050 000 Hz, LSB, 3 kHz
    TFlrigServer server{panel};
};

// Hamlib 4.5's FLRig backend opening the rig, reading it, the resolution
// probe's set, then a band change's mode: one connection, as recorded.
TEST_F(FlrigServer, HamlibsRecordedCallsAreAnsweredInOrder)
{
    auto client = Connect();
    const QList<QByteArray> expected{
        "1.4.7", "QTX-57A", "i4:1", "LSB", "7050000", "[3000,]",
        "fault", // rig.set_bwA without a width: a fault, which Hamlib tolerates
        "A", "[LSB,USB,CW,AM,FSK,FAX,D-LSB,D-USB,CW-R,DSB,FSK-R]", "i4:0",
        "A", "7050000", "7050000", "LSB", "[3000,]",
        "i4:0", "14074055", // rig.set_vfoA(14074055), read back
        "i4:0",             // rig.set_modeA(D-USB): PKTUSB
    };
    const QList<THttpResponse> responses = ExchangeHttp(*client, ReadData("hamlib-4.5.4-open-and-sets.http"), int(expected.size()));
    EXPECT_EQ(Values(responses), expected);
    ASSERT_EQ(panel.Requests.size(), 2);
    EXPECT_EQ(panel.Requests[0], (PanelTuning{14074055, 0, 2}));
    EXPECT_EQ(panel.Requests[1], (PanelTuning{14074055, 1, 2}));
    EXPECT_EQ(client->state(), QAbstractSocket::ConnectedState); // kept alive
    EXPECT_EQ(Values(ExchangeHttp(*client, HttpCall("rig.get_modeA"), 1)), QList<QByteArray>{"D-USB"});
}

// fldigi 4.1.23 as recorded against the panel: its start, its first poll,
// a QSY (from its XML-RPC main.set_frequency), the poll after, a mode picked
// in its mode box and the poll after that.
TEST_F(FlrigServer, FldigisRecordedCallsAreAnsweredInOrder)
{
    auto client = Connect();
    const QByteArray modes = "[LSB,USB,CW,AM,FSK,FAX,D-LSB,D-USB,CW-R,DSB,FSK-R]";
    const QByteArray bws = "[[Bandwidth,300,1000,3000,6000,12000]]";
    const QList<QByteArray> expected{
        "[" + FlrigMethodNames().join(',') + "]", "QTX-57A", modes, bws, "LSB", "L", "[3000,]",
        "i4:0",                                                    // rig.set_ptt(0)
        "7050000", "0", "i4:0", "i4:20", "LSB", bws, "[3000,]",    // the first poll
        "i4:0",                                                    // rig.set_vfo(7074000)
        "7074000", "0", "i4:0", "i4:20", "LSB", "[3000,]",
        "i4:0",                                                    // rig.set_mode(CW)
        "7074000", "0", "i4:0", "i4:20", "CW", "7074000", "0",
    };
    const QList<THttpResponse> responses =
        ExchangeHttp(*client, ReadData("fldigi-4.1.23-start-poll-and-sets.http"), int(expected.size()));
    EXPECT_EQ(Values(responses), expected);
    ASSERT_EQ(panel.Requests.size(), 2);
    EXPECT_EQ(panel.Current, (PanelTuning{7074000, 2, 2}));
}

// Requests split anywhere, and many clients at once, each answered in order
// on its own kept-alive connection.
TEST_F(FlrigServer, ManyKeptAliveClientsInAnyPieces)
{
    const QByteArray calls = HttpCall("rig.get_vfo") + HttpCall("rig.get_mode") + HttpCall("rig.get_bw");
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 40; ++i)
        clients.push_back(Connect());
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const qsizetype cut = qsizetype(i * 7 % calls.size()); // a different split for each
        clients[i]->write(calls.first(cut));
        clients[i]->flush();
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const qsizetype cut = qsizetype(i * 7 % calls.size());
        EXPECT_EQ(Values(ExchangeHttp(*clients[i], calls.sliced(cut), 3)),
                  (QList<QByteArray>{"7050000", "LSB", "[3000,]"}))
            << "client " << i;
    }
    EXPECT_EQ(server.SessionCount(), 40);
}

// What cannot be served is answered with an HTTP error after the answers
// before it, and the connection closes; "Connection: close" closes after its
// answer.
TEST_F(FlrigServer, BadRequestsCloseAfterTheirError)
{
    struct Case {
        QByteArray Bytes;
        QByteArray Status; // of the last response
        int Responses;
    };
    const Case cases[] = {
        {HttpCall("rig.get_vfo") + "GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 405 ", 2},
        {"POST / HTTP/1.1\r\nContent-Length: 100000\r\n\r\n", "HTTP/1.1 413 ", 1},
        {"POST / HTTP/1.1\r\nX: " + QByteArray(20000, 'x'), "HTTP/1.1 413 ", 1},
        {"nonsense\r\n\r\n", "HTTP/1.1 400 ", 1},
        {"POST / HTTP/1.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n" + HttpCall("rig.get_vfo"),
         "HTTP/1.1 200 OK", 1},
    };
    for (const Case &c : cases) {
        auto client = Connect();
        const QList<THttpResponse> responses = ExchangeHttp(*client, c.Bytes, c.Responses);
        ASSERT_EQ(responses.size(), c.Responses) << c.Bytes.left(60).toStdString();
        EXPECT_TRUE(responses.back().Head.startsWith(c.Status)) << responses.back().Head.toStdString();
        EXPECT_TRUE(Closed(*client)) << c.Bytes.left(60).toStdString();
    }
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 0; }));
}

// A client holding an unfinished request for over 10 s is closed by the
// sweep; a quiet client between requests is kept however long it waits.
TEST_F(FlrigServer, AnUnfinishedRequestIsClosedAQuietClientKept)
{
    auto quiet = Connect();
    ASSERT_EQ(ExchangeHttp(*quiet, HttpCall("rig.get_vfo"), 1).size(), 1);
    auto slow = Connect();
    // Each piece is in before the quiet client's answer to a request sent after it.
    const auto piece = [&](const QByteArray &bytes) {
        slow->write(bytes);
        slow->waitForBytesWritten(kGuard);
        ASSERT_EQ(ExchangeHttp(*quiet, HttpCall("rig.get_vfo"), 1).size(), 1);
    };
    piece(HttpCall("rig.get_vfo").first(30));
    now += TFlrigSession::kMaxUnfinishedMs / 2;
    piece(" more of the head"); // not a whole request yet: the wait began with the first piece
    server.CloseStalled();
    EXPECT_EQ(slow->state(), QAbstractSocket::ConnectedState);
    now += TFlrigSession::kMaxUnfinishedMs / 2 + 1;
    server.CloseStalled();
    EXPECT_TRUE(Closed(*slow));
    now += 3600 * 1000;
    server.CloseStalled();
    EXPECT_EQ(Values(ExchangeHttp(*quiet, HttpCall("rig.get_mode"), 1)), QList<QByteArray>{"LSB"});
}

// A client that sends and never reads has its answers pile up: once they
// pass the bound it is closed, and the others are still served.
TEST_F(FlrigServer, AClientThatLeavesItsAnswersUnreadIsClosed)
{
    auto other = Connect();
    auto greedy = Connect();
    greedy->setReadBufferSize(1); // Qt reads no more than a byte for it
    const QByteArray call = HttpCall("rig.get_bws");
    QByteArray burst;
    for (int i = 0; i < 20000; ++i)
        burst += call;
    greedy->write(burst);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 1; }, kGuard)) << "never closed";
    EXPECT_EQ(Values(ExchangeHttp(*other, HttpCall("rig.get_vfo"), 1)), QList<QByteArray>{"7050000"});
}

// A plain client whose socket is made first and connected later, so that it
// costs the process no descriptor when the limit is low.
class TRawClient {
public:
    TRawClient() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {}
    ~TRawClient() { ::close(fd_); }
    TRawClient(const TRawClient &) = delete;
    TRawClient &operator=(const TRawClient &) = delete;

    bool Connect(quint16 port)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd_, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0 || errno == EINPROGRESS;
    }
    // The call's response, the event loop served meanwhile; empty once the server closed.
    QByteArray Call(const QByteArray &method)
    {
        const QByteArray request = HttpCall(method);
        QByteArray got;
        bool open = true;
        qtxtest::WaitUntil([&] { return ::send(fd_, request.constData(), size_t(request.size()), MSG_NOSIGNAL) > 0 || errno != EAGAIN; }, kGuard);
        qtxtest::WaitUntil([&] {
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n > 0)
                got.append(chunk, n);
            open = n > 0 || (n < 0 && errno == EAGAIN);
            return !open || got.contains("</methodResponse>");
        }, kGuard);
        return open ? got : QByteArray();
    }

private:
    int fd_;
};

// Out of the descriptors its clients may have, the server moves a new client
// into the place of the client quiet for longest; the program's reserve
// stays free.
TEST_F(FlrigServer, NoClientTakesTheProgramsReserve)
{
    constexpr int kClients = 5;
    std::vector<std::unique_ptr<TRawClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<TRawClient>());
    const qtxtest::TFewDescriptors few(2);
    ASSERT_TRUE(few.Set());
    for (int i = 0; i < kClients; ++i) {
        now = 100 * (i + 1);
        ASSERT_TRUE(clients[size_t(i)]->Connect(server.Port()));
        EXPECT_TRUE(clients[size_t(i)]->Call("rig.get_vfo").contains("7050000")) << i;
    }
    EXPECT_LE(server.SessionCount(), 2);
    EXPECT_TRUE(clients.back()->Call("rig.get_mode").contains("LSB"));
    EXPECT_TRUE(clients.front()->Call("rig.get_mode").isEmpty()); // the first gave way
    EXPECT_GE(qtxtest::TFewDescriptors::Free(), descriptors::Reserve(few.Limit()));
}

TEST_F(FlrigServer, SettingsSayWhereItListens)
{
    TRigctlSettings settings = DefaultFlrigSettings();
    EXPECT_EQ(settings.Port, 12345);
    EXPECT_FALSE(settings.Enabled);
    EXPECT_TRUE(server.Apply(settings));
    EXPECT_FALSE(server.IsListening());
    settings.Enabled = true;
    settings.Port = 0;
    QString error;
    EXPECT_FALSE(server.Apply(settings, &error));
    EXPECT_TRUE(error.contains("outside 1 to 65535"));
    settings.Port = 12345;
    settings.Address = "not an address";
    EXPECT_FALSE(server.Apply(settings, &error));
    EXPECT_TRUE(error.contains("is not an IP address"));
    EXPECT_EQ(FlrigListenAddress({true, "", 1}), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(FlrigListenAddress({true, "::", 1}), QHostAddress(QHostAddress::Any));
}

} // namespace
