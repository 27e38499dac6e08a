// SPDX-License-Identifier: GPL-3.0-or-later
// The writing thread: the newest job for a file replaces one still waiting,
// jobs for one file never run side by side, Flush returns once all have run;
// and what saves killed halfway leave is found by its name and removed.
#include "common/AtomicSave.h"
#include "common/BackgroundSaver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(BackgroundSaver, NewestJobReplacesTheWaitingOneAndFlushWaitsForAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("MemList.def");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    QStringList done;
    std::mutex doneMutex;
    TBackgroundSaver saver([&](const QString &key, const FileResult &result) {
        const std::lock_guard lock(doneMutex);
        done.append(key + (result ? QString() : QStringLiteral(" failed")));
    });
    const auto save = [&](QByteArray content, bool hold) {
        return [&, content, hold] {
            if (running.fetch_add(1) != 0)
                overlapped = true;
            if (hold) {
                started.set_value();
                released.wait();
            }
            const FileResult result = SaveFileAtomically(path, content);
            running.fetch_sub(1);
            return result;
        };
    };
    saver.Schedule(path, save("first", true));
    started.get_future().wait(); // the first one runs and holds
    saver.Schedule(path, save("second", false));
    saver.Schedule(path, save("third", false)); // replaces the second, which never ran
    saver.Schedule(dir.filePath("ScanList.def"), [&] { return SaveFileAtomically(dir.filePath("ScanList.def"), "s"); });
    release.set_value();
    saver.Flush();
    EXPECT_EQ(Read(path), QByteArray("third"));
    EXPECT_EQ(Read(dir.filePath("ScanList.def")), QByteArray("s"));
    EXPECT_EQ(saver.Runs(), 3);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(done.count(path), 2);
    // A failed job is told as such.
    saver.Schedule(dir.filePath("no/such/folder/x"), [&] { return SaveFileAtomically(dir.filePath("no/such/folder/x"), "x"); });
    saver.Flush();
    EXPECT_TRUE(done.last().endsWith(" failed"));
}

TEST(BackgroundSaver, LeftTemporariesOfAFileAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        bool removed;
    };
    const Case cases[] = {
        {"MemList.def.tmp1f3a9c", true},
        {"MemList.def.tmpdeadbeef", true},
        {"MemList.def.tmp", false},          // no number
        {"MemList.def.tmpxyz", false},       // not hex
        {"MemList.def.tmp123456789", false}, // longer than a save makes
        {"MemList.def.bak", false},
        {"ScanList.def.tmp12", false}, // another file's
        {"MemList.def", false},        // the list itself
    };
    for (const Case &c : cases) {
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A=0705000020\r\n");
    }
    EXPECT_EQ(RemoveLeftTemporaries(dir.filePath("MemList.def")), 2);
    for (const Case &c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name;
}

} // namespace
