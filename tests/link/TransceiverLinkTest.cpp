// SPDX-License-Identifier: GPL-3.0-or-later
// The transceiver link and the panel's own window name on a real session bus
// (the test runs inside dbus-run-session), with siblings as peers of their own.
#include "app/CopyDataService.h"
#include "app/TransceiverLink.h"
#include "tests/link/LinkTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString Tvq4100 = QStringLiteral("TVQ4100MainForm");
const QString Tvq620 = QStringLiteral("TVQ620MainForm");
constexpr int WaitMs = 10000;
constexpr quint64 Sender = 0x1234567890abcdefULL;

bool waitForTarget(const TTransceiverLink &link, const QString &name)
{
    return qtxtest::WaitUntil([&] { return link.Target() == name; }, WaitMs);
}

bool waitForRecords(const RecordingSibling &sibling, qsizetype count)
{
    return qtxtest::WaitUntil([&] { return sibling.records.size() >= count; }, WaitMs);
}

TEST(TrcvTypeTest, OnlyTypesOneAndTwoShowTheButtonAndOnlyTwoToggles)
{
    struct Row {
        int type;
        bool shown;
        bool toggles;
    };
    for (const Row row : {Row{0, false, false}, Row{1, true, false}, Row{2, true, true}, Row{3, false, false},
             Row{-1, false, false}}) {
        EXPECT_EQ(TrcvLinkShown(row.type), row.shown) << row.type;
        EXPECT_EQ(TrcvToggles(row.type), row.toggles) << row.type;
    }
}

TEST(TransceiverLinkTest, OneSendDeliversIdentifierFrameWithItsZeroAndSender)
{
    RecordingSibling sibling(Tvq4100);
    ASSERT_TRUE(sibling.start());
    TTransceiverLink link;
    ASSERT_TRUE(link.IsOn());
    ASSERT_TRUE(waitForTarget(link, sibling.name()));

    link.Send("058407020", Sender);

    ASSERT_TRUE(waitForRecords(sibling, 1));
    ASSERT_EQ(sibling.records.size(), 1);
    EXPECT_EQ(sibling.records[0].sender, Sender);
    EXPECT_EQ(sibling.records[0].dwData, 570u);
    EXPECT_EQ(sibling.records[0].data, QByteArray("058407020\0", 10));
}

TEST(TransceiverLinkTest, RecordsArriveInTheOrderSent)
{
    RecordingSibling sibling(Tvq4100);
    ASSERT_TRUE(sibling.start());
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, sibling.name()));

    QList<QByteArray> sent;
    for (int i = 0; i < 200; ++i)
        sent.append(QByteArray::number(100000000 + i * 37).right(9));
    for (const QByteArray &frame : sent)
        link.Send(frame, quint64(sent.indexOf(frame)));

    ASSERT_TRUE(waitForRecords(sibling, sent.size()));
    ASSERT_EQ(sibling.records.size(), sent.size());
    for (int i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sibling.records[i].data, sent[i] + '\0') << i;
        EXPECT_EQ(sibling.records[i].sender, quint64(i)) << i;
    }
}

// A call to the bus daemon and back on the connection the link uses, then the
// events that came meanwhile: whatever the bus had to say about the link's
// earlier messages has been said and handled by then.
void BusRoundTrip()
{
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ping);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    QCoreApplication::processEvents();
}

// A send with nobody there is dropped, not kept for a sibling that comes later.
TEST(TransceiverLinkTest, WithoutSiblingNothingHappensAndNothingIsReported)
{
    TTransceiverLink link;
    StderrCapture capture;
    link.Send("058407020", Sender);
    BusRoundTrip();
    EXPECT_EQ(capture.finish(), QByteArray());

    RecordingSibling sibling(Tvq4100);
    ASSERT_TRUE(sibling.start());
    ASSERT_TRUE(waitForTarget(link, sibling.name()));
    link.Send("051024121", Sender);
    ASSERT_TRUE(waitForRecords(sibling, 1));
    ASSERT_EQ(sibling.records.size(), 1);
    EXPECT_EQ(sibling.records[0].data, QByteArray("051024121\0", 10));
}

TEST(TransceiverLinkTest, WithBothSiblingsOnlyTheFirstReceivesAndTheSecondTakesOverWhenItGoes)
{
    RecordingSibling first(Tvq4100);
    RecordingSibling second(Tvq620);
    ASSERT_TRUE(second.start());
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, second.name()));
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(waitForTarget(link, first.name()));

    link.Send("058407020", Sender);
    ASSERT_TRUE(waitForRecords(first, 1));

    first.stop();
    ASSERT_TRUE(waitForTarget(link, second.name()));
    link.Send("005253012", Sender);
    ASSERT_TRUE(waitForRecords(second, 1));
    // Both calls left the link in order, so a first record sent to the second
    // sibling would have reached it before this one.
    ASSERT_EQ(second.records.size(), 1);
    EXPECT_EQ(second.records[0].data, QByteArray("005253012\0", 10));
    EXPECT_EQ(first.records.size(), 1);
}

// A sibling that answers every call with an error (it owns the name but serves
// no object) or that has ended leaves the link quiet and working.
TEST(TransceiverLinkTest, SiblingThatFailsOrEndsChangesNothingAndReportsNothing)
{
    BusPeer broken;
    ASSERT_TRUE(broken.bus().registerService(TrcvBus::WindowName(Tvq4100)));
    RecordingSibling second(Tvq620);
    ASSERT_TRUE(second.start());
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, TrcvBus::WindowName(Tvq4100)));

    StderrCapture capture;
    link.Send("058407020", Sender);
    broken.bus().unregisterService(TrcvBus::WindowName(Tvq4100));
    ASSERT_TRUE(waitForTarget(link, second.name()));
    link.Send("005253012", Sender);
    ASSERT_TRUE(waitForRecords(second, 1));
    second.stop();
    ASSERT_TRUE(waitForTarget(link, QString()));
    link.Send("000000345", Sender);
    BusRoundTrip();
    EXPECT_EQ(capture.finish(), QByteArray());
    ASSERT_EQ(second.records.size(), 1);
    EXPECT_EQ(second.records[0].data, QByteArray("005253012\0", 10));
}

// A writer end of a FIFO that a watchdog writes to if the test does not in time,
// so a Send that waited for the stuck sibling would return only after the gate
// opened, and the test would see it.
class Gate {
public:
    explicit Gate(const QString &path)
    {
        mkfifo(QFile::encodeName(path).constData(), 0600);
        m_fd = open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    }
    ~Gate()
    {
        cancelWatchdog();
        close(m_fd);
    }
    bool valid() const { return m_fd >= 0; }
    void release() { (void)!write(m_fd, "g", 1); }
    // From now on the watchdog opens the gate if the test has not cancelled it within 20 s.
    void armWatchdog()
    {
        m_watchdog = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::seconds(20), [this] { return m_cancelled; })) {
                m_openedByWatchdog = true;
                for (int i = 0; i < 100; ++i)
                    release();
            }
        });
    }
    bool openedByWatchdog() const { return m_openedByWatchdog; }
    void cancelWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_done.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
    }

private:
    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_cancelled = false;
    std::atomic<bool> m_openedByWatchdog{false};
    std::thread m_watchdog;
};

bool waitForLine(QProcess &process, const QByteArray &line)
{
    return qtxtest::WaitUntil(
        [&] {
            while (process.canReadLine())
                if (process.readLine().trimmed() == line)
                    return true;
            return false;
        },
        WaitMs);
}

TEST(TransceiverLinkTest, SiblingStuckInItsHandlerDoesNotHoldSendUp)
{
    QTemporaryDir dir;
    Gate gate(dir.filePath(QStringLiteral("gate")));
    ASSERT_TRUE(gate.valid());
    QProcess stuck;
    stuck.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stuck.start(programPath(QStringLiteral("link_test_stuck_sibling")), {Tvq4100, dir.filePath(QStringLiteral("gate"))});
    ASSERT_TRUE(waitForLine(stuck, "ready"));
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, TrcvBus::WindowName(Tvq4100)));

    link.Send("058407020", Sender);
    ASSERT_TRUE(waitForLine(stuck, "entered 058407020"));
    // The sibling now sits in its handler until the gate opens.
    gate.armWatchdog();
    link.Send("051024121", Sender);
    link.Send("005253012", Sender);
    EXPECT_FALSE(gate.openedByWatchdog());
    gate.cancelWatchdog();

    gate.release();
    ASSERT_TRUE(waitForLine(stuck, "entered 051024121"));
    gate.release();
    ASSERT_TRUE(waitForLine(stuck, "entered 005253012"));
    gate.release();
    stuck.kill();
    stuck.waitForFinished();
}

TEST(TransceiverLinkTest, WithoutSessionBusTheLinkSaysOnceThatItIsOffAndStaysSilent)
{
    const QString name = QStringLiteral("link-test-no-bus");
    const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name);
    ASSERT_FALSE(none.isConnected());
    StderrCapture capture;
    {
        TTransceiverLink link(none);
        EXPECT_FALSE(link.IsOn());
        EXPECT_EQ(link.Target(), QString());
        for (int i = 0; i < 3; ++i)
            link.Send("058407020", Sender);
        TCopyDataService service(none);
        EXPECT_FALSE(service.IsServing());
    }
    const QByteArray text = capture.finish();
    EXPECT_EQ(text.count("the transceiver link is off"), 1) << text.constData();
    EXPECT_EQ(text.count('\n'), 1) << text.constData();
    QDBusConnection::disconnectFromBus(name);
}

QDBusMessage copyDataCall(const QString &windowClass, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(TrcvBus::WindowName(windowClass), QStringLiteral("/"),
        QStringLiteral("org.qtx57.CopyData"), QStringLiteral("CopyData"));
    call.setArguments(arguments);
    return call;
}

// The service runs on this thread, so the call waits in the event loop.
QDBusMessage callAndWait(QDBusConnection &bus, const QDBusMessage &call)
{
    QDBusPendingCall pending = bus.asyncCall(call);
    if (!qtxtest::WaitUntil([&] { return pending.isFinished(); }, WaitMs))
        return {};
    return pending.reply();
}

TEST(CopyDataServiceTest, OwnNameAnswersEveryCallWithZero)
{
    BusPeer panel;
    TCopyDataService service(panel.bus());
    ASSERT_TRUE(service.IsServing());
    BusPeer caller;
    for (const QByteArray &data : {QByteArray("058407020\0", 10), QByteArray(), QByteArray(5000, 'x')}) {
        const QDBusReply<uint> reply = callAndWait(caller.bus(), copyDataCall(QStringLiteral("TQTX57MainForm"),
            {QVariant::fromValue(qulonglong(Sender)), QVariant::fromValue(570u), QVariant::fromValue(data)}));
        ASSERT_TRUE(reply.isValid()) << qPrintable(reply.error().message());
        EXPECT_EQ(reply.value(), 0u);
    }
    // A call of another shape is refused by the bus layer, and the service goes on.
    const QDBusMessage wrong = callAndWait(caller.bus(), copyDataCall(QStringLiteral("TQTX57MainForm"), {QStringLiteral("x")}));
    EXPECT_EQ(wrong.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(service.IsServing());
}

TEST(CopyDataServiceTest, SecondPanelFindsTheNameTakenAndSaysSo)
{
    BusPeer first;
    TCopyDataService owner(first.bus());
    ASSERT_TRUE(owner.IsServing());
    BusPeer second;
    StderrCapture capture;
    TCopyDataService other(second.bus());
    EXPECT_FALSE(other.IsServing());
    EXPECT_TRUE(capture.finish().contains("org.qtx57.Window.TQTX57MainForm is owned by another program"));
    EXPECT_EQ(first.bus().interface()->serviceOwner(QStringLiteral("org.qtx57.Window.TQTX57MainForm")).value(),
        first.bus().baseService());
}

} // namespace
