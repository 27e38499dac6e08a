// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/DescriptorReserve.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace descriptors {

int Limit()
{
    // A failed query and an unlimited setting both count as 1 << 20, and a larger limit is cut to
    // that, so the result fits an int.
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    return int(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

int Reserve(int limit)
{
    // A limit of 1024 keeps back 128 and puts the ceiling at 896; a limit of 64 gives 8, raised to
    // 16, so the ceiling is 48.
    return std::clamp(limit / 8, 16, 256);
}

int Ceiling(int limit)
{
    return limit - Reserve(limit);
}

bool LeavesReserve(qintptr descriptor)
{
    return descriptor < Ceiling(Limit());
}

qintptr CopyOutOfReserve(qintptr descriptor)
{
    const int lower = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
    if (lower >= 0 && !LeavesReserve(lower)) {
        ::close(lower);
        return -1;
    }
    return lower;
}

qintptr MoveOutOfReserve(qintptr descriptor)
{
    // The copy is made while the old descriptor is still open, so it gets a different number. The
    // old one is closed even when the result is -1.
    const qintptr lower = CopyOutOfReserve(descriptor);
    ::close(int(descriptor));
    return lower;
}

void SayReserveReached(const char *server, bool *said)
{
    if (*said)
        return;
    *said = true;
    std::fprintf(stderr, "qtx57_controller: %s: the clients hold every descriptor the program lets them have "
                         "(%d of %d are kept for the program itself); from now on the client quiet for longest "
                         "gives way to a new one\n",
                 server, Reserve(Limit()), Limit());
}

} // namespace descriptors
