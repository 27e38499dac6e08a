// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time source and sleeper of the serial component, injectable so tests can
// record the waits instead of spending them. Called from several threads.
#include <cstdint>
#include <memory>

namespace comm {

class CommClock {
public:
    virtual ~CommClock() = default;
    // Milliseconds on a monotonic clock.
    virtual int64_t NowMs() = 0;
    virtual void SleepMs(int32_t ms) = 0;
};

// The steady clock and a real sleep.
std::shared_ptr<CommClock> SystemClock();

} // namespace comm
