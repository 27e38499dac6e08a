// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The component's hidden event window: a QObject in the GUI thread that runs
// calls posted by the worker threads, in the order posted. The calls travel
// through a locked queue and an eventfd watched by a socket notifier, so all
// data crossing threads goes through the queue's lock. Calls still queued
// when the window is destroyed are dropped.
#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

class QSocketNotifier;

namespace comm {

class CommEventWindow : public QObject {
public:
    CommEventWindow();
    ~CommEventWindow() override;

    // Any thread.
    void Post(std::function<void()> call);

private:
    void Dispatch();

    int eventFd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    std::mutex lock_;
    std::deque<std::function<void()>> calls_;
};

} // namespace comm
