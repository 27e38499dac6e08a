// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test process that has few descriptors left for a server's clients.
#include "common/DescriptorReserve.h"

#include <QDir>
#include <QString>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace qtxtest {

// For its life, no more than `room` descriptors are left to this process's
// clients: every number below the highest in use is taken (placeholders in
// the gaps), and the limit is just above it and the program's reserve.
class TFewDescriptors {
public:
    explicit TFewDescriptors(int room)
    {
        int top = 0;
        for (const QString &name : QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
            top = std::max(top, name.toInt() + 1);
        for (int fd; (fd = ::dup(0)) >= 0;) {
            if (fd >= top) {
                ::close(fd);
                break;
            }
            placeholders_.push_back(fd);
        }
        rlimit low{};
        set_ = ::getrlimit(RLIMIT_NOFILE, &before_) == 0;
        low = before_;
        limit_ = top + room;
        while (descriptors::Ceiling(limit_) < top + room)
            ++limit_;
        low.rlim_cur = rlim_t(limit_);
        set_ = set_ && ::setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~TFewDescriptors()
    {
        ::setrlimit(RLIMIT_NOFILE, &before_);
        for (int fd : placeholders_)
            ::close(fd);
    }
    bool Set() const { return set_; }
    int Limit() const { return limit_; }
    // How many descriptors the process could still open.
    static int Free()
    {
        std::vector<int> taken;
        for (int fd; (fd = ::dup(0)) >= 0;)
            taken.push_back(fd);
        for (int fd : taken)
            ::close(fd);
        return int(taken.size());
    }

private:
    int limit_ = 0;
    rlimit before_{};
    std::vector<int> placeholders_;
    bool set_ = false;
};

} // namespace qtxtest
