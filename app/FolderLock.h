// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kernel lock (flock) on a lock file: the kernel lets it go when its
// process ends however it ends, so nothing a file holds, and no file a crash
// left behind, keeps a later start out. Where the lock path is a folder, or a
// file this user may not write, it is locked as it is. The holder writes its process id and host into a
// lock file for people to read; nobody reads it back.
//
// A lock file is removed when the lock is let go, while it is still held; a
// start that locked the file just removed sees that the path names another
// file now and tries again.
#include <QString>

class TFolderLock {
public:
    enum class TResult {
        Taken,       // this process holds the lock
        Held,        // another process holds it
        Unavailable, // no lock can be made here (Reason() says why)
    };

    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock &) = delete;
    TFolderLock &operator=(const TFolderLock &) = delete;

    TResult Take(const QString &path);
    // The system's reason for the last Unavailable.
    QString Reason() const { return m_reason; }

private:
    int Open();
    bool StillAtPath(int fd) const;
    void Describe(int fd) const;

    QByteArray m_path;
    int m_fd = -1;
    bool m_isFile = false;
    QString m_reason;
};
