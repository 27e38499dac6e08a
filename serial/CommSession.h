// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// State of one opening of the serial component, shared through shared_ptr by
// the component (main thread) and its two worker threads.
#include "serial/CommClock.h"
#include "serial/CommEventWindow.h"
#include "serial/SerialDevice.h"
#include "serial/TransmitQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace comm {

struct CommSession {
    CommSession(std::shared_ptr<SerialDevice> dev, std::shared_ptr<CommClock> clk)
        : device(std::move(dev)), clock(std::move(clk))
    {
    }

    const std::shared_ptr<SerialDevice> device;
    const std::shared_ptr<CommClock> clock;

    // Held around each port write and each output purge, never together with
    // the queue's lock.
    std::mutex WriteLock;
    TransmitQueue queue;

    std::atomic<bool> Purging{false};
    std::atomic<bool> terminateTrans{false};
    std::atomic<bool> terminateReceive{false};
    std::atomic<bool> lost{false};
    std::atomic<int32_t> TurnDelay{0};
    std::atomic<int32_t> FlowCtrl{0};
    std::atomic<int32_t> TimeOutTrans{0};
    // Chunks taken for sending and not written whole (a time-out, a failed
    // write, a purge).
    std::atomic<uint64_t> dropped{0};

    // The transmit thread's waits around a half-duplex burst: they end at
    // once when a purge or the end of the thread is asked for, so the main
    // thread's purge never waits for them.
    void Pause(int32_t ms)
    {
        clock->PauseMs(ms, pauseLock_, pauseCv_, [this] { return Purging.load() || terminateTrans.load(); });
    }
    void WakePauses()
    {
        { std::lock_guard lock(pauseLock_); }
        pauseCv_.notify_all();
    }

    // Where events go to the main thread: the component's event window,
    // which outlives the threads (the component ends them before it goes).
    CommEventWindow *window = nullptr;

    // Hands an event to the main thread and waits until it has been handled
    // or the hand-overs were cancelled (by Close). The wait first spins for
    // a few tens of microseconds, the time the main thread usually takes, so
    // that Handled finds no sleeper to wake on its way back to its loop.
    void HandOver(const std::shared_ptr<CommSession> &self, CommEvent event, int32_t value);
    // Posts without waiting.
    void Notify(const std::shared_ptr<CommSession> &self, CommEvent event, int32_t value);
    // Posts DeviceLost once per opening.
    void ReportLost(const std::shared_ptr<CommSession> &self);
    // Posts the line errors (overrun, parity, frame) found, if any.
    void ReportErrors(const std::shared_ptr<CommSession> &self, bool wait);
    // Main thread: the event of this ticket has been handled.
    void Handled(uint64_t ticket);
    void CancelHandOvers();

private:
    std::mutex pauseLock_;
    std::condition_variable pauseCv_;
    std::mutex handLock_;
    std::condition_variable handCv_;
    uint64_t handSent_ = 0;
    // Written under handLock_; read without it while a hand-over spins.
    std::atomic<uint64_t> handDone_{0};
    std::atomic<bool> handCancelled_{false};
};

} // namespace comm
