// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The component's hidden event window: a QObject in the GUI thread that
// hands the events posted by the worker threads to the component, in the
// order posted. The events travel as plain records through a locked queue
// and an eventfd watched by a socket notifier, so all data crossing threads
// goes through the queue's lock, and a hand-over costs no allocation of its
// own. Events still queued when the window is destroyed are dropped.
#include <QObject>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class QSocketNotifier;
class TCustomCommX;

namespace comm {

struct CommSession;
enum class CommEvent { Receive, Break, Error, DeviceLost };

// One event of one opening; ticket 0 means nobody waits for it.
struct CommEventRecord {
    std::shared_ptr<CommSession> from;
    CommEvent event = CommEvent::Receive;
    int32_t value = 0;
    uint64_t ticket = 0;
};

class CommEventWindow : public QObject {
public:
    explicit CommEventWindow(TCustomCommX *owner);
    ~CommEventWindow() override;

    // Any thread.
    void Post(CommEventRecord record);

private:
    void Dispatch();

    TCustomCommX *owner_;
    int eventFd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    std::mutex lock_;
    std::deque<CommEventRecord> records_;
};

} // namespace comm
