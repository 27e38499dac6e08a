// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time source and sleeper of the serial component, injectable so tests can
// record the waits instead of spending them. Called from several threads.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace comm {

class CommClock {
public:
    virtual ~CommClock() = default;
    // Milliseconds on a monotonic clock.
    virtual int64_t NowMs() = 0;
    virtual void SleepMs(int32_t ms) = 0;
    // A sleep that ends early once stop() holds; whoever makes stop() true
    // notifies cv under lock. The default sleeps unless stop() holds already.
    virtual void PauseMs(int32_t ms, std::mutex &lock, std::condition_variable &cv,
                         const std::function<bool()> &stop);
};

// The steady clock and a real sleep.
std::shared_ptr<CommClock> SystemClock();

} // namespace comm
