// SPDX-License-Identifier: GPL-3.0-or-later
// The server over real loopback sockets: many clients, each in order, and the
// clients that are closed without holding up the others.
#include "common/DescriptorReserve.h"
#include "rigctl/RigctlServer.h"
#include "rigctl/RigctlSession.h"
#include "tests/rigctl/FakeRigctlPanel.h"
#include "tests/rigctl/RigctlTestSupport.h"
#include "tests/support/FewDescriptors.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QEventLoop>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

class RigctlServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
        port = server.Port();
        ASSERT_NE(port, 0);
    }

    TFakeRigctlPanel panel;
    TRigctlServer server{panel};
    quint16 port = 0;
};

// A panel that runs the event loop inside a set, as a send that waited for
// the serial queue once did, while the client's next lines arrive: the
// session is not served again from inside its own answer, so every line is
// answered once and in order.
TEST_F(RigctlServerTest, LinesArrivingDuringAnAnswerAreServedAfterIt)
{
    const std::unique_ptr<QTcpSocket> client = ConnectClient(port);
    ASSERT_TRUE(client);
    int depth = 0;
    int deepest = 0;
    panel.WhileRequested = [&] {
        deepest = std::max(deepest, ++depth);
        if (panel.Requests.size() == 1) {
            client->write("F 7001000\nf\n");
            client->flush();
        }
        QEventLoop stalled; // the waiting send: events are handled meanwhile
        QTimer::singleShot(100, &stalled, &QEventLoop::quit);
        stalled.exec();
        --depth;
    };
    EXPECT_EQ(Exchange(*client, "F 7000000\n", 3), QByteArray("RPRT 0\nRPRT 0\n7001000\n"));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(panel.Requests.size(), 2);
    client->disconnectFromHost();
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 0; }));
}

// A plain socket connected to port on loopback, then made non-blocking; a
// receive buffer size above 0 is set before the connect.
bool ConnectLoopback(int fd, quint16 port, int receiveBuffer = 0)
{
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    return connected;
}

// A client that never reads: a plain socket with a small receive buffer.
class TDeafClient {
public:
    explicit TDeafClient(quint16 port)
        : fd_(::socket(AF_INET, SOCK_STREAM, 0)), connected_(ConnectLoopback(fd_, port, 4096))
    {
    }
    ~TDeafClient() { ::close(fd_); }
    bool Connected() const { return connected_; }
    // Sends what the socket takes now; false once the server has closed it.
    bool Send(const QByteArray &bytes)
    {
        const ssize_t n = ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        return n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }

private:
    int fd_;
    bool connected_ = false;
};

// A plain client that can end its sending and still read.
class THalfClosingClient {
public:
    explicit THalfClosingClient(quint16 port)
        : fd_(::socket(AF_INET, SOCK_STREAM, 0)), connected_(ConnectLoopback(fd_, port))
    {
    }
    ~THalfClosingClient() { ::close(fd_); }
    bool Connected() const { return connected_; }
    // Sends the bytes, then the end of its data.
    bool SendAndEnd(const QByteArray &bytes)
    {
        const ssize_t n = ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        return n == bytes.size() && ::shutdown(fd_, SHUT_WR) == 0;
    }
    // Everything received until the server closes; false if it never does.
    bool ReadToEnd(QByteArray &into)
    {
        return qtxtest::WaitUntil([&] {
            char chunk[4096];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got > 0)
                into.append(chunk, got);
            return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        });
    }

private:
    int fd_;
    bool connected_ = false;
};

TEST_F(RigctlServerTest, ListensOnLoopbackAndRefusesABusyPort)
{
    EXPECT_TRUE(server.IsListening());
    EXPECT_EQ(server.Address(), QHostAddress(QHostAddress::LocalHost));
    TFakeRigctlPanel otherPanel;
    TRigctlServer other(otherPanel);
    QString error;
    EXPECT_FALSE(other.Listen(QHostAddress::LocalHost, port, &error));
    EXPECT_TRUE(error.contains(QString::number(port))) << error.toStdString();
    EXPECT_FALSE(other.IsListening());
}

TEST_F(RigctlServerTest, ApplyFollowsTheSettings)
{
    QString error;
    EXPECT_TRUE(server.Apply(TRigctlSettings{false, "127.0.0.1", 4532}, &error));
    EXPECT_FALSE(server.IsListening());
    EXPECT_FALSE(server.Apply(TRigctlSettings{true, "127.0.0.1", 0}, &error));
    EXPECT_FALSE(server.Apply(TRigctlSettings{true, "127.0.0.1", 70000}, &error));
    EXPECT_FALSE(server.Apply(TRigctlSettings{true, "not-an-address", 4532}, &error));
    EXPECT_FALSE(server.IsListening());
    const quint16 free = StartOnFreePort([&](quint16 port) { return server.Apply(TRigctlSettings{true, "", port}, &error); });
    ASSERT_NE(free, 0) << error.toStdString();
    EXPECT_TRUE(server.IsListening());
    EXPECT_EQ(server.Address(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(server.Port(), free);
}

TEST_F(RigctlServerTest, LinesInOnePacketAreAnsweredInOrder)
{
    auto client = ConnectClient(port);
    ASSERT_TRUE(client);
    EXPECT_EQ(Exchange(*client, "f\r\nm\nF 7000000\r\nf\n+v\n", 8),
              "7050000\nLSB\n3000\nRPRT 0\n7000000\nget_vfo:\nVFO: VFOA\nRPRT 0\n");
    // A line cut across packets waits for its end.
    client->write("\\get_fr");
    client->flush();
    EXPECT_EQ(Exchange(*client, "eq\n", 1), "7000000\n");
}

TEST_F(RigctlServerTest, SixteenClientsAtOnce)
{
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 16; ++i) {
        clients.push_back(ConnectClient(port));
        ASSERT_TRUE(clients.back());
    }
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 16; }, kGuardMs));
    for (auto &c : clients)
        c->write("f\nm\n");
    for (auto &c : clients)
        c->flush();
    std::vector<QByteArray> got(clients.size());
    ASSERT_TRUE(qtxtest::WaitUntil([&] {
        bool all = true;
        for (size_t i = 0; i < clients.size(); ++i) {
            got[i] += clients[i]->readAll();
            all = all && got[i].count('\n') >= 3;
        }
        return all;
    }, kGuardMs));
    for (const QByteArray &g : got)
        EXPECT_EQ(g, "7050000\nLSB\n3000\n");
    clients.front()->write("q\n");
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 15; }, kGuardMs));
    EXPECT_EQ(Exchange(*clients.back(), "f\n", 1), "7050000\n");
}

TEST_F(RigctlServerTest, QuitAnswersThenCloses)
{
    auto client = ConnectClient(port);
    ASSERT_TRUE(client);
    client->write("f\nq\nf\n");
    QByteArray got;
    ASSERT_TRUE(qtxtest::WaitUntil([&] {
        got += client->readAll();
        return client->state() == QAbstractSocket::UnconnectedState;
    }, kGuardMs));
    got += client->readAll();
    EXPECT_EQ(got, "7050000\nRPRT 0\n");
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 0; }, kGuardMs));
}

TEST_F(RigctlServerTest, LinesSentBeforeTheClientsEndAreAnsweredThenItIsClosed)
{
    THalfClosingClient client(port);
    ASSERT_TRUE(client.Connected());
    QByteArray lines;
    QByteArray expected;
    for (int i = 0; i < TRigctlSession::kLinesPerTurn + 8; ++i) {
        lines += "f\n";
        expected += "7050000\n";
    }
    ASSERT_TRUE(client.SendAndEnd(lines + "m\n\\get_fr"));
    QByteArray got;
    EXPECT_TRUE(client.ReadToEnd(got));
    EXPECT_EQ(got, expected + "LSB\n3000\n"); // the unfinished last line is not answered
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 0; }, kGuardMs));
}

struct TBadInput {
    const char *What;
    QByteArray Bytes;
};

class RigctlServerBadInput : public RigctlServerTest,
                             public ::testing::WithParamInterface<TBadInput> {};

// The answers to the lines before the bad one still reach the sender, then
// its connection ends; the other clients go on.
TEST_P(RigctlServerBadInput, ClosesTheSenderOnlyAfterItsAnswers)
{
    auto poller = ConnectClient(port);
    auto bad = ConnectClient(port);
    ASSERT_TRUE(poller && bad);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 2; }, kGuardMs));
    bad->write("f\nm\n" + GetParam().Bytes);
    bad->flush();
    EXPECT_EQ(Exchange(*poller, "f\n", 1), "7050000\n");
    QByteArray answers;
    EXPECT_TRUE(qtxtest::WaitUntil([&] {
        answers += bad->readAll();
        return bad->state() == QAbstractSocket::UnconnectedState;
    }, kGuardMs)) << GetParam().What;
    EXPECT_EQ(answers + bad->readAll(), "7050000\nLSB\n3000\n") << GetParam().What;
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 1; }, kGuardMs));
    EXPECT_EQ(Exchange(*poller, "m\n", 2), "LSB\n3000\n");
    EXPECT_TRUE(panel.Requests.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, RigctlServerBadInput, ::testing::Values(
    TBadInput{"a line over 1 KiB", "F " + QByteArray(1100, '7') + "\n"},
    TBadInput{"1 KiB without a line break", QByteArray(2000, 'f')},
    TBadInput{"over 1 KiB of control bytes", QByteArray(1100, '\x01') + "f\n"}));

// Bytes outside printable ASCII, tab and CR leave the line; the rest of it
// is answered and the connection stays.
TEST_F(RigctlServerTest, BytesNoCommandIsWrittenInAreDropped)
{
    struct Case {
        QByteArray Line;
        QByteArray Answer;
    };
    const Case cases[] = {
        {QByteArray("f\x01\n", 3), "7050000\n"},
        {QByteArray("\x00m\x7f\n", 4), "LSB\n3000\n"},
        {"\x1b\\get_freq\n", "7050000\n"}, // an escape before the command
        {"F 7000000\xc2\xa0\n", "RPRT 0\n"},
        {"\xff\xfe\tf\r\n", "7000000\n"},
    };
    auto client = ConnectClient(port);
    ASSERT_TRUE(client);
    for (const Case &c : cases)
        EXPECT_EQ(Exchange(*client, c.Line, int(c.Answer.count('\n'))), c.Answer) << c.Line.toHex().toStdString();
    EXPECT_EQ(Exchange(*client, QByteArray("\x00\x01\x02\nf\n", 6), 1), "7000000\n"); // a line of them alone: no answer
    EXPECT_EQ(client->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(panel.Requests, (QList<PanelTuning>{{7000000, 0, 2}}));
}

TEST_F(RigctlServerTest, ALineOfExactly1KiBIsAnswered)
{
    auto client = ConnectClient(port);
    ASSERT_TRUE(client);
    QByteArray line = "f" + QByteArray(TRigctlSession::kMaxLineBytes - 1, ' ');
    EXPECT_EQ(Exchange(*client, line + "\r\n", 1), "7050000\n");
}

TEST_F(RigctlServerTest, AClientThatStopsReadingIsClosed)
{
    auto poller = ConnectClient(port);
    ASSERT_TRUE(poller);
    TDeafClient deaf(port);
    ASSERT_TRUE(deaf.Connected());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 2; }, kGuardMs));
    QByteArray burst;
    for (int i = 0; i < 200; ++i)
        burst += "\\dump_state\n";
    int polls = 0;
    // Keep asking for big answers and keep polling beside it until the server gives up on it.
    const bool closed = qtxtest::WaitUntil([&] {
        if (!deaf.Send(burst))
            return true;
        if (Exchange(*poller, "f\n", 1) == "7050000\n")
            ++polls;
        return server.SessionCount() == 1;
    }, 60000);
    EXPECT_TRUE(closed);
    EXPECT_GT(polls, 0);
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 1; }, kGuardMs));
    EXPECT_EQ(Exchange(*poller, "f\n", 1), "7050000\n");
}

TEST_F(RigctlServerTest, CloseEndsEveryClient)
{
    auto a = ConnectClient(port);
    auto b = ConnectClient(port);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 2; }, kGuardMs));
    server.Close();
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(qtxtest::WaitUntil([&] {
        return a->state() == QAbstractSocket::UnconnectedState
            && b->state() == QAbstractSocket::UnconnectedState;
    }, kGuardMs));
    EXPECT_EQ(server.SessionCount(), 0);
}

// A plain loopback client, cheap enough for a thousand of them.
class TPlainClient {
public:
    // Port 0: a socket only, to Connect later.
    explicit TPlainClient(quint16 port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)), connected_(port && Connect(port)) {}
    ~TPlainClient() { ::close(fd_); }
    TPlainClient(const TPlainClient &) = delete;
    TPlainClient &operator=(const TPlainClient &) = delete;

    bool Connect(quint16 port) { return connected_ = ConnectLoopback(fd_, port); }
    bool Connected() const { return connected_; }
    int Descriptor() const { return fd_; }
    bool Send(const QByteArray &bytes) { return ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size(); }
    // Reads what came; false once the server has closed the connection.
    bool Receive()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got > 0)
                received.append(chunk, got);
            else
                return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    // Sends text and serves the event loop until `lines` line breaks came.
    QByteArray Exchange(const QByteArray &text, int lines)
    {
        received.clear();
        Send(text);
        qtxtest::WaitUntil([&] { return !Receive() || received.count('\n') >= lines; }, kGuardMs);
        return received;
    }
    // Whether the server closed the connection (serving the event loop a moment).
    bool ClosedByServer(int boundMs = kGuardMs)
    {
        return qtxtest::WaitUntil([&] { return !Receive(); }, boundMs);
    }

    QByteArray received;

private:
    int fd_;
    bool connected_ = false;
};

// kMaxSessions clients, connected a few at a time (the listen backlog is short).
std::vector<std::unique_ptr<TPlainClient>> FillEveryPlace(TRigctlServer &server, quint16 port)
{
    RaiseDescriptorLimit(2 * TRigctlServer::kMaxSessions + 100); // this process holds both ends
    std::vector<std::unique_ptr<TPlainClient>> clients;
    while (int(clients.size()) < TRigctlServer::kMaxSessions) {
        for (int i = 0; i < 25 && int(clients.size()) < TRigctlServer::kMaxSessions; ++i) {
            clients.push_back(std::make_unique<TPlainClient>(port));
            EXPECT_TRUE(clients.back()->Connected());
        }
        EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == int(clients.size()); }, kGuardMs));
    }
    return clients;
}

// A thousand clients at once; with every place taken, a new client is served
// and the client quiet for longest (not the newest, nor one that just spoke)
// gives way to it.
TEST_F(RigctlServerTest, WhenEveryPlaceIsTakenTheLongestQuietClientGivesWay)
{
    qint64 now = 0;
    server.SetClock([&] { return now; });
    std::vector<std::unique_ptr<TPlainClient>> clients = FillEveryPlace(server, port);
    ASSERT_EQ(server.SessionCount(), TRigctlServer::kMaxSessions);
    constexpr size_t kQuiet = 500;
    now = 1000;
    for (size_t i = 0; i < clients.size(); ++i) {
        if (i != kQuiet) {
            ASSERT_EQ(clients[i]->Exchange("f\n", 1), "7050000\n") << i;
        }
    }

    now = 2000;
    TPlainClient extra(port);
    ASSERT_TRUE(extra.Connected());
    EXPECT_EQ(extra.Exchange("f\n", 1), "7050000\n");
    EXPECT_TRUE(clients[kQuiet]->ClosedByServer());
    EXPECT_EQ(server.SessionCount(), TRigctlServer::kMaxSessions);
    for (size_t i : {size_t(0), kQuiet + 1, clients.size() - 1})
        EXPECT_EQ(clients[i]->Exchange("m\n", 2), "LSB\n3000\n") << i;
}

// Out of the descriptors its clients may have (a low limit on the process),
// the server cannot take the next client: the client quiet for longest makes
// room each time, so every new client is served, the ones that give way are
// the oldest, and the program's reserve stays free.
TEST_F(RigctlServerTest, OutOfDescriptorsTheLongestQuietClientMakesRoom)
{
    qint64 now = 0;
    server.SetClock([&] { return now; });
    constexpr int kClients = 6;
    std::vector<std::unique_ptr<TPlainClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<TPlainClient>(0)); // a socket, not yet connected
    const qtxtest::TFewDescriptors few(3);
    ASSERT_TRUE(few.Set());

    for (int i = 0; i < kClients; ++i) {
        now = 100 * (i + 1);
        ASSERT_TRUE(clients[size_t(i)]->Connect(port)); // the kernel takes it, whether the server can or not
        EXPECT_EQ(clients[size_t(i)]->Exchange("f\n", 1), "7050000\n") << i;
    }
    std::vector<bool> closed;
    for (auto &client : clients)
        closed.push_back(!client->Receive());
    const size_t gaveWay = size_t(std::count(closed.begin(), closed.end(), true));
    EXPECT_GE(gaveWay, size_t(kClients - 3));
    for (size_t i = 0; i < closed.size(); ++i)
        EXPECT_EQ(closed[i], i < gaveWay) << i; // the oldest gave way, in turn
    EXPECT_EQ(clients.back()->Exchange("m\n", 2), "LSB\n3000\n");
    EXPECT_EQ(server.SessionCount(), int(kClients - gaveWay));
    EXPECT_GE(qtxtest::TFewDescriptors::Free(), descriptors::Reserve(few.Limit()));
}

// With no client to make room, a connection that would take the reserve is
// turned away; once the program's own descriptors are back, clients are served.
TEST_F(RigctlServerTest, AClientThatWouldTakeTheReserveIsTurnedAway)
{
    TPlainClient client(0);
    std::vector<int> own; // the program's own files, for a moment
    std::optional<qtxtest::TFewDescriptors> few(std::in_place, 1);
    ASSERT_TRUE(few->Set());
    for (int fd; (fd = ::dup(0)) >= 0 && descriptors::LeavesReserve(fd);)
        own.push_back(fd);
    ASSERT_TRUE(client.Connect(port));
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_EQ(server.SessionCount(), 0);
    for (int fd : own)
        ::close(fd);
    few.reset();

    TPlainClient next(port);
    ASSERT_TRUE(next.Connected());
    EXPECT_EQ(next.Exchange("f\n", 1), "7050000\n");
}

// A client that holds an unfinished line for over 10 s is closed; a quiet one
// with nothing unfinished stays, as does one whose line ends in time.
TEST_F(RigctlServerTest, AnUnfinishedLineIsClosedAfterTenSecondsAndAQuietClientStays)
{
    qint64 now = 0;
    server.SetClock([&] { return now; });
    TPlainClient holding(port), quiet(port), answered(port), finishing(port);
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 4; }, kGuardMs));
    // Each unfinished line comes after a whole one: its answer shows the server has read it.
    EXPECT_EQ(holding.Exchange("f\n\\get_fr", 1), "7050000\n");
    EXPECT_EQ(finishing.Exchange("f\n\\get_fr", 1), "7050000\n");
    EXPECT_EQ(answered.Exchange("f\n", 1), "7050000\n");

    now = 9000;
    EXPECT_EQ(finishing.Exchange("eq\nm", 1), "7050000\n"); // its next line begins now
    now = 10000;
    server.CloseStalled();
    EXPECT_FALSE(holding.ClosedByServer(200)); // 10 s are not over yet
    now = 10001;
    server.CloseStalled();
    EXPECT_TRUE(holding.ClosedByServer());
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == 3; }, kGuardMs));

    now = 60000; // a long silence of the others
    server.CloseStalled();
    EXPECT_EQ(quiet.Exchange("f\n", 1), "7050000\n");
    EXPECT_EQ(answered.Exchange("f\n", 1), "7050000\n");
    EXPECT_TRUE(finishing.ClosedByServer()); // its "m" waited since 9 s
    EXPECT_EQ(server.SessionCount(), 2);
}

// 200 clients each in the middle of a line ("f" sent, its line break not yet)
// hold no place a new client needs: each new one is answered while all of
// them wait, and each of them is answered once its line ends.
TEST_F(RigctlServerTest, TwoHundredSlowClientsLeaveRoomForANewOne)
{
    constexpr int kSlow = 200;
    std::vector<std::unique_ptr<TPlainClient>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_unique<TPlainClient>(port));
        ASSERT_TRUE(slow.back()->Connected());
        ASSERT_TRUE(slow.back()->Send("f"));
        if (i % 25 == 24) { // the listen backlog is short
            ASSERT_TRUE(qtxtest::WaitUntil([&] { return server.SessionCount() == i + 1; }, kGuardMs));
        }
    }
    for (int round = 0; round < 5; ++round) {
        TPlainClient extra(port);
        ASSERT_TRUE(extra.Connected());
        EXPECT_EQ(extra.Exchange("f\n", 1), "7050000\n") << round;
        EXPECT_GE(server.SessionCount(), kSlow + 1);
    }
    for (auto &client : slow) {
        client->received.clear();
        ASSERT_TRUE(client->Send("\n"));
    }
    const auto answered = [&] {
        return std::all_of(slow.begin(), slow.end(), [](auto &client) {
            return !client->Receive() || client->received.count('\n') >= 1;
        });
    };
    ASSERT_TRUE(qtxtest::WaitUntil(answered, kGuardMs));
    for (int i = 0; i < kSlow; ++i)
        EXPECT_EQ(slow[size_t(i)]->received, "7050000\n") << i;
}

} // namespace
