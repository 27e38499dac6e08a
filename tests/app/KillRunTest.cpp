// SPDX-License-Identifier: GPL-3.0-or-later
// A kill costs at most the last second: the panel's windows in a process of
// their own (KillHarness.cpp) make one change, are killed with SIGKILL 1.5 s
// later, and the next start finds the change in the files and shows it; a
// panel killed at any moment while it stores memory after memory leaves each
// file as it stood before or after a change, whole, and the temporary files
// of the save it interrupted go at the next start.
#include "AppTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>

namespace {

QString HarnessPath()
{
    const QString dir = qEnvironmentVariable("QTX_TEST_BIN_DIR");
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/qtx_kill_harness");
}

// A program folder with the harness and the lists of a panel in use.
class KilledPanelFolder {
public:
    KilledPanelFolder()
    {
        EXPECT_TRUE(QFile::copy(HarnessPath(), Path("qtx_kill_harness"))) << HarnessPath().toStdString();
        Write("QTX57_controller.ini", "[QTX57]\r\nFREQUENCY=7050000\r\nMODE=0\r\nBANDWIDTH=2\r\nSCAN=40m\r\n"
                                      "MSCAN=001:VOLMET\r\n");
        Write("MemList.def", "A=0705000020\r\nB=1420000021\r\n");
        Write("ScanList.def", "40m=070000001207002000\r\n20m=140000001214002000\r\n");
        Write("MScanList.def", "Tokyo=08673000220011\r\nOsaka=08674000220011\r\n");
        Write("MGroupList.def", "001:VOLMET\r\n");
        Write("Serial1.INI", "[SerialPort]\r\nPort=COM1\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\n"
                             "StopBit=1\r\nFlowControl=NONE\r\n");
        Write("in.csv", "Name,Frequency,Mode,Bandwidth\r\nVolmet,8828000,USB,3KHz\r\nHam,7100000,LSB,3KHz\r\n");
        EXPECT_TRUE(QFile::copy(QStringLiteral(QTX_SCHEDULE_DATA "/sked-b26.csv"), Path("sked-b26.csv")));
    }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    void Write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString &name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList Temporaries() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden);
    }

    // Starts the harness for what; the child runs until it is ended.
    void Start(QProcess &child, const QString &what) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("DBUS_SESSION_BUS_ADDRESS"); // no sibling, no second copy to raise
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setReadChannel(QProcess::StandardOutput);
        child.start(Path("qtx_kill_harness"), {what});
    }
    // What a new start shows; it writes nothing.
    QByteArray Shown() const
    {
        QProcess child;
        Start(child, QStringLiteral("show"));
        if (!child.waitForFinished(30000)) {
            child.kill();
            child.waitForFinished();
            return "<no end>";
        }
        return child.readAllStandardOutput();
    }

private:
    QTemporaryDir m_dir;
};

// Reads the child's output until a line equals line; false at its end.
bool WaitForLine(QProcess &child, const QByteArray &line)
{
    QByteArray seen;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
        if (child.canReadLine()) {
            if (child.readLine().trimmed() == line)
                return true;
            continue;
        }
        if (!child.waitForReadyRead(30000) && child.bytesAvailable() == 0)
            return false;
    }
    return false;
}

void Kill(QProcess &child)
{
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
}

struct KillCase {
    const char *change;
    const char *file;
    QByteArray fileHolds; // a part of the file after the change
    QByteArray fileLacks; // a part it no longer holds (empty: none)
    QByteArray shown;     // a line of what the next start shows
};

void PrintTo(const KillCase &c, std::ostream *out)
{
    *out << c.change;
}

class KillRun : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillRun, ChangeSurvivesAKillOneAndAHalfSecondsLater)
{
    ASSERT_FALSE(HarnessPath().isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    const KillCase &c = GetParam();
    KilledPanelFolder folder;
    QProcess child;
    folder.Start(child, QLatin1String(c.change));
    ASSERT_TRUE(WaitForLine(child, "changed")) << child.readAllStandardError().constData();
    // Still running 1.5 s after the change, as a panel in use is: then killed.
    EXPECT_FALSE(child.waitForFinished(1500)) << child.readAllStandardError().constData();
    Kill(child);

    const QByteArray file = folder.Read(QLatin1String(c.file));
    EXPECT_TRUE(file.contains(c.fileHolds)) << file.constData();
    if (!c.fileLacks.isEmpty()) {
        EXPECT_FALSE(file.contains(c.fileLacks)) << file.constData();
    }
    EXPECT_TRUE(file.endsWith("\r\n")) << "whole lines only";
    const QByteArray shown = folder.Shown();
    EXPECT_TRUE(shown.contains(c.shown)) << shown.constData();
    EXPECT_EQ(folder.Temporaries(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KillRun,
    ::testing::Values(
        KillCase{"mw", "MemList.def", "\r\nK9=0705000020\r\n", {}, "memories: A,B,K9 |"},
        KillCase{"del", "MemList.def", "B=1420000021\r\n", "A=", "memories: B |"},
        KillCase{"recall", "QTX57_controller.ini", "FREQUENCY=14200000\r\n", {}, "frequency: 14200000"},
        KillCase{"range", "QTX57_controller.ini", "SCAN=20m\r\n", {}, "ranges: 40m,20m | 20m"},
        KillCase{"period", "QTX57_controller.ini", "SCAN PERIOD=7\r\n", {}, "period: 7"},
        KillCase{"memedit-add", "MemList.def", "\r\nN=0965000000\r\n", {}, "memories: A,B,N |"},
        KillCase{"memedit-change", "MemList.def", "A=0706000020\r\n", "A=0705", "memories: A,B |"},
        KillCase{"memedit-delete", "MemList.def", "B=1420000021\r\n", "A=", "memories: B |"},
        KillCase{"memedit-move", "MemList.def", "B=1420000021\r\nA=0705000020\r\n", {}, "memories: B,A |"},
        KillCase{"scanedit-add", "ScanList.def", "\r\n31m=094000000009900000\r\n", {}, "ranges: 40m,20m,31m |"},
        KillCase{"scanedit-change", "ScanList.def", "\r\n20mx=", "\r\n20m=", "ranges: 40m,20mx |"},
        KillCase{"scanedit-delete", "ScanList.def", "20m=", "40m=", "ranges: 20m |"},
        KillCase{"scanedit-move", "ScanList.def", "20m=140000001214002000\r\n40m=", {}, "ranges: 20m,40m |"},
        KillCase{"mscanedit-add", "MScanList.def", "\r\nKobe=08675000", {}, "entries: Tokyo,Osaka,Kobe"},
        KillCase{"mscanedit-change", "MScanList.def", "Tokyo2=", "Tokyo=", "entries: Tokyo2,Osaka"},
        KillCase{"mscanedit-delete", "MScanList.def", "Osaka=", "Tokyo=", "entries: Osaka"},
        KillCase{"mscanedit-move", "MScanList.def", "Osaka=08674000220011\r\nTokyo=", {}, "entries: Osaka,Tokyo"},
        KillCase{"mscanedit-group", "MGroupList.def", "001:VOLMET\r\n002:Coast\r\n", {},
                 "groups: 001:VOLMET,002:Coast |"},
        KillCase{"import", "MemList.def", "B=1420000021\r\nVolmet=0882800021\r\nHam=0710000020\r\n", {},
                 "memories: A,B,Volmet,Ham |"},
        KillCase{"group", "MGroupList.def", "001:VOLMET\r\n002:", {}, "groups: 001:VOLMET,002:"},
        KillCase{"serial-apply", "Serial1.INI", "BaudRate=4800\r\n", {}, "baud: 4800"}),
    [](const ::testing::TestParamInfo<KillCase> &info) {
        return QString::fromLatin1(info.param.change).remove(u'-').toStdString();
    });

// Killed at many moments while it stores a memory every few milliseconds:
// the list file is always a whole list as it stood after some change, never
// a torn one, and the next start removes what the interrupted save left.
TEST(KillRunChurn, AKillAtAnyMomentLeavesWholeFiles)
{
    ASSERT_FALSE(HarnessPath().isEmpty()) << "QTX_TEST_BIN_DIR is not set";
    const QRegularExpression memory(QStringLiteral("^M(\\d+)=0705000020$"));
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        KilledPanelFolder folder;
        QProcess child;
        folder.Start(child, QStringLiteral("churn"));
        const QByteArray last = "M" + QByteArray::number(40 + 97 * round);
        ASSERT_TRUE(WaitForLine(child, last)) << child.readAllStandardError().constData();
        Kill(child);

        const QByteArray file = folder.Read(QStringLiteral("MemList.def"));
        ASSERT_TRUE(file.startsWith("A=0705000020\r\nB=1420000021\r\n")) << file.left(80).constData();
        ASSERT_TRUE(file.endsWith("\r\n"));
        const QList<QByteArray> lines = file.chopped(2).split('\n'); // the last CR LF off
        int expected = 1;
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).endsWith('\r') ? lines.at(i).chopped(1) : lines.at(i);
            const QRegularExpressionMatch match = memory.match(QString::fromLatin1(line));
            ASSERT_TRUE(match.hasMatch()) << line.constData();
            ASSERT_EQ(match.captured(1).toInt(), expected++) << "memories in the order they were stored";
        }
        EXPECT_LE(expected - 1, 40 + 97 * round + 1);
        const QByteArray shown = folder.Shown();
        EXPECT_TRUE(shown.contains("memories: A,B")) << shown.left(200).constData();
        EXPECT_EQ(folder.Temporaries(), QStringList());
    }
}

} // namespace
