#pragma once
// Runs a piece of a test as a user without privileges: in a forked child that
// gives up root for "nobody" (65534) when the tests run as root, as file modes
// do not hold for root. The child's result travels back as text.
#include <QByteArray>
#include <cerrno>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qtxtest {

inline constexpr uid_t kNobody = 65534;

// What body returned in the child; exitCode 0 when it ran, 2 when root could
// not be given up, -1 when the child did not end normally.
inline QByteArray RunUnprivileged(const std::function<QByteArray()> &body, int *exitCode)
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
        if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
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
