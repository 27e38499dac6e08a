#include "common/AtomicSave.h"
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Files : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(Files, SavesAndReplacesWholeFiles)
{
    const QString file = path("ScanList.def");
    ASSERT_TRUE(SaveFileAtomically(file, "first version, longer\r\n"));
    ASSERT_TRUE(SaveFileAtomically(file, "second\r\n"));
    QByteArray data;
    bool exists = false;
    ASSERT_TRUE(ReadWholeFile(file, data, &exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(data, "second\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ScanList.def"});

    ASSERT_TRUE(SaveFileAtomically(file, {}));
    ASSERT_TRUE(ReadWholeFile(file, data));
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(Files, FailedSaveNamesThePathAndKeepsTheOldFile)
{
    QFile blocker(path("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("old");
    blocker.close();

    const QString inside = path("not-a-folder/MemList.def");
    const FileResult result = SaveFileAtomically(inside, "data");
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.startsWith(inside + ": ")) << result.message.toStdString();
    EXPECT_GT(result.message.size(), inside.size() + 2);

    QDir(dir.path()).mkdir("folder.def"); // a folder where the file should be
    EXPECT_FALSE(SaveFileAtomically(path("folder.def"), "data"));
    EXPECT_TRUE(QFileInfo(path("folder.def")).isDir());

    QByteArray data;
    ASSERT_TRUE(ReadWholeFile(path("not-a-folder"), data));
    EXPECT_EQ(data, "old");
}

TEST_F(Files, ReadsMissingAndUnreadableFiles)
{
    QByteArray data = "stale";
    bool exists = true;
    ASSERT_TRUE(ReadWholeFile(path("missing"), data, &exists));
    EXPECT_FALSE(exists);
    EXPECT_TRUE(data.isEmpty());

    QDir(dir.path()).mkdir("sub");
    const FileResult result = ReadWholeFile(path("sub"), data, &exists);
    EXPECT_FALSE(result);
    EXPECT_TRUE(exists);
    EXPECT_TRUE(result.message.startsWith(path("sub") + ": "));
}

TEST(ProgramFolder, IsTheExecutablesFolderUnlessOverridden)
{
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
    SetProgramFolder("/tmp/qtx-test");
    EXPECT_EQ(ProgramFolder(), "/tmp/qtx-test/");
    SetProgramFolder("/tmp/qtx-test/");
    EXPECT_EQ(ProgramFolder(), "/tmp/qtx-test/");
    SetProgramFolder({});
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}

} // namespace
