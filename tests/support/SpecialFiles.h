// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What can stand where a program expects a small text file: a FIFO without a
// writer, a link to an endless device, a socket, a sparse file far larger than
// any real one. Each maker puts its kind at path and says whether it could.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qtxtest {

struct SpecialFile {
    const char *name;
    bool (*make)(const QString &path);
};

inline bool MakeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

inline bool MakeLinkToDevZero(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

// A bound socket file; the socket itself is closed again, the file stays.
inline bool MakeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

inline constexpr qint64 kSparseFileSize = qint64(8) << 30;

// kSparseFileSize bytes of zeros that take no room on the disk.
inline bool MakeSparseFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(kSparseFileSize);
}

inline constexpr SpecialFile kSpecialFiles[] = {
    {"Fifo", MakeFifo},
    {"LinkToDevZero", MakeLinkToDevZero},
    {"Socket", MakeSocket},
    {"SparseEightGigabytes", MakeSparseFile},
};

// Caps the address space of the calling (child) process at bytes, as a user's
// ulimit -v does: an allocation beyond it fails. A sanitizer reserves far more
// than any cap for its shadow memory, so under one nothing is capped.
inline bool LimitAddressSpace(rlim_t bytes)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    (void)bytes;
    return true;
#else
    const rlimit space = {bytes, bytes};
    return ::setrlimit(RLIMIT_AS, &space) == 0;
#endif
}

} // namespace qtxtest
