// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CommClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace comm {

// Provides the waits of the serial threads. The base PauseMs tests stop() once and then sleeps the
// full time through SleepMs, while the steady clock waits on the condition variable and can end
// early.
void CommClock::PauseMs(int32_t ms, std::mutex &, std::condition_variable &,
                        const std::function<bool()> &stop)
{
    if (!stop())
        SleepMs(ms);
}

namespace {

class SteadyClock final : public CommClock {
public:
    int64_t NowMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void SleepMs(int32_t ms) override
    {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void PauseMs(int32_t ms, std::mutex &lock, std::condition_variable &cv,
                 const std::function<bool()> &stop) override
    {
        std::unique_lock held(lock);
        // stop() runs with the lock held, before the wait and after each wake-up, so a spurious
        // wake-up does not shorten the pause. A negative time counts as 0.
        cv.wait_for(held, std::chrono::milliseconds(std::max(0, ms)), stop);
    }
};

} // namespace

std::shared_ptr<CommClock> SystemClock()
{
    static const std::shared_ptr<CommClock> clock = std::make_shared<SteadyClock>();
    return clock;
}

} // namespace comm
