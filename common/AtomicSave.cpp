// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/AtomicSave.h"

#include <QCoreApplication>
#include <QDir>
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

// Why the file there may not be replaced, or an empty text: a file that its
// owner made read-only (no write bit at all, so root keeps it too) or that
// this user may not write stays as it is.
QString RefusalToReplace(const QByteArray &target, const struct stat &old)
{
    if ((old.st_mode & 0222) == 0 || ::access(target.constData(), W_OK) != 0)
        return QCoreApplication::translate("AtomicSave", "読み取り専用のファイルです。書き換えずに残しました");
    return {};
}

// Content, owner and mode (the old file's, when there is one) and the data on
// the disk; false with errno set. A new file that cannot take the old one's
// owner is not put in its place.
bool FillTemporary(int fd, const struct stat *old, QByteArrayView data)
{
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0)
        return false;
    if (old && ::fchmod(fd, old->st_mode & 07777) != 0)
        return false;
    if (!WriteAll(fd, data))
        return false;
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; // a file system that cannot sync
}

} // namespace

FileResult SaveFileAtomically(const QString &path, QByteArrayView data)
{
    const QByteArray target = QFile::encodeName(SavedPath(path));
    struct stat old = {};
    const bool replaces = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (replaces) {
        if (const QString refusal = RefusalToReplace(target, old); !refusal.isEmpty())
            return FileResult::failure(path, refusal);
    }
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return FileResult::failure(path, SystemReason(errno));

    bool written = FillTemporary(fd, replaces ? &old : nullptr, data);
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
    if (!written && error == EPERM && replaces && old.st_uid != ::geteuid())
        return FileResult::failure(path, QCoreApplication::translate("AtomicSave",
            "別のユーザーのファイルです。持ち主を変えずには書き換えられないので残しました"));
    return FileResult::failure(path, SystemReason(error));
}

int RemoveLeftTemporaries(const QString &path)
{
    const QFileInfo saved(SavedPath(path));
    const QString prefix = saved.fileName() + QStringLiteral(".tmp");
    QDir folder = saved.absoluteDir();
    int removed = 0;
    // Compared by hand: a name filter would compile a regular expression.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        if (!name.startsWith(prefix))
            continue;
        const QStringView number = QStringView(name).sliced(prefix.size());
        bool hex = false;
        (void)number.toUInt(&hex, 16);
        if (hex && number.size() <= 8 && folder.remove(name))
            ++removed;
    }
    return removed;
}
