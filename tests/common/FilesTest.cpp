// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/AtomicSave.h"
#include "common/ProgramFolder.h"
#include "tests/support/InChild.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A file written with a given owner and mode, and what a save leaves of it.
struct SavedFile {
    QByteArray content;
    uid_t owner = 0;
    mode_t mode = 0;
};

SavedFile Look(const QString &file)
{
    SavedFile seen;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        seen.content = f.readAll();
    struct stat st = {};
    if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
        seen.owner = st.st_uid;
        seen.mode = st.st_mode & 07777;
    }
    return seen;
}

void Place(const QString &file, uid_t owner, mode_t mode)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), owner, owner), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
}

TEST_F(Files, ReadOnlyFileIsKeptAndTheSaveSaysSo)
{
    const QString file = path("MemList.def");
    Place(file, ::geteuid(), 0444); // read-only for everyone, root included
    const FileResult result = SaveFileAtomically(file, "new");
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.startsWith(file + ": ")) << result.message.toStdString();
    const SavedFile after = Look(file);
    EXPECT_EQ(after.content, "old");
    EXPECT_EQ(after.mode, 0444u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"MemList.def"});
}

TEST_F(Files, SavedFileKeepsItsOwnerAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const QString file = path("ScanList.def");
    Place(file, qtxtest::kNobody, 0640);
    ASSERT_TRUE(SaveFileAtomically(file, "new"));
    const SavedFile after = Look(file);
    EXPECT_EQ(after.content, "new");
    EXPECT_EQ(after.owner, qtxtest::kNobody);
    EXPECT_EQ(after.mode, 0640u);
}

// As an unprivileged user in a folder anyone may write: another user's file
// that this user may not write, and one that it may write but whose owner a
// replacement could not take, both stay as they were.
TEST_F(Files, AnotherUsersFileIsNotTakenOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of another user need root to set up";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString guarded = path("MScanList.def");
    const QString open = path("MScanGroupList.def");
    Place(guarded, 0, 0644);
    Place(open, 0, 0666);
    int exitCode = -1;
    const QByteArray got = qtxtest::RunUnprivileged([&] {
        QByteArray out;
        for (const QString &file : {guarded, open})
            out += (SaveFileAtomically(file, "new") ? "saved" : "kept") + QByteArray(";");
        return out;
    }, &exitCode);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(got, "kept;kept;");
    for (const QString &file : {guarded, open}) {
        const SavedFile after = Look(file);
        EXPECT_EQ(after.content, "old") << file.toStdString();
        EXPECT_EQ(after.owner, 0u) << file.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// How a save runs out of room: a file size limit on the process (EFBIG), or a
// small file system filled up (ENOSPC; where this machine lets a test mount one).
enum class Room { SizeLimit, FullDisk };

struct FailingSave {
    const char *name;
    Room room;
    qsizetype size; // of the new content: one that fits the write buffer, or more
};

void PrintTo(const FailingSave &save, std::ostream *out)
{
    *out << save.name;
}

class SaveWithoutRoom : public ::testing::TestWithParam<FailingSave> {
protected:
    static constexpr int kNoMount = 3;
    static inline const QByteArray kOld = QByteArray(80, 'o');

    // In the child: the folder gets its old file and runs out of room.
    bool PrepareRoom() const
    {
        if (GetParam().room == Room::FullDisk) {
            const QByteArray folder = QFile::encodeName(dir.path());
            if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return false;
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") != 0)
                return false;
        }
        if (!WriteOld())
            return false;
        if (GetParam().room == Room::SizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16, 16};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        return FillUp();
    }
    bool WriteOld() const
    {
        QFile file(dir.filePath("QTX57_controller.ini"));
        return file.open(QIODevice::WriteOnly) && file.write(kOld) == kOld.size() && file.flush();
    }
    bool FillUp() const
    {
        QFile filler(dir.filePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
        return true;
    }

    // In the child: the save's message, the old file and the folder after it.
    QByteArray SaveAndLook() const
    {
        const FileResult result =
            SaveFileAtomically(dir.filePath("QTX57_controller.ini"), QByteArray(GetParam().size, 'n'));
        QFile old(dir.filePath("QTX57_controller.ini"));
        const QByteArray content = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray("(unreadable)");
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        return (result ? QString("(saved)") : result.message).toUtf8() + '\n' + content + '\n'
               + entries.join(' ').toUtf8();
    }

    QTemporaryDir dir;
};

TEST_P(SaveWithoutRoom, KeepsTheOldFileAndGivesTheSystemsReason)
{
    int exitCode = -1;
    const QByteArray got = qtxtest::RunInChild([this] { return PrepareRoom(); }, [this] { return SaveAndLook(); },
                                               &exitCode, kNoMount);
    if (exitCode == kNoMount && GetParam().room == Room::FullDisk)
        GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_EQ(exitCode, 0);
    const QList<QByteArray> parts = got.split('\n');
    ASSERT_EQ(parts.size(), 3) << got.constData();

    const QString path = dir.filePath("QTX57_controller.ini");
    const char *reason = std::strerror(GetParam().room == Room::SizeLimit ? EFBIG : ENOSPC);
    EXPECT_EQ(QString::fromUtf8(parts[0]).toStdString(), (path + ": " + QString::fromLocal8Bit(reason)).toStdString());
    EXPECT_EQ(parts[1].toStdString(), kOld.toStdString());
    // No temporary file is left beside it.
    EXPECT_EQ(parts[2].toStdString(),
              GetParam().room == Room::SizeLimit ? "QTX57_controller.ini" : "QTX57_controller.ini filler");
}

INSTANTIATE_TEST_SUITE_P(Files, SaveWithoutRoom,
    ::testing::Values(FailingSave{"SmallWriteOverALimit", Room::SizeLimit, 100},
                      FailingSave{"LargeWriteOverALimit", Room::SizeLimit, 100000},
                      FailingSave{"SmallWriteOnAFullDisk", Room::FullDisk, 100},
                      FailingSave{"LargeWriteOnAFullDisk", Room::FullDisk, 100000}),
    [](const auto &info) { return std::string(info.param.name); });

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

// Each kind is refused with the path and a reason, unread: the open does not
// wait for a FIFO's writer, a device is not read to its end, a huge file is
// not read at all (the child's address space would not hold it).
TEST_F(Files, RefusesWhatIsNoRegularFileOrLargerThanTheBound)
{
    for (const qtxtest::SpecialFile &kind : qtxtest::kSpecialFiles) {
        SCOPED_TRACE(kind.name);
        const QString file = path(kind.name);
        ASSERT_TRUE(kind.make(file));
        int exitCode = 0;
        const QByteArray got = qtxtest::RunInChild(
            [] { return qtxtest::LimitAddressSpace(rlim_t(2) << 30); },
            [&] {
                QByteArray data = "stale";
                bool exists = false;
                const FileResult result = ReadWholeFile(file, data, &exists);
                return QByteArray(result ? "read" : "refused") + (exists ? " exists " : " missing ")
                    + QByteArray::number(data.size()) + ' ' + result.message.toUtf8();
            },
            &exitCode);
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(got.startsWith("refused exists 0 " + QFile::encodeName(file) + ": ")) << got.constData();
        EXPECT_GT(got.size(), QFile::encodeName(file).size() + 20) << "no reason given";
    }
}

// The bound holds to the byte, also for a file that claims no size (as those
// in /proc do) and is read to its end.
TEST_F(Files, ReadsUpToTheBoundAndNoFurther)
{
    const QString file = path("MemList.def");
    ASSERT_TRUE(SaveFileAtomically(file, QByteArray(100, 'x')));
    QByteArray data;
    EXPECT_TRUE(ReadWholeFile(file, data, nullptr, 100));
    EXPECT_EQ(data, QByteArray(100, 'x'));
    const FileResult over = ReadWholeFile(file, data, nullptr, 99);
    EXPECT_FALSE(over);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(over.message.contains(QStringLiteral("100"))) << over.message.toStdString();

    ASSERT_TRUE(ReadWholeFile(QStringLiteral("/proc/self/status"), data));
    EXPECT_TRUE(data.startsWith("Name:")) << data.left(40).constData();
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
