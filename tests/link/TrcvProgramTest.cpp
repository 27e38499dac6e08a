// SPDX-License-Identifier: GPL-3.0-or-later
// The real qtx57-trcv on the test's session bus: what it prints and what it
// forwards to Hamlib's real rigctld (dummy rig), read back with rigctl.
#include "app/QTX57Main.h"
#include "app/TransceiverLink.h"
#include "serial/Setting.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/PtyReceiver.h"
#include "widgets/TqvButton.h"
#include <QTest>
#include <QTimer>
#include "tests/link/LinkTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Runs qtx57-trcv as a child process and checks both of its ends: the lines it prints, and the
// tuning that a rigctld child holds afterwards. Records enter through a TTransceiverLink in the
// test process, or through the whole panel form in one test. Each test waits for the link's target
// before sending, since a record sent with no sibling present is dropped. Progress is always
// awaited by polling for a line or a rig state, never by a fixed sleep.
constexpr int WaitMs = 20000;

// A missing program records a test failure but still returns the empty path, so the caller's start
// then fails too.
QString hamlibProgram(const QString &name)
{
    const QString path = QStandardPaths::findExecutable(name);
    EXPECT_FALSE(path.isEmpty()) << qPrintable(name) << " is missing (package libhamlib-utils)";
    return path;
}

// rigctld -m 1 (the dummy rig) on 127.0.0.1:port.
class Rigctld {
public:
    explicit Rigctld(quint16 port) : m_port(port) {}
    ~Rigctld() { stop(); }

    bool start()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(hamlibProgram(QStringLiteral("rigctld")),
            {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"), QStringLiteral("127.0.0.1"),
                QStringLiteral("-t"), QString::number(m_port)});
        if (!m_process.waitForStarted())
            return false;
        // A started process need not be listening yet, so a fresh socket probes the port until a
        // connection is accepted.
        return qtxtest::WaitUntil(
            [this] {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, m_port);
                return probe.waitForConnected(200);
            },
            WaitMs);
    }
    void stop()
    {
        // Lets stop() be called again, as the destructor does after an explicit stop.
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        // Five seconds to end by itself, then it is killed; the last wait makes sure that the
        // process is gone and its port released.
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    // What rigctl reads back with "f m": frequency, mode and passband lines.
    QByteArray tuning() const
    {
        // Each reading runs a new rigctl against the daemon, so it shows what rigctld itself
        // holds.
        QProcess rigctl;
        rigctl.start(hamlibProgram(QStringLiteral("rigctl")),
            {QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("f"), QStringLiteral("m")});
        rigctl.waitForFinished();
        return rigctl.readAllStandardOutput();
    }
    bool waitForTuning(const QByteArray &expected) const
    {
        // The whole output must match at once. A reading taken between the frequency and mode
        // changes simply differs and is polled again.
        return qtxtest::WaitUntil([&] { return tuning() == expected; }, WaitMs);
    }

private:
    quint16 m_port;
    QProcess m_process;
};

// Owns one qtx57-trcv process and splits its two output streams into lines. Text read but not yet
// searched is kept for later waits.
class Trcv {
public:
    ~Trcv()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    void start(const QStringList &arguments)
    {
        m_process.start(programPath(QStringLiteral("qtx57-trcv")), arguments);
    }
    // Waits for a line on stdout (err false) or stderr (err true) containing text, and gives it.
    QByteArray waitForLine(const QByteArray &text, bool err = false)
    {
        QByteArray found;
        (void)qtxtest::WaitUntil(
            [&] {
                // Both streams are drained on every pass, so waiting on one keeps the other's
                // lines for a later call.
                m_out += m_process.readAllStandardOutput();
                m_err += m_process.readAllStandardError();
                QByteArray &buffer = err ? m_err : m_out;
                qsizetype end = 0;
                while ((end = buffer.indexOf('\n')) >= 0) {
                    const QByteArray line = buffer.left(end);
                    // Lines are used up as they are searched, the match included. Waits on one
                    // stream must therefore follow the order of printing: after finding "sender=2
                    // ", an earlier "sender=1 " line can't be found any more.
                    buffer.remove(0, end + 1);
                    if (line.contains(text)) {
                        found = line;
                        return true;
                    }
                }
                // A last piece without its newline stays in the buffer until the rest arrives.
                return false;
            },
            WaitMs);
        // Empty when the time ran out, which callers test with isEmpty().
        return found;
    }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};

bool waitForTarget(const TTransceiverLink &link, const QString &windowClass)
{
    return qtxtest::WaitUntil([&] { return link.Target() == TrcvBus::WindowName(windowClass); }, WaitMs);
}

// Hamlib's dummy rig on a free port, and qtx57-trcv forwarding to it under
// the first sibling name.
class RigAndForwarder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rig comes first so that the forwarder finds it listening. A failed assertion here
        // keeps the test body from running.
        ASSERT_TRUE(rig.start());
        trcv.start({QStringLiteral("--rigctld"), QStringLiteral("127.0.0.1:%1").arg(port)});
        // This line appears on stderr, hence the true. It must come before a test can count on the
        // sibling name being there.
        ASSERT_FALSE(trcv.waitForLine("listening as org.qtx57.Window.TVQ4100MainForm", true).isEmpty());
    }

    // Declaration order matters: rig is built from port, and destruction in reverse ends trcv
    // before the rig it talks to.
    const quint16 port = freePort();
    Rigctld rig{port};
    Trcv trcv;
};

TEST_F(RigAndForwarder, PrintsEachRecordDecodedAndForwardsItsTuningToRigctld)
{
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, QStringLiteral("TVQ4100MainForm")));

    struct Row {
        QByteArray frame;
        QByteArray printed;
        QByteArray rig;
    };
    // In these rows the first seven digits, read backwards, count tens of hertz; the eighth digit
    // goes with the bandwidth and the ninth with the mode. 0584070 gives 0704850, or 7048500 Hz,
    // and LSB adds 1500 to reach the dial's 7050000. 0510241 gives 14201500, and USB takes 1500
    // off for 14200000. The other modes have no offset. On the rig side DSB becomes AM and FSK
    // becomes RTTY.
    const Row rows[] = {
        {"058407020", "dial=7050000 Hz mode=LSB bandwidth=3KHz", "7050000\nLSB\n3000\n"},
        {"051024121", "dial=14200000 Hz mode=USB bandwidth=3KHz", "14200000\nUSB\n3000\n"},
        {"005253012", "dial=3525000 Hz mode=CW bandwidth=1KHz", "3525000\nCW\n1000\n"},
        {"000939033", "dial=9390000 Hz mode=DSB bandwidth=6KHz", "9390000\nAM\n6000\n"},
        {"000010104", "dial=10100000 Hz mode=FSK bandwidth=300Hz", "10100000\nRTTY\n300\n"},
        {"000000345", "dial=30000000 Hz mode=FAX bandwidth=12KHz", "30000000\nFAX\n12000\n"},
    };
    for (const Row &row : rows) {
        link.Send(row.frame, 4242);
        const QByteArray line = trcv.waitForLine("data=\"" + row.frame + "\"");
        ASSERT_FALSE(line.isEmpty()) << row.frame.constData();
        EXPECT_TRUE(line.contains("sender=4242 dwData=570")) << line.constData();
        // Ten bytes are the nine digits and the zero that the link appends.
        EXPECT_TRUE(line.contains("(10 bytes) " + row.printed)) << line.constData();
        EXPECT_TRUE(rig.waitForTuning(row.rig)) << row.frame.constData() << " gave " << rig.tuning().constData();
    }
}

// End to end: the panel in SET mode with the TRCV toggle pushed, a wheel notch,
// one poll tick, and Hamlib's dummy rig follows through qtx57-trcv.
TEST_F(RigAndForwarder, WheelInSetModeMovesTheRigWithinOnePollTick)
{
    QuietSerialFrame serial;
    TempProgramFolder folder;
    PtyReceiver receiver;
    folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nFlowControl=NONE\r\n");
    // Mode 2 and bandwidth 2 are what the rig later shows as CW and 3000. TYPE=2 makes the button
    // a toggle; with type 1 it would not toggle.
    folder.write("QTX57_controller.ini",
                 "[QTX57]\r\nFREQUENCY=7050000\r\nMODE=2\r\nBANDWIDTH=2\r\n[TRCV]\r\nTYPE=2\r\n");
    TQTX57MainForm form;
    form.SetProblemReporter([](const QString &, const QStringList &) {});
    form.FormShow();
    ASSERT_TRUE(WaitForConnectOutcome(form));
    // With the timer stopped, polls happen only where the test calls ReadTimerTimer(), so "one
    // tick" below is exact.
    form.ReadTimer->stop();
    form.ReadTimerTimer();
    // The handshake begun by that first tick has to finish before the panel is operated.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !form.Core().Poll().HandshakePending; }, WaitMs));
    ASSERT_TRUE(waitForTarget(*form.Link(), QStringLiteral("TVQ4100MainForm")));

    QTest::mouseClick(form.tune_button, Qt::LeftButton); // the toggle: sends once, then follows
    QTest::mouseClick(form.SETButton, Qt::LeftButton);
    // Fixes the starting point, so that the later change can only come from the wheel: 7050000 +
    // 1000 = 7051000.
    ASSERT_TRUE(rig.waitForTuning("7050000\nCW\n3000\n")) << rig.tuning().constData();
    form.DSPMouseEnter(3);
    ASSERT_TRUE(form.FormMouseWheelDown()); // one notch toward the user: +1 kHz
    form.ReadTimerTimer();
    EXPECT_TRUE(rig.waitForTuning("7051000\nCW\n3000\n")) << rig.tuning().constData();
    form.close();
}

// A record that is not a tuning is printed as it is and not forwarded.
TEST_F(RigAndForwarder, RecordThatIsNoTuningIsPrintedEscapedAndNotForwarded)
{
    // Waits for the rigctld connection, so a missing forward can't be put down to a rig not yet
    // reached.
    ASSERT_FALSE(trcv.waitForLine("connected", true).isEmpty());
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, QStringLiteral("TVQ4100MainForm")));
    const QByteArray before = rig.tuning();

    // Nine characters, the last one a control byte where the mode digit belongs. It is printed as
    // the four characters \x1b but still counts as one byte, so the total with the zero is 10.
    link.Send("05840702\x1b", 1);
    const QByteArray line = trcv.waitForLine("sender=1 ");
    EXPECT_TRUE(line.endsWith("data=\"05840702\\x1b\" (10 bytes) not a tuning frame")) << line.constData();
    link.Send("058407020", 2); // a tuning after it shows the bad one went nowhere
    ASSERT_FALSE(trcv.waitForLine("sender=2 ").isEmpty());
    EXPECT_TRUE(rig.waitForTuning("7050000\nLSB\n3000\n"));
    // The rig did not start out on this tuning, so the match above really came from the second
    // record.
    EXPECT_NE(before, QByteArray("7050000\nLSB\n3000\n"));
}

// The newest tuning goes once rigctld is there, without another record.
TEST(TrcvProgramTest, RigctldThatIsAbsentOrGoesAwayIsTriedAgain)
{
    // Nothing listens on this port yet, so the first connection attempt fails and the program
    // reports a retry.
    const quint16 port = freePort();
    Trcv trcv;
    trcv.start({QStringLiteral("--rigctld"), QStringLiteral("127.0.0.1:%1").arg(port)});
    ASSERT_FALSE(trcv.waitForLine("trying again", true).isEmpty());
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, QStringLiteral("TVQ4100MainForm")));
    link.Send("058407020", 1);
    link.Send("051024121", 2);
    // The second record's line shows that both were taken in while no rig was there; of the two,
    // only the newer tuning is expected afterwards.
    ASSERT_FALSE(trcv.waitForLine("sender=2 ").isEmpty());

    {
        // The inner scope ends this rigctld through its destructor, which causes the next "trying
        // again".
        Rigctld rig(port);
        ASSERT_TRUE(rig.start());
        EXPECT_TRUE(rig.waitForTuning("14200000\nUSB\n3000\n")) << rig.tuning().constData();
    }
    ASSERT_FALSE(trcv.waitForLine("trying again", true).isEmpty());
    link.Send("005253012", 3);
    ASSERT_FALSE(trcv.waitForLine("sender=3 ").isEmpty());
    // Same port, because trcv was given it once at its start. The new process knows nothing of the
    // earlier tuning.
    Rigctld again(port);
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(again.waitForTuning("3525000\nCW\n1000\n")) << again.tuning().constData();
    EXPECT_EQ(trcv.process().state(), QProcess::Running);
}

// Runs without --rigctld, so only the chosen name and the printed record are checked.
TEST(TrcvProgramTest, OtherSiblingNameWithWindowOption)
{
    Trcv trcv;
    trcv.start({QStringLiteral("--window"), QStringLiteral("TVQ620MainForm")});
    ASSERT_FALSE(trcv.waitForLine("listening as org.qtx57.Window.TVQ620MainForm", true).isEmpty());
    TTransceiverLink link;
    ASSERT_TRUE(waitForTarget(link, QStringLiteral("TVQ620MainForm")));
    link.Send("058407020", 7);
    EXPECT_FALSE(trcv.waitForLine("sender=7 dwData=570 data=\"058407020\"").isEmpty());
}

TEST(TrcvProgramTest, BadOptionsAndTakenNameEndWithAClearError)
{
    struct Row {
        QStringList arguments;
        int status;
        QByteArray message;
    };
    // Status 2 stands for a bad command line: a wrong window name, no port, a port above 65535, an
    // empty host, a stray argument. The taken name further down ends with status 1 instead.
    const Row rows[] = {
        {{QStringLiteral("--window"), QStringLiteral("TQTX57MainForm")}, 2, "--window takes TVQ4100MainForm or TVQ620MainForm"},
        {{QStringLiteral("--rigctld"), QStringLiteral("127.0.0.1")}, 2, "--rigctld takes HOST:PORT"},
        {{QStringLiteral("--rigctld"), QStringLiteral("127.0.0.1:70000")}, 2, "--rigctld takes HOST:PORT"},
        {{QStringLiteral("--rigctld"), QStringLiteral(":4532")}, 2, "--rigctld takes HOST:PORT"},
        {{QStringLiteral("extra")}, 2, "unexpected argument: extra"},
    };
    for (const Row &row : rows) {
        QProcess process;
        process.start(programPath(QStringLiteral("qtx57-trcv")), row.arguments);
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), row.status) << qPrintable(row.arguments.join(u' '));
        EXPECT_TRUE(process.readAllStandardError().contains(row.message)) << qPrintable(row.arguments.join(u' '));
    }

    // Holds the default name from this process, so the program started without options finds it
    // owned and must exit by itself.
    RecordingSibling owner(QStringLiteral("TVQ4100MainForm"));
    ASSERT_TRUE(owner.start());
    QProcess second;
    second.start(programPath(QStringLiteral("qtx57-trcv")), {});
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("org.qtx57.Window.TVQ4100MainForm is owned by another program"));
}

} // namespace
