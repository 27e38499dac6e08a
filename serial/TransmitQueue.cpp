// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/TransmitQueue.h"

#include <algorithm>
#include <new>

namespace comm {

// Passes chunks from the queueing thread to the transmit thread under one mutex. Push queues and
// counts a chunk, WaitForWork and Take hand it over, and Finished alone lowers the counters, so
// they still cover a chunk that has left the deque but is being written.
bool TransmitQueue::HasRoomFor(int64_t chunks) const
{
    std::lock_guard lock(lock_);
    // With 30 outstanding, 2 more fit and 3 do not.
    return chunks >= 0 && int64_t(pendingChunks_) + chunks <= MaxChunks;
}

bool TransmitQueue::Idle() const
{
    std::lock_guard lock(lock_);
    return pendingChunks_ == 0;
}

bool TransmitQueue::Push(const char *data, int32_t count)
{
    try {
        // Copied before the lock is taken, so this allocation never holds up the transmit thread.
        std::vector<char> chunk(data, data + count);
        std::lock_guard lock(lock_);
        chunks_.push_back(std::move(chunk)); // may throw: then nothing is counted
        pendingBytes_ += count;
        ++pendingChunks_;
    } catch (const std::bad_alloc &) {
        return false;
    }
    queued_.notify_one();
    return true;
}

bool TransmitQueue::WaitDrained(std::chrono::milliseconds bound)
{
    std::unique_lock lock(lock_);
    return finished_.wait_for(lock, bound, [&] { return pendingBytes_ == 0; });
}

void TransmitQueue::WaitForWork()
{
    std::unique_lock lock(lock_);
    // The flag keeps a Wake that comes before the wait from being lost.
    queued_.wait(lock, [&] { return !chunks_.empty() || wakeRequested_; });
    // Cleared even when a chunk ended the wait, so Take may find nothing after a return.
    wakeRequested_ = false;
}

std::optional<std::vector<char>> TransmitQueue::Take()
{
    std::lock_guard lock(lock_);
    if (chunks_.empty())
        return std::nullopt;
    std::vector<char> chunk = std::move(chunks_.front());
    chunks_.pop_front();
    return chunk;
}

void TransmitQueue::Finished(int32_t size)
{
    {
        std::lock_guard lock(lock_);
        pendingBytes_ = std::max<int32_t>(0, pendingBytes_ - size);
        if (pendingChunks_ > 0)
            --pendingChunks_;
    }
    finished_.notify_all();
}

void TransmitQueue::Wake()
{
    {
        std::lock_guard lock(lock_);
        wakeRequested_ = true;
    }
    queued_.notify_one();
}

int32_t TransmitQueue::PendingBytes() const
{
    std::lock_guard lock(lock_);
    return pendingBytes_;
}

int32_t TransmitQueue::PendingChunks() const
{
    std::lock_guard lock(lock_);
    return pendingChunks_;
}

} // namespace comm
