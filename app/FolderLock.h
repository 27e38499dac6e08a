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
//
// What cannot be locked where the lock file goes (a symbolic link, which is
// never followed, a FIFO, a socket, a device) is replaced by a lock file,
// under a lock on the folder so that two starts never both replace; where it
// cannot be replaced the lock is Blocked, and no copy may run.
#include <QString>

class TFolderLock {
public:
    enum class TResult {
        Taken,       // this process holds the lock
        Held,        // another process holds it
        Unavailable, // no lock can be made here (Reason() says why)
        Blocked,     // something that cannot be locked stands at the path and cannot be replaced (Reason())
    };

    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock &) = delete;
    TFolderLock &operator=(const TFolderLock &) = delete;

    TResult Take(const QString &path);
    // The system's reason for the last Unavailable; for Blocked, what stands
    // there, why it stays, and what to do.
    QString Reason() const { return m_reason; }

private:
    int Open();
    bool Replace();
    bool StillAtPath(int fd) const;
    void Describe(int fd) const;

    QByteArray m_path;
    int m_fd = -1;
    bool m_isFile = false;
    QString m_reason;
};
