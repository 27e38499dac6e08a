// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CommClock.h"

#include <chrono>
#include <thread>

namespace comm {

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
};

} // namespace

std::shared_ptr<CommClock> SystemClock()
{
    static const std::shared_ptr<CommClock> clock = std::make_shared<SteadyClock>();
    return clock;
}

} // namespace comm
