// The transmit queue on its own: counting, the window limit and its refill
// rule, drain waits, wake-ups, and a chunk whose memory cannot be had.
#include "AllocationFailure.h"
#include "serial/TransmitQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using comm::TransmitQueue;
using namespace std::chrono_literals;

namespace {

TEST(TransmitQueue, ChunkStaysCountedUntilFinished)
{
    TransmitQueue q;
    EXPECT_TRUE(q.Idle());
    ASSERT_TRUE(q.Push("abc", 3));
    ASSERT_TRUE(q.Push("de", 2));
    EXPECT_EQ(q.PendingChunks(), 2);
    EXPECT_EQ(q.PendingBytes(), 5);
    q.WaitForWork(); // returns at once: something is queued
    auto first = q.Take();
    ASSERT_TRUE(first);
    EXPECT_EQ(std::string(first->begin(), first->end()), "abc");
    EXPECT_EQ(q.PendingChunks(), 2); // being written still counts
    EXPECT_FALSE(q.Idle());
    q.Finished(3);
    auto second = q.Take();
    ASSERT_TRUE(second);
    EXPECT_FALSE(q.Take());
    q.Finished(2);
    EXPECT_TRUE(q.Idle());
    EXPECT_EQ(q.PendingBytes(), 0);
    // Counting off more than was counted stays at 0.
    q.Finished(7);
    EXPECT_EQ(q.PendingBytes(), 0);
    EXPECT_EQ(q.PendingChunks(), 0);
}

TEST(TransmitQueue, FullWindowRefillsAtHalf)
{
    TransmitQueue q;
    for (int i = 0; i < TransmitQueue::MaxChunks; ++i) {
        EXPECT_TRUE(q.HasRoom()) << i;
        ASSERT_TRUE(q.Push("x", 1));
    }
    EXPECT_FALSE(q.HasRoom());
    // One finished chunk frees room, but a waiting sender sleeps on until
    // half the window is free: the writer below finishes chunks slowly, and
    // the wait ends only at the refill level.
    ASSERT_TRUE(q.Take());
    q.Finished(1);
    EXPECT_TRUE(q.HasRoom());
    std::thread writer([&] {
        while (q.PendingChunks() > TransmitQueue::RefillLevel) {
            std::this_thread::sleep_for(200us);
            if (q.Take())
                q.Finished(1);
        }
    });
    q.WaitForRoom(60s); // far beyond what the test may take
    const int32_t atWake = q.PendingChunks();
    writer.join();
    EXPECT_LE(atWake, TransmitQueue::RefillLevel);
}

TEST(TransmitQueue, DrainAndWakeUps)
{
    TransmitQueue q;
    EXPECT_TRUE(q.WaitDrained(0ms));
    ASSERT_TRUE(q.Push("abcd", 4));
    EXPECT_FALSE(q.WaitDrained(1ms));
    std::thread writer([&] {
        q.WaitForWork();
        while (auto c = q.Take())
            q.Finished(int32_t(c->size()));
        q.WaitForWork(); // nothing queued: only the wake-up ends this wait
    });
    EXPECT_TRUE(q.WaitDrained(60s));
    q.Wake();
    writer.join();
}

TEST(TransmitQueue, ChunkWithoutMemoryIsNeitherQueuedNorCounted)
{
    TransmitQueue q;
    ASSERT_TRUE(q.Push("ab", 2));
    const char data[1234] = {};
    commtest::FailNextAllocationOfSize(sizeof data);
    EXPECT_FALSE(q.Push(data, sizeof data));
    EXPECT_EQ(q.PendingChunks(), 1);
    EXPECT_EQ(q.PendingBytes(), 2);
    EXPECT_TRUE(q.Push(data, sizeof data)); // memory again: queued
    EXPECT_EQ(q.PendingBytes(), 2 + 1234);
}

} // namespace
