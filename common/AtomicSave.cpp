#include "common/AtomicSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a save replaces: the target of a link, so the link stays.
QString SavedPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? path : target;
}

// A new file beside the saved one, open for writing; -1 with errno set.
int CreateTemporary(const QByteArray &target, QByteArray &temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all of data; false with errno set on the first write that fails.
bool WriteAll(int fd, QByteArrayView data)
{
    const char *next = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// Content, mode (the old file's, when there is one) and the data on the disk;
// false with errno set.
bool FillTemporary(int fd, const QByteArray &target, QByteArrayView data)
{
    struct stat old = {};
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    if (!WriteAll(fd, data))
        return false;
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; // a file system that cannot sync
}

} // namespace

FileResult SaveFileAtomically(const QString &path, QByteArrayView data)
{
    const QByteArray target = QFile::encodeName(SavedPath(path));
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return FileResult::failure(path, SystemReason(errno));

    bool written = FillTemporary(fd, target, data);
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.constData(), target.constData()) == 0)
        return FileResult::success();
    if (written)
        error = errno;
    ::unlink(temporary.constData());
    return FileResult::failure(path, SystemReason(error));
}
