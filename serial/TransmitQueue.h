// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transmit queue of one opening: chunks handed from the main thread to
// the transmit thread, under one lock with the two counters, so a chunk is
// counted exactly while it is queued or being written. At most MaxChunks
// chunks are outstanding; a sender that finds no room for its text is told
// so at once (it never waits for the transmit thread).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace comm {

class TransmitQueue {
public:
    static constexpr int32_t MaxChunks = 32;

    // ---- main thread ----
    // Room for `chunks` more chunks (at least 0) within MaxChunks. Only the
    // main thread queues, so room found stays until it queues again.
    bool HasRoomFor(int64_t chunks) const;
    // Nothing queued or being written.
    bool Idle() const;
    // Copies and queues a chunk; false, with nothing queued or counted, when
    // its memory cannot be had.
    bool Push(const char *data, int32_t count);
    // Waits until every chunk is finished, or bound passes; true when none is left.
    bool WaitDrained(std::chrono::milliseconds bound);

    // ---- transmit thread ----
    // Waits until a chunk is queued or Wake is called (the wake-up is used up).
    void WaitForWork();
    // The next queued chunk, or none when the queue is empty. It stays
    // counted until Finished.
    std::optional<std::vector<char>> Take();
    void Finished(int32_t size);

    // ---- any thread ----
    void Wake();
    int32_t PendingBytes() const;
    int32_t PendingChunks() const;

private:
    mutable std::mutex lock_;
    std::condition_variable queued_;   // the transmit thread waits here
    std::condition_variable finished_; // purges wait here
    std::deque<std::vector<char>> chunks_;
    int32_t pendingBytes_ = 0;
    int32_t pendingChunks_ = 0;
    bool wakeRequested_ = false;
};

} // namespace comm
