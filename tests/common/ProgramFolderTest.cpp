// SPDX-License-Identifier: GPL-3.0-or-later
// Where files are read and written. The case that matters is a program folder
// the process really cannot write: the test forks a child that gives up root
// (root ignores file modes) or, without root, gets a folder made read-only,
// lets the child read and write through the rule, and looks at the files.
#include "common/LineList.h"
#include "common/ProgramFolder.h"
#include "tests/support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qtxtest::kNobody;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Runs body in a child without the right to write where root could; what the
// child prints comes back as lines. The child's exit code is its own verdict.
QList<QByteArray> RunUnprivileged(const std::function<QByteArray()> &body, int *exitCode)
{
    return qtxtest::RunUnprivileged(body, exitCode).split('\n');
}

// An install: bin/ (the program folder, not writable), share/qtx57-controller/
// (defaults), and a home whose config folder belongs to the user.
class ReadOnlyProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ::chmod(root.path().toLocal8Bit().constData(), 0755); // the child must get in
        Write(bin("MemList.def"), "program=0705000020\r\n");
        Write(bin("ScanList.def"), "40m=070000002107200000\r\n");
        Write(root.filePath("share/qtx57-controller/MScanList.def"), "default=08673000220031\r\n");
        Write(config("qtx57_controller/MemList.def"), "user=1000000021\r\n");
        QDir().mkpath(config("qtx57_controller"));
        if (::getuid() == 0) {
            for (const QString &path : {config(""), config("qtx57_controller"), config("qtx57_controller/MemList.def")})
                ASSERT_EQ(::chown(path.toLocal8Bit().constData(), kNobody, kNobody), 0);
        } else {
            ASSERT_EQ(::chmod(bin("").toLocal8Bit().constData(), 0555), 0);
        }
    }
    void TearDown() override { ::chmod(bin("").toLocal8Bit().constData(), 0755); }

    QString bin(const QString &name) const { return root.filePath("bin/" + name); }
    QString config(const QString &name) const { return root.filePath("config/" + name); }

    QTemporaryDir root;
};

TEST_F(ReadOnlyProgramFolder, ReadsUserFileThenProgramFileThenDefaultAndWritesOnlyForTheUser)
{
    const QString binDir = bin("");
    const QString configDir = config("");
    int exitCode = -1;
    const QList<QByteArray> lines = RunUnprivileged(
        [&] {
            ::setenv("XDG_CONFIG_HOME", configDir.toLocal8Bit().constData(), 1);
            SetProgramFolder(binDir);
            QByteArray text = QByteArray::number(ProgramFolderWritable()) + '\n';
            for (const char *name : {"MemList.def", "ScanList.def", "MScanList.def", "MGroupList.def"})
                text += ReadPath(QLatin1String(name)).toLocal8Bit() + '\n';
            text += WritePath("ScanList.def").toLocal8Bit() + '\n';
            LineList scans;
            text += QByteArray::number(scans.loadFromFile(ReadPath("ScanList.def")).ok) + '\n';
            scans.append("20m=140000002114350000");
            text += QByteArray::number(scans.saveToFile(WritePath("ScanList.def")).ok) + '\n';
            // Writing beside the program fails for this user: the rule is needed.
            text += QByteArray::number(LineList().saveToFile(binDir + "probe").ok) + '\n';
            return text;
        },
        &exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_GE(lines.size(), 9) << lines.join('|').constData();
    const QString user = config("qtx57_controller/");
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[1].toStdString(), QString(user + "MemList.def").toStdString());
    EXPECT_EQ(lines[2].toStdString(), QString(bin("ScanList.def")).toStdString());
    EXPECT_EQ(lines[3].toStdString(), QString(root.filePath("share/qtx57-controller/MScanList.def")).toStdString());
    EXPECT_EQ(lines[4].toStdString(), QString(user + "MGroupList.def").toStdString()); // nowhere: where it will be written
    EXPECT_EQ(lines[5].toStdString(), QString(user + "ScanList.def").toStdString());
    EXPECT_EQ(lines[6], "1");
    EXPECT_EQ(lines[7], "1");
    EXPECT_EQ(lines[8], "0");

    EXPECT_EQ(ReadAll(user + "ScanList.def"), "40m=070000002107200000\r\n20m=140000002114350000\r\n");
    EXPECT_EQ(ReadAll(bin("ScanList.def")), "40m=070000002107200000\r\n");
    EXPECT_EQ(QDir(bin("")).entryList(QDir::Files | QDir::Hidden), (QStringList{"MemList.def", "ScanList.def"}));
}

// A writable program folder is read and written as it stands; the cached
// answer is looked at again when asked.
TEST(ProgramFolder, WritableFolderHoldsEveryFileAndTheAnswerCanBeRefreshed)
{
    QTemporaryDir program, user;
    SetUserFolder(user.path());
    SetProgramFolder(program.path());
    Write(user.filePath("MemList.def"), "user=1000000021\r\n");
    EXPECT_TRUE(ProgramFolderWritable());
    EXPECT_EQ(ReadPath("MemList.def"), program.filePath("MemList.def"));
    EXPECT_EQ(WritePath("MemList.def"), program.filePath("MemList.def"));
    EXPECT_EQ(WriteFolder(), program.path() + "/");

    if (::getuid() != 0) { // only without root does a mode change make it read-only
        ::chmod(program.path().toLocal8Bit().constData(), 0555);
        EXPECT_TRUE(ProgramFolderWritable()); // the cached answer
        RefreshProgramFolder();
        EXPECT_FALSE(ProgramFolderWritable());
        EXPECT_EQ(ReadPath("MemList.def"), user.filePath("MemList.def"));
        ::chmod(program.path().toLocal8Bit().constData(), 0755);
    }
    SetProgramFolder({});
    SetUserFolder({});
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}

// An installed layout (bin/ beside share/qtx57-controller/) writes only for
// the user even where the process may write bin/, as root may write /usr/bin.
TEST(ProgramFolder, InstalledProgramNeverWritesBesideItself)
{
    QTemporaryDir prefix, user;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/qtx57-controller"));
    Write(prefix.filePath("share/qtx57-controller/ScanList.def"), "40m=070000002107200000\r\n");
    SetUserFolder(user.path());
    SetProgramFolder(prefix.filePath("bin"));
    EXPECT_FALSE(ProgramFolderWritable());
    EXPECT_EQ(DefaultsFolder(), prefix.filePath("share/qtx57-controller/"));
    EXPECT_EQ(ReadPath("ScanList.def"), prefix.filePath("share/qtx57-controller/ScanList.def"));
    EXPECT_EQ(WritePath("ScanList.def"), user.filePath("ScanList.def"));
    SetProgramFolder({});
    SetUserFolder({});
}

} // namespace
