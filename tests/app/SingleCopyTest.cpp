// SPDX-License-Identifier: GPL-3.0-or-later
// Two real copies of the program on the same settings folder, on the session
// bus of the test (dbus-run-session) or with no bus at all. Without a bus the
// second copy says that the first runs and ends: at once where no box would
// be seen, and when its box is closed on a display (a private Xvfb).
#include "AppTestSupport.h"
#include "tests/support/SpecialFiles.h"
#include "PtyReceiver.h"
#include "tests/support/XClient.h"
#include "tests/support/XvfbServer.h"
#include "app/SingleCopy.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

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
            env.insert("DBUS_SESSION_BUS_ADDRESS", NoBusAddress());
        Start(copy, env);
    }
    void Start(QProcess &copy, const QProcessEnvironment &env)
    {
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::SeparateChannels);
        copy.start(program, {});
        ASSERT_TRUE(copy.waitForStarted());
    }

    QString NoBusAddress() const { return "unix:path=" + dir.filePath("no-bus"); }

    // A desktop without a session bus: no bus address, no runtime folder
    // holding a bus socket, and no display (through an X server the bus
    // library would start a bus of its own).
    QProcessEnvironment NoBusNoDisplay() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        return env;
    }

    // What the copy wrote on stderr so far says that a copy runs on this folder.
    bool SaysACopyRuns(QProcess &copy)
    {
        err += QString::fromLocal8Bit(copy.readAllStandardError());
        return err.contains("すでに動いています") && err.contains(QFileInfo(dir.path()).canonicalFilePath());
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
    QTemporaryDir runtime;
    PtyReceiver receiver;
    QString program;
    QProcess first, second;
    QString err; // the second copy's stderr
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
    EXPECT_TRUE(SaysACopyRuns(second)) << err.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Where nobody would see a box the second copy ends at once, with the message
// on stderr: a platform that shows nothing, or no display at all (then Qt
// could not even start its window platform).
TEST_F(SingleCopyRun, WithoutABusOrADisplaySecondStartEndsAtOnce)
{
    QProcessEnvironment firstEnv = NoBusNoDisplay();
    firstEnv.insert("QT_QPA_PLATFORM", "offscreen");
    Start(first, firstEnv);
    ASSERT_TRUE(Polling());

    const struct {
        const char *platform; // QT_QPA_PLATFORM of the second copy; none when empty
    } cases[] = {{"offscreen"}, {"minimal"}, {""}, {"xcb"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.platform);
        QProcessEnvironment env = NoBusNoDisplay();
        if (*c.platform)
            env.insert("QT_QPA_PLATFORM", c.platform);
        err.clear();
        Start(second, env);
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_TRUE(SaysACopyRuns(second)) << err.toStdString();
        EXPECT_EQ(first.state(), QProcess::Running);
    }
    EXPECT_TRUE(Polling());
}

// On a display the message comes in a box as well; the copy waits for it, and
// closing it (Return on its OK button) ends the copy.
TEST_F(SingleCopyRun, WithoutABusOnADisplaySecondStartEndsWhenItsBoxCloses)
{
    qtxtest::XvfbServer server;
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    qtxtest::XClient x(server.display());
    ASSERT_TRUE(x.isOpen()) << x.error().toStdString();
    Start(first, false);
    ASSERT_TRUE(Polling());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", NoBusAddress());
    env.insert("DISPLAY", server.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    Start(second, env);
    unsigned long box = 0;
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return (box = x.findWindow("QTX57 CONTROLLER")) != 0; }, 30000));
    EXPECT_TRUE(SaysACopyRuns(second)) << err.toStdString();
    EXPECT_EQ(second.state(), QProcess::Running); // the box waits

    // Keys typed before the box has the focus are lost: type until it goes.
    ASSERT_TRUE(qtxtest::WaitUntil([&] {
        x.moveTo(x.geometry(box).center());
        x.key("Return");
        return second.waitForFinished(500);
    }, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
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

// Twenty copies started at once on one folder (each waits in a shell until
// the test lets all of them go): exactly one runs; every other one waits for
// its bus name if it has to, raises it and ends with status 0 by itself,
// none with a box.
TEST_F(SingleCopyRun, TwentyAtOnceLeaveOneRunningAndTheRestRaiseIt)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Instrumented copies take many times the memory and the time to start.
    constexpr int kCopies = 8;
#else
    constexpr int kCopies = 20;
#endif
    const QString go = dir.filePath("go");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::unique_ptr<QProcess>> copies;
    std::vector<qint64> ended(kCopies, -1); // ms after the copies were let go
    QElapsedTimer sinceGo;
    for (int i = 0; i < kCopies; ++i) {
        auto &copy = copies.emplace_back(std::make_unique<QProcess>());
        copy->setProcessEnvironment(env);
        QObject::connect(copy.get(), &QProcess::finished, [&ended, &sinceGo, i] { ended[size_t(i)] = sinceGo.elapsed(); });
        copy->start("/bin/sh", {"-c", "while [ ! -e \"$1\" ]; do sleep 0.01; done; exec \"$2\"", "sh", go, program});
        ASSERT_TRUE(copy->waitForStarted());
    }
    sinceGo.start();
    Write("go", {});
    const auto finishedCount = [&] { return int(std::count_if(ended.begin(), ended.end(), [](qint64 t) { return t >= 0; })); };
    // All but one end by themselves (a second survivor would leave this wait
    // at its bound); the one left holds the lock, its name and the receiver.
    qtxtest::WaitUntil([&] { return finishedCount() >= kCopies - 1; }, 60000);

    int running = 0;
    for (int i = 0; i < kCopies; ++i) {
        SCOPED_TRACE(i);
        QProcess &copy = *copies[size_t(i)];
        const QString text = QString::fromLocal8Bit(copy.readAllStandardError());
        EXPECT_FALSE(text.contains("すでに動いています")) << text.toStdString();
        if (ended[size_t(i)] < 0) {
            ++running;
            continue;
        }
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0) << text.toStdString();
        EXPECT_TRUE(text.contains("前面に出しました")) << text.toStdString();
    }
    EXPECT_EQ(running, 1);
    std::printf("the last of %d copies ended %lld ms after they were let go\n", kCopies - running,
                static_cast<long long>(*std::max_element(ended.begin(), ended.end())));
    EXPECT_TRUE(NameOwned());
    EXPECT_TRUE(Polling());
    for (auto &copy : copies) {
        if (copy->state() != QProcess::NotRunning) {
            ::kill(pid_t(copy->processId()), SIGTERM);
            EXPECT_TRUE(copy->waitForFinished(30000));
            EXPECT_EQ(copy->exitCode(), 0);
        }
    }
}

// What a lock file holds never keeps a start out, nor a folder where the lock
// file would be: the copy runs and owns its bus name.
struct OddLock {
    const char *name;
    QByteArray content; // of the lock file
    bool folder = false; // a folder in its place instead
    bool (*make)(const QString &path) = nullptr; // something else in its place instead
};

// A link to a file of someone else's that must stay as it is.
const QString kOthersFile = QDir::temp().filePath(QStringLiteral("qtx57-others-file-%1").arg(::getpid()));
bool MakeLinkToOthersFile(const QString &path)
{
    QFile file(kOthersFile);
    return file.open(QIODevice::WriteOnly) && file.write("not yours\n") == 10 && file.setPermissions(QFile::ReadOwner)
        && QFile::link(kOthersFile, path);
}
bool MakeDanglingLink(const QString &path)
{
    return QFile::link(QStringLiteral("/nonexistent/qtx57.lock"), path);
}

void PrintTo(const OddLock &lock, std::ostream *out)
{
    *out << lock.name;
}

class OddLockRun : public SingleCopyRun, public ::testing::WithParamInterface<OddLock> {};

TEST_P(OddLockRun, NeverBlocksAStart)
{
    const QString lock = dir.filePath(TSingleCopy::kLockName);
    if (GetParam().make)
        ASSERT_TRUE(GetParam().make(lock));
    else if (GetParam().folder)
        ASSERT_TRUE(QDir(dir.path()).mkdir(TSingleCopy::kLockName));
    else
        Write(TSingleCopy::kLockName, GetParam().content);

    Start(first, true);
    ASSERT_TRUE(Polling()) << first.readAllStandardError().constData();
    EXPECT_TRUE(NameOwned());
    // It guards the folder all the same.
    Start(second, true);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains("前面に出しました"));

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(QFileInfo(lock).isDir(), GetParam().folder); // a folder that was there stays
    if (GetParam().make == MakeLinkToOthersFile) {
        QFile others(kOthersFile);
        ASSERT_TRUE(others.open(QIODevice::ReadOnly));
        EXPECT_EQ(others.readAll(), QByteArray("not yours\n")); // the link was replaced, never followed
        others.close();
        QFile::setPermissions(kOthersFile, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(kOthersFile);
    }
}

QByteArray HostName()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}
const QByteArray kHere = HostName();
const QByteArray kTestName = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', -1).toUtf8();

INSTANTIATE_TEST_SUITE_P(SingleCopyRun, OddLockRun,
    ::testing::Values(OddLock{"Empty", ""},
                      OddLock{"Garbage", QByteArray("\x00\xff\x81\x40garbage\n\n\n", 14)},
                      OddLock{"OtherHost", "4242\nqtx57_controller\nsomewhere-else\n"},
                      // A live process that is not the panel (the test itself, a
                      // number taken again after a restart), named as it runs.
                      OddLock{"LiveOtherProcess", QByteArray::number(::getpid()) + "\n" + kTestName + "\n" + kHere + "\n"},
                      OddLock{"DeadProcess", "2147483646\nqtx57_controller\n" + kHere + "\n"},
                      OddLock{"Folder", "", true},
                      // What no lock can be taken on: replaced by a lock file.
                      OddLock{"LinkToAnotherUsersFile", "", false, MakeLinkToOthersFile},
                      OddLock{"DanglingLink", "", false, MakeDanglingLink},
                      OddLock{"Fifo", "", false, qtxtest::MakeFifo},
                      OddLock{"Socket", "", false, qtxtest::MakeSocket}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
