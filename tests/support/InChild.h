// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a piece of a test in a forked child, for what must not touch the test
// process itself (a file size limit, a user given up). The child's result
// travels back as text.
#include <QByteArray>
#include <cerrno>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qtxtest {

// What body returned in the child. *exitCode is 0 when it ran, the child's
// status when prepare returned false (prepare's own number), -1 when the child
// did not end normally.
inline QByteArray RunInChild(const std::function<bool()> &prepare, const std::function<QByteArray()> &body,
                             int *exitCode, int prepareFailed = 2)
{
    *exitCode = -1;
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {};
    }
    if (child == 0) {
        ::close(out[0]);
        if (!prepare())
            ::_exit(prepareFailed);
        const QByteArray text = body();
        (void)!::write(out[1], text.constData(), size_t(text.size()));
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray got;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (n > 0)
            got.append(buf, n);
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        *exitCode = WEXITSTATUS(status);
    return got;
}

} // namespace qtxtest
