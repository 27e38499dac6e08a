// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FolderLock.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TFolderLock::~TFolderLock()
{
    if (m_fd < 0)
        return;
    if (m_isFile)
        ::unlink(m_path.constData());
    ::close(m_fd);
}

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What open() and fstat() say of a path that no lock can be taken on as it
// stands: a link (O_NOFOLLOW), a socket, or an opened FIFO or device.
bool Unlockable(int openError)
{
    return openError == ELOOP || openError == ENXIO || openError == EOPNOTSUPP;
}

bool LockableKind(int fd)
{
    struct stat opened = {};
    return ::fstat(fd, &opened) == 0 && (S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode));
}

} // namespace

TFolderLock::TResult TFolderLock::Take(const QString &path)
{
    m_path = QFile::encodeName(path);
    for (;;) {
        const int fd = Open();
        if (fd < 0) {
            const int error = errno;
            if (Unlockable(error)) {
                if (!Replace())
                    return TResult::Blocked;
                continue;
            }
            m_reason = SystemReason(error);
            return TResult::Unavailable;
        }
        if (!LockableKind(fd)) {
            ::close(fd);
            if (!Replace())
                return TResult::Blocked;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return TResult::Held;
            m_reason = SystemReason(error);
            return TResult::Unavailable;
        }
        if (StillAtPath(fd)) {
            m_fd = fd;
            Describe(fd);
            return TResult::Taken;
        }
        ::close(fd); // the holder removed it as we locked it
    }
}

// Puts a new lock file in place of what stands at the path when that is no
// file or folder, renamed over it so that nothing is followed. The folder's
// own lock makes one start at a time look and replace: a start that comes
// second finds the lock file the first one made.
bool TFolderLock::Replace()
{
    const int slash = m_path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? m_path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = folderFd < 0 ? errno : 0;
    if (folderFd >= 0 && ::flock(folderFd, LOCK_EX) != 0)
        error = errno;
    struct stat named = {};
    if (error == 0 && ::lstat(m_path.constData(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) {
        const QByteArray temporary = m_path + ".new" + QByteArray::number(qint64(::getpid()));
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            error = errno;
        } else {
            ::close(fd);
            if (::rename(temporary.constData(), m_path.constData()) != 0) {
                error = errno;
                ::unlink(temporary.constData());
            }
        }
    }
    if (folderFd >= 0)
        ::close(folderFd); // lets the folder's lock go
    if (error == 0)
        return true;
    m_reason = QCoreApplication::translate("TFolderLock",
                                           "ロックファイルの場所にロックできないもの（リンク、FIFO など）があり、"
                                           "置き換えられません（%1）。これを取り除いてから起動してください")
                   .arg(SystemReason(error));
    return false;
}

// The lock file, made when missing; a folder in its place, or a file this
// user may not write, is opened for reading, which is enough for the lock.
int TFolderLock::Open()
{
    int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    m_isFile = fd >= 0;
    const int error = errno;
    if (fd < 0 && (error == EISDIR || error == EACCES)) {
        fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            errno = error; // why it could not be made, not that it is missing
    }
    return fd;
}

bool TFolderLock::StillAtPath(int fd) const
{
    struct stat opened = {}, named = {};
    return ::fstat(fd, &opened) == 0 && ::lstat(m_path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

void TFolderLock::Describe(int fd) const
{
    if (!m_isFile)
        return;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n' + host + '\n';
    if (::ftruncate(fd, 0) == 0)
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.constData(), size_t(text.size()), 0);
}
