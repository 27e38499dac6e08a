// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CommEventWindow.h"

#include "serial/CommX.h"

#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace comm {

// Carries records from any thread to the owner's HandleEvent in the thread of this object. Post
// queues the record first and then raises the eventfd, whose notifier calls Dispatch to empty the
// queue.
CommEventWindow::CommEventWindow(TCustomCommX *owner) : owner_(owner)
{
    eventFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (eventFd_ < 0)
        throw std::runtime_error("eventfd failed");
    notifier_ = new QSocketNotifier(eventFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CommEventWindow::Dispatch);
}

CommEventWindow::~CommEventWindow()
{
    // The notifier goes first, so it never watches a closed descriptor.
    delete notifier_;
    ::close(eventFd_);
}

void CommEventWindow::Post(CommEventRecord record)
{
    {
        std::lock_guard lock(lock_);
        records_.push_back(std::move(record));
    }
    const uint64_t one = 1;
    while (::write(eventFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void CommEventWindow::Dispatch()
{
    // One read clears the count of all posts so far. It comes before the queue is emptied, so a
    // record posted later raises the descriptor again.
    uint64_t count = 0;
    while (::read(eventFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    // One event at a time: its handler may process events and so come back here.
    for (;;) {
        CommEventRecord record;
        {
            // The lock is released before the handler runs, so the handler may post or re-enter
            // Dispatch.
            std::lock_guard lock(lock_);
            if (records_.empty())
                return;
            record = std::move(records_.front());
            records_.pop_front();
        }
        owner_->HandleEvent(record);
    }
}

} // namespace comm
