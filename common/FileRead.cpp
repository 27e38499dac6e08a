// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileRead.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    // strerror gives its text in the locale's encoding, hence the local decoding.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Text(const char *source)
{
    return QCoreApplication::translate("FileRead", source);
}

// Why what stat found is not read; empty when it may be.
QString Refusal(const struct stat &found, qint64 limit)
{
    if (S_ISDIR(found.st_mode))
        return QStringLiteral("Is a directory");
    if (!S_ISREG(found.st_mode))
        return Text("通常のファイルではありません (デバイス、FIFO またはソケット)。読み込みませんでした");
    // A file of exactly limit bytes passes. The shift turns bytes into whole MB for the message:
    // 256 << 20 shows as 256.
    if (found.st_size > limit)
        return Text("大きすぎます (%1 バイト、上限 %2 MB)。読み込みませんでした")
            .arg(qint64(found.st_size))
            .arg(limit >> 20);
    return {};
}

// Closes the descriptor on whichever path ReadWholeFile returns. Copying is deleted because two
// guards on one number would close it twice, the second time perhaps after it had been reused.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    ~FdGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FdGuard(const FdGuard &) = delete;
    FdGuard &operator=(const FdGuard &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads fd to its end into data; a reason when a read fails or the file grows
// past limit while it is read.
QString ReadAll(int fd, qint64 expected, qint64 limit, QByteArray &data)
{
    constexpr qint64 kChunk = 64 * 1024;
    // The size from fstat is only a hint for the buffer; the loop goes on until read returns 0,
    // whatever the file's size was.
    data.reserve(qsizetype(qMin(expected, limit) + 1));
    char chunk[kChunk];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            return {};
        if (got < 0) {
            // A signal broke off the read before any bytes came, so it is simply tried again.
            if (errno == EINTR)
                continue;
            return SystemReason(errno);
        }
        // Checked before appending, so data never grows past limit: with a limit of 100, 90 bytes
        // held and 20 just read, 110 is refused.
        if (data.size() + got > limit)
            return Text("読み込み中に上限 %1 MB を超えました。読み込みませんでした").arg(limit >> 20);
        data.append(chunk, got);
    }
}

} // namespace

FileResult ReadWholeFile(const QString &path, QByteArray &data, bool *exists, qint64 limit)
{
    data.clear();
    if (exists)
        *exists = false;
    const QByteArray name = QFile::encodeName(path);
    struct stat found = {};
    if (::stat(name.constData(), &found) != 0) {
        // Only ENOENT counts as a missing file. Other errors, such as a directory without search
        // permission, are failures, and *exists stays false for them too.
        if (errno == ENOENT)
            return FileResult::success();
        return FileResult::failure(path, SystemReason(errno));
    }
    if (exists)
        *exists = true;
    if (const QString refused = Refusal(found, limit); !refused.isEmpty())
        return FileResult::failure(path, refused);

    // O_NONBLOCK: should a FIFO take the file's place after the stat, the open
    // does not wait for a writer.
    const FdGuard fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return FileResult::failure(path, SystemReason(errno));
    // The path may name another file by now, so the checks are repeated on the open descriptor,
    // which is what gets read. This also refreshes the size handed to ReadAll.
    if (::fstat(fd.get(), &found) != 0)
        return FileResult::failure(path, SystemReason(errno));
    if (const QString refused = Refusal(found, limit); !refused.isEmpty())
        return FileResult::failure(path, refused);

    QString reason;
    // Growing the buffer can throw; caught here, a lack of memory becomes an ordinary failure with
    // a reason.
    try {
        reason = ReadAll(fd.get(), qint64(found.st_size), limit, data);
    } catch (const std::bad_alloc &) {
        reason = Text("メモリーが足りません。読み込みませんでした");
    }
    if (reason.isEmpty())
        return FileResult::success();
    // Drops the part read before the failure, so no caller sees half a file.
    data = QByteArray();
    return FileResult::failure(path, reason);
}
