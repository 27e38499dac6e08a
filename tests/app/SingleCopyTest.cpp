// Two real copies of the program on the same settings folder, on the session
// bus of the test (dbus-run-session) or with no bus at all.
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "app/SingleCopy.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>

namespace {

// A copy of the program in a folder of its own, its receiver on a pty.
class SingleCopyRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bin = qEnvironmentVariable("QTX_TEST_BIN_DIR");
        ASSERT_FALSE(bin.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
        program = dir.filePath("qtx57_controller");
        ASSERT_TRUE(QFile::copy(bin + "/qtx57_controller", program));
        Write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                                 + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n");
        Write("MemList.def", "first=0705000020\r\n");
    }
    void TearDown() override
    {
        for (QProcess *copy : {&first, &second}) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished(10000);
            }
        }
    }

    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void Start(QProcess &copy, bool withBus)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (!withBus)
            env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath("no-bus"));
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::SeparateChannels);
        copy.start(program, {});
        ASSERT_TRUE(copy.waitForStarted());
    }

    bool NameOwned() const
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(TSingleCopy::BusName(dir.path()));
    }

    // The copy polls the receiver: its window is up and it runs.
    bool Polling()
    {
        receiver.received.clear();
        return qtxtest::WaitUntil([&] { return receiver.received.contains('R'); }, 30000);
    }

    QTemporaryDir dir;
    PtyReceiver receiver;
    QString program;
    QProcess first, second;
};

TEST_F(SingleCopyRun, SecondStartRaisesTheRunningCopyAndEnds)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    Start(first, true);
    ASSERT_TRUE(Polling());
    ASSERT_TRUE(NameOwned());

    Start(second, true);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains("前面に出しました"));

    // The first copy runs on and saves its own files.
    EXPECT_TRUE(Polling());
    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(NameOwned());
    QFile mem(dir.filePath("MemList.def"));
    ASSERT_TRUE(mem.open(QIODevice::ReadOnly));
    EXPECT_EQ(mem.readAll(), "first=0705000020\r\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(TSingleCopy::kLockName)));
}

TEST_F(SingleCopyRun, WithoutABusSecondStartSaysACopyRunsAndEnds)
{
    Start(first, false);
    ASSERT_TRUE(Polling());
    Start(second, false);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(err.contains("すでに動いています")) << err.toStdString();
    EXPECT_TRUE(err.contains(QFileInfo(dir.path()).canonicalFilePath())) << err.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A copy that crashed leaves its lock file behind; the next start takes it over.
TEST_F(SingleCopyRun, LockOfACrashedCopyNeverBlocks)
{
    Start(first, true);
    ASSERT_TRUE(Polling());
    first.kill(); // SIGKILL: no close, the lock file stays
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(dir.filePath(TSingleCopy::kLockName)));

    Start(second, true);
    ASSERT_TRUE(Polling());
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_TRUE(NameOwned());
}

} // namespace
