// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lock over what can stand at its path: what cannot be locked is
// replaced by a lock file, by one start only when many come at once; where it
// cannot be replaced no start takes the lock, and the reason says what to do.
#include "app/FolderLock.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/Unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kLock = QStringLiteral("qtx57_controller.lock");

using Maker = bool (*)(const QString &);

TEST(FolderLock, WhatCannotBeLockedIsReplacedByALockFile)
{
    const Maker makers[] = {qtxtest::MakeFifo, qtxtest::MakeSocket, qtxtest::MakeLinkToDevZero,
                            [](const QString &path) { return QFile::link(QStringLiteral("/nonexistent"), path); }};
    for (const Maker make : makers) {
        QTemporaryDir dir;
        const QString path = dir.filePath(kLock);
        ASSERT_TRUE(make(path));
        TFolderLock first, second;
        EXPECT_EQ(first.Take(path), TFolderLock::TResult::Taken) << first.Reason().toStdString();
        const QFileInfo info(path);
        EXPECT_TRUE(info.isFile() && !info.isSymLink());
        EXPECT_EQ(second.Take(path), TFolderLock::TResult::Held);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList{kLock}); // no temporary file left
    }
}

// Starts that find a FIFO at the same moment: each replaces it or finds the
// lock file another one made; exactly one holds the lock.
TEST(FolderLock, ManyStartsAtOnceOnAFifoLeaveOneHolder)
{
    constexpr int kStarts = 8;
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(kLock));
    ASSERT_TRUE(qtxtest::MakeFifo(dir.filePath(kLock)));
    int go[2], results[2], hold[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(results), 0);
    ASSERT_EQ(::pipe(hold), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kStarts; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            ::close(hold[1]);
            char byte;
            (void)!::read(go[0], &byte, 1); // all start together when go closes
            TFolderLock lock;
            const char result = lock.Take(QFile::decodeName(path)) == TFolderLock::TResult::Taken ? 'T' : 'h';
            (void)!::write(results[1], &result, 1);
            (void)!::read(hold[0], &byte, 1); // holds the lock until the test has counted
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(hold[0]);
    ::close(results[1]);
    ::close(go[1]);
    QByteArray got;
    char chunk[16];
    for (ssize_t n; got.size() < kStarts && (n = ::read(results[0], chunk, sizeof chunk)) > 0;)
        got.append(chunk, n);
    ::close(hold[1]);
    for (pid_t child : children)
        ::waitpid(child, nullptr, 0);
    ::close(results[0]);
    EXPECT_EQ(got.size(), kStarts);
    EXPECT_EQ(got.count('T'), 1) << got.constData();
}

// A FIFO in a folder this user may not write: it stays, no lock is taken,
// and the reason says to remove it.
TEST(FolderLock, WhatCannotBeReplacedBlocksTheLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kLock);
    ASSERT_TRUE(qtxtest::MakeFifo(path));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    int exitCode = -1;
    const QByteArray got = qtxtest::RunUnprivileged(
        [&] {
            TFolderLock lock;
            const TFolderLock::TResult result = lock.Take(path);
            return QByteArray(result == TFolderLock::TResult::Blocked ? "blocked " : "other ") + lock.Reason().toUtf8();
        },
        &exitCode);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(exitCode, 0);
    EXPECT_TRUE(got.startsWith("blocked ")) << got.constData();
    EXPECT_TRUE(QString::fromUtf8(got).contains(QStringLiteral("取り除いて"))) << got.constData();
    struct stat named = {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &named), 0);
    EXPECT_TRUE(S_ISFIFO(named.st_mode));
}

} // namespace
