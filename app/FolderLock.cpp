// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FolderLock.h"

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

TFolderLock::TResult TFolderLock::Take(const QString &path)
{
    m_path = QFile::encodeName(path);
    for (;;) {
        const int fd = Open();
        if (fd < 0) {
            m_reason = QString::fromLocal8Bit(std::strerror(errno));
            return TResult::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return TResult::Held;
            m_reason = QString::fromLocal8Bit(std::strerror(error));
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

// The lock file, made when missing; a folder in its place, or a file this
// user may not write, is opened for reading, which is enough for the lock.
int TFolderLock::Open()
{
    int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    m_isFile = fd >= 0;
    const int error = errno;
    if (fd < 0 && (error == EISDIR || error == EACCES)) {
        fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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
