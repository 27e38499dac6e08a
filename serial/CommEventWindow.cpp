// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CommEventWindow.h"

#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace comm {

CommEventWindow::CommEventWindow()
{
    eventFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (eventFd_ < 0)
        throw std::runtime_error("eventfd failed");
    notifier_ = new QSocketNotifier(eventFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CommEventWindow::Dispatch);
}

CommEventWindow::~CommEventWindow()
{
    delete notifier_;
    ::close(eventFd_);
}

void CommEventWindow::Post(std::function<void()> call)
{
    {
        std::lock_guard lock(lock_);
        calls_.push_back(std::move(call));
    }
    const uint64_t one = 1;
    while (::write(eventFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void CommEventWindow::Dispatch()
{
    uint64_t count = 0;
    while (::read(eventFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    // One call at a time: a call may process events and so come back here.
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(lock_);
            if (calls_.empty())
                return;
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        call();
    }
}

} // namespace comm
