// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit queue on its own: counting, the window limit in whole texts,
// drain waits, wake-ups, and a chunk whose memory cannot be had.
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

TEST(TransmitQueue, RoomIsCountedInWholeTexts)
{
    TransmitQueue q;
    EXPECT_TRUE(q.HasRoomFor(TransmitQueue::MaxChunks));
    EXPECT_FALSE(q.HasRoomFor(TransmitQueue::MaxChunks + 1));
    EXPECT_FALSE(q.HasRoomFor(-1));
    for (int i = 0; i < TransmitQueue::MaxChunks - 2; ++i)
        ASSERT_TRUE(q.Push("x", 1));
    EXPECT_TRUE(q.HasRoomFor(2));
    EXPECT_FALSE(q.HasRoomFor(3)); // a text of three chunks: none of it fits
    ASSERT_TRUE(q.Push("x", 1));
    ASSERT_TRUE(q.Push("x", 1));
    EXPECT_TRUE(q.HasRoomFor(0));
    EXPECT_FALSE(q.HasRoomFor(1));
    // A chunk taken is still outstanding; a finished one frees its room.
    ASSERT_TRUE(q.Take());
    EXPECT_FALSE(q.HasRoomFor(1));
    q.Finished(1);
    EXPECT_TRUE(q.HasRoomFor(1));
    EXPECT_FALSE(q.HasRoomFor(2));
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
