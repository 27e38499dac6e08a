// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, run as a child process from a copy in a temporary folder
// (its program folder is the folder of its executable): a close signal ends it
// the normal way, with status 0 and every file written, also when a file
// cannot be written (which stderr then says).
#include "AppTestSupport.h"
#include "PtyReceiver.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/Unprivileged.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/resource.h>

namespace {

QString ProgramPath()
{
    const QString dir = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/qtx57_controller");
}

// Sends the signal; the program ends the normal way with status 0. One that
// does not end is killed, so no test leaves it running.
void EndAt(QProcess &child, int signalNumber)
{
    ::kill(pid_t(child.processId()), signalNumber);
    const bool ended = child.waitForFinished(30000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the program did not end at signal " << signalNumber;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

TEST(ProgramRun, CloseSignalsWriteEveryFileAndExitZero)
{
    const QString program = ProgramPath();
    ASSERT_FALSE(program.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();

    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        QTemporaryDir dir;
        const QString copy = dir.filePath("qtx57_controller");
        ASSERT_TRUE(QFile::copy(program, copy));
        PtyReceiver receiver;
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write("Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit()
                                 + "\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\n"
                                   "FlowControl=NONE\r\n");
        write("QTX57_controller.ini", "[QTX57]\r\nMODE=1\r\nBANDWIDTH=2\r\nWHEEL=2\r\n[TRCV]\r\nTYPE=2\r\n");
        write("MemList.def", "A=0705000020\r\n");

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(copy, {});
        ASSERT_TRUE(child.waitForStarted());
        // Polling has begun, and the answer to the first "R" was taken before
        // the second one went out.
        ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000))
            << receiver.received.constData();

        ASSERT_NO_FATAL_FAILURE(EndAt(child, signalNumber));

        QFile ini(dir.filePath("QTX57_controller.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // The receiver's status line (LSB, 3KHz) replaced the stored tuning.
        EXPECT_TRUE(text.contains("MODE=0\r\n")) << text.constData();
        EXPECT_TRUE(text.contains("BANDWIDTH=2\r\n"));
        EXPECT_TRUE(text.contains("FREQUENCY=7050000\r\n"));
        EXPECT_TRUE(text.contains("WHEEL=1\r\n"));
        EXPECT_TRUE(text.contains("TYPE=2\r\n"));
        for (const char *name : {"MemList.def", "ScanList.def", "MScanList.def", "MGroupList.def"})
            EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;
        QFile mem(dir.filePath("MemList.def"));
        ASSERT_TRUE(mem.open(QIODevice::ReadOnly));
        EXPECT_EQ(mem.readAll(), QByteArray("A=0705000020\r\n"));
        EXPECT_TRUE(QFile::exists(dir.filePath("Serial0.INI")));
    }
}

// The serial settings file read at start is replaced by a folder while the
// program runs, so its write at exit fails: the failure goes to stderr and the
// program still ends at the close signal (no box waits for an answer).
TEST(ProgramRun, CloseSignalEndsTheProgramWhenTheSerialSettingsCannotBeWritten)
{
    const QString program = ProgramPath();
    ASSERT_FALSE(program.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    QTemporaryDir dir;
    const QString copy = dir.filePath("qtx57_controller");
    ASSERT_TRUE(QFile::copy(program, copy));
    PtyReceiver receiver;
    const QString serial = dir.filePath("Serial0.INI");
    {
        QFile file(serial);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nFlowControl=NONE\r\n");
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(copy, {});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000))
        << receiver.received.constData();
    ASSERT_TRUE(QFile::remove(serial));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Serial0.INI"));

    ASSERT_NO_FATAL_FAILURE(EndAt(child, SIGTERM));
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    EXPECT_TRUE(errors.contains(serial)) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("QTX57_controller.ini"))); // the other files are still written
}

// Every settings and list file is something no program can read whole: a
// FIFO without a writer, a link to /dev/zero, a socket, a sparse file larger
// than the address space the program may take. The program starts at once
// (no open waits, nothing is read to its end), polls, names each path on
// stderr, ends at SIGTERM with status 0, and leaves each of them as it stood.
TEST(ProgramRun, StartsBesideFilesThatCannotBeReadAndLeavesThemAsTheyStand)
{
    const QString program = ProgramPath();
    ASSERT_FALSE(program.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    QTemporaryDir dir;
    const QString copy = dir.filePath("qtx57_controller");
    ASSERT_TRUE(QFile::copy(program, copy));
    PtyReceiver receiver;
    {
        QFile file(dir.filePath("Serial0.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nFlowControl=NONE\r\n");
    }
    struct Stand {
        const char *name;
        bool (*make)(const QString &path);
        bool (*stands)(const QFileInfo &info);
    };
    const Stand stands[] = {
        {"QTX57_controller.ini", qtxtest::MakeFifo, [](const QFileInfo &) { return true; }},
        {"MemList.def", qtxtest::MakeLinkToDevZero,
         [](const QFileInfo &info) { return info.isSymLink() && info.symLinkTarget() == "/dev/zero"; }},
        {"ScanList.def", qtxtest::MakeFifo, [](const QFileInfo &) { return true; }},
        {"MScanList.def", qtxtest::MakeSparseFile,
         [](const QFileInfo &info) { return info.isFile() && info.size() == qtxtest::kSparseFileSize; }},
        {"MGroupList.def", qtxtest::MakeSocket, [](const QFileInfo &) { return true; }},
    };
    for (const Stand &stand : stands)
        ASSERT_TRUE(stand.make(dir.filePath(stand.name))) << stand.name;
    const auto kindOf = [](const QString &path) {
        struct stat found = {};
        return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_mode & S_IFMT : 0;
    };
    std::vector<unsigned> kinds;
    for (const Stand &stand : stands)
        kinds.push_back(kindOf(dir.filePath(stand.name)));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] {
        if (!qtxtest::LimitAddressSpace(rlim_t(4) << 30))
            ::_exit(2);
    });
    child.start(copy, {});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000))
        << receiver.received.constData() << child.readAllStandardError().constData();

    ASSERT_NO_FATAL_FAILURE(EndAt(child, SIGTERM));
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    for (size_t i = 0; i < std::size(stands); ++i) {
        SCOPED_TRACE(stands[i].name);
        const QString path = dir.filePath(stands[i].name);
        EXPECT_TRUE(errors.contains(path + ": ")) << errors.toStdString();
        EXPECT_EQ(kindOf(path), kinds[i]);
        EXPECT_TRUE(stands[i].stands(QFileInfo(path)));
    }
}

// No save fits (a file size limit on the process, below every file): at
// SIGTERM every file stays byte for byte as it was, no temporary file is
// left, stderr names each file with the system's reason, and the program
// ends with status 0.
TEST(ProgramRun, CloseSignalKeepsEveryFileWhenNoSaveFits)
{
    const QString program = ProgramPath();
    ASSERT_FALSE(program.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(program, dir.filePath("qtx57_controller")));
    PtyReceiver receiver;
    const QMap<QString, QByteArray> files{
        {"Serial0.INI", "[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nBaudRate=9600\r\nFlowControl=NONE\r\n"},
        {"QTX57_controller.ini", "[QTX57]\r\nMODE=1\r\nBANDWIDTH=2\r\nWHEEL=2\r\nFREQUENCY=9500000\r\n[TRCV]\r\nTYPE=2\r\n"},
        {"MemList.def", "A=0705000020\r\nB=1450000130\r\n"},
        {"ScanList.def", "S=0500000060000000100000\r\n"},
        {"MScanList.def", "A\r\n"},
        {"MGroupList.def", "G=A\r\n"},
    };
    for (auto file = files.begin(); file != files.end(); ++file) {
        QFile out(dir.filePath(file.key()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(file.value()), file.value().size());
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG
        const rlimit limit{2, 2}; // below the smallest file
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    child.start(dir.filePath("qtx57_controller"), {});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000))
        << receiver.received.constData();
    ASSERT_NO_FATAL_FAILURE(EndAt(child, SIGTERM));

    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    for (auto file = files.begin(); file != files.end(); ++file) {
        SCOPED_TRACE(file.key().toStdString());
        QFile in(dir.filePath(file.key()));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll().toStdString(), file.value().toStdString());
        EXPECT_TRUE(errors.contains(dir.filePath(file.key()) + ": " + QString::fromLocal8Bit(std::strerror(EFBIG))))
            << errors.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    EXPECT_FALSE(errors.contains("Unknown error")) << errors.toStdString();
}

// Neither the program folder nor the per-user folder can be written (a user
// without privileges, a read-only copy, a home that is not theirs): SIGTERM
// still ends the program at once, with every file that could not be written
// on stderr and no box waiting.
TEST(ProgramRun, CloseSignalEndsTheProgramWithoutAnyWritableFolder)
{
    const QString program = ProgramPath();
    ASSERT_FALSE(program.isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    QTemporaryDir dir;
    QTemporaryDir home;
    const QString copy = dir.filePath("qtx57_controller");
    ASSERT_TRUE(QFile::copy(program, copy));
    PtyReceiver receiver;
    ASSERT_EQ(::chmod(QFile::encodeName(receiver.Path()).constData(), 0666), 0);
    {
        QFile file(dir.filePath("Serial0.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SerialPort]\r\nPort=" + receiver.Path().toLocal8Bit() + "\r\nFlowControl=NONE\r\n");
    }
    // Nobody may write either folder (root is given up in the child); they
    // are made writable again for their removal.
    const auto setMode = [&](mode_t mode) {
        for (const QString &folder : {dir.path(), home.path()})
            ::chmod(QFile::encodeName(folder).constData(), mode);
    };
    setMode(0555);
    const auto writableAgain = qScopeGuard([&] { setMode(0755); });

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.remove("XDG_CONFIG_HOME");
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] {
        if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(qtxtest::kNobody) != 0
                                || ::setuid(qtxtest::kNobody) != 0))
            ::_exit(2);
    });
    child.start(copy, {});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return receiver.received.count('R') >= 2; }, 30000))
        << receiver.received.constData() << child.readAllStandardError().constData();

    ASSERT_NO_FATAL_FAILURE(EndAt(child, SIGTERM));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    for (const char *name : {"Serial0.INI", "QTX57_controller.ini", "MemList.def"})
        EXPECT_TRUE(errors.contains(home.filePath(QString(".config/qtx57_controller/") + name) + ": "))
            << name << errors.toStdString();
}

} // namespace
