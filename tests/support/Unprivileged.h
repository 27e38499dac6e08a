// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a piece of a test as a user without privileges: in a forked child that
// gives up root for "nobody" (65534) when the tests run as root, as file modes
// do not hold for root. The child's result travels back as text.
#include "tests/support/InChild.h"
#include <grp.h>

namespace qtxtest {

inline constexpr uid_t kNobody = 65534;

// What body returned in the child; exitCode 0 when it ran, 2 when root could
// not be given up, -1 when the child did not end normally.
inline QByteArray RunUnprivileged(const std::function<QByteArray()> &body, int *exitCode)
{
    const auto giveUpRoot = [] {
        return ::getuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
    };
    return RunInChild(giveUpRoot, body, exitCode);
}

} // namespace qtxtest
