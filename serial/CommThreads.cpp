// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CommThreads.h"

#include "serial/CommX.h"

#include <algorithm>
#include <chrono>

namespace comm {

namespace {

// How long a hand-over waits for the main thread before it sleeps.
constexpr auto kHandOverSpin = std::chrono::microseconds(50);

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

int32_t TurnDelayFor(int32_t bitRate)
{
    // Integer division throughout: 9600 gives 1000 / 960 + 1 = 2 ms, 300 gives 1000 / 30 + 1 = 34
    // ms. The lower bound of 1 prevents a division by zero.
    return 1000 / std::max(1, bitRate / 10) + 1;
}

// ---- CommSession ----

void CommSession::HandOver(const std::shared_ptr<CommSession> &self, CommEvent event,
                           int32_t value)
{
    uint64_t ticket;
    {
        std::lock_guard lock(handLock_);
        if (handCancelled_)
            return;
        // Tickets start at 1, which leaves 0 free for Notify.
        ticket = ++handSent_;
    }
    window->Post({self, event, value, ticket});
    // Tickets are compared with >=, since handDone_ holds the highest one handled and may already
    // have passed this one.
    const auto done = [&] { return handDone_.load() >= ticket || handCancelled_.load(); };
    const auto spinUntil = std::chrono::steady_clock::now() + kHandOverSpin;
    while (!done() && std::chrono::steady_clock::now() < spinUntil)
        CpuRelax();
    if (done())
        return;
    std::unique_lock lock(handLock_);
    // The condition is tested again under handLock_, under which Handled and CancelHandOvers
    // change it, so a change between the spin and this wait is not missed.
    handCv_.wait(lock, done);
}

void CommSession::Notify(const std::shared_ptr<CommSession> &self, CommEvent event,
                         int32_t value)
{
    window->Post({self, event, value, 0});
}

void CommSession::ReportLost(const std::shared_ptr<CommSession> &self)
{
    // Both threads may find the device gone; the exchange lets only the first of them post. The
    // flag also keeps the transmit thread from writing further chunks.
    if (!lost.exchange(true))
        Notify(self, CommEvent::DeviceLost, 0);
}

void CommSession::ReportErrors(const std::shared_ptr<CommSession> &self, bool wait)
{
    const uint32_t bits = device->TakeErrors() & ReportedLineErrors;
    if (bits == 0)
        return;
    if (wait)
        HandOver(self, CommEvent::Error, int32_t(bits));
    else
        Notify(self, CommEvent::Error, int32_t(bits));
}

void CommSession::Handled(uint64_t ticket)
{
    {
        std::lock_guard lock(handLock_);
        // A handler that processes events can finish a later ticket before its own, so the value
        // is only ever raised.
        if (handDone_.load() < ticket)
            handDone_.store(ticket);
    }
    handCv_.notify_all(); // no system call while the waiter still spins
}

void CommSession::CancelHandOvers()
{
    {
        std::lock_guard lock(handLock_);
        // Nothing here clears the flag again: from now on HandOver returns without posting.
        handCancelled_ = true;
    }
    handCv_.notify_all();
}

// ---- transmit thread ----

TCommTransThread::TCommTransThread(std::shared_ptr<CommSession> session) : s_(std::move(session))
{
}

TCommTransThread::~TCommTransThread()
{
    // The thread must be asked to stop before it is joined, and joined before thread_ is
    // destroyed, since destroying a joinable std::thread ends the program.
    Terminate();
    Join();
}

void TCommTransThread::Start()
{
    thread_ = std::thread([this] { Run(); });
}

void TCommTransThread::Terminate()
{
    // The flag is set before the wake-ups, so whichever wait ends finds it already true.
    s_->terminateTrans = true;
    s_->WakePauses();
    s_->queue.Wake();
    s_->device->Wake(); // ends a wait for room in the port

}

void TCommTransThread::Join()
{
    if (thread_.joinable())
        thread_.join();
}

void TCommTransThread::Run()
{
    CommSession &s = *s_;
    for (;;) {
        // A burst runs from the first chunk that is tried until Take finds nothing more, so RTS is
        // switched once for several chunks and not at all when every chunk is dropped.
        bool burstStarted = false;
        s.queue.WaitForWork();
        while (std::optional<std::vector<char>> chunk = s.queue.Take()) {
            bool whole = false;
            // During a purge, at the end or after a loss, chunks are still taken and counted as
            // dropped, so the queue empties without touching the port.
            if (!s.Purging && !s.terminateTrans && !s.lost) {
                if (!burstStarted) {
                    burstStarted = true;
                    BeginTransmit();
                }
                whole = WriteChunk(*chunk);
            }
            if (!whole)
                ++s.dropped;
            // Reports the full size even when only part was written, so the queue's account of
            // this chunk is closed either way.
            s.queue.Finished(int32_t(chunk->size()));
        }
        if (burstStarted)
            EndTransmit();
        if (s.terminateTrans)
            break;
    }
}

bool TCommTransThread::WriteChunk(const std::vector<char> &chunk)
{
    CommSession &s = *s_;
    const char *p = chunk.data();
    auto n = int32_t(chunk.size());
    const int32_t timeout = s.TimeOutTrans;
    // The deadline covers the whole chunk; a partial write does not extend it. With a time-out of
    // 500 ms and 480 spent, the next wait for room gets 20.
    const int64_t deadline = s.clock->NowMs() + timeout;
    while (n > 0 && !s.Purging && !s.terminateTrans) {
        IoResult r;
        {
            // Held for a single write and not while waiting for room, so a purge can get the lock
            // between two attempts.
            std::lock_guard lock(s.WriteLock);
            r = s.device->Write(p, n);
        }
        if (r.status == IoResult::Done && r.count > 0) {
            p += r.count;
            n -= r.count;
            continue;
        }
        if (r.status == IoResult::Failed) {
            s.ReportErrors(s_, false);
            return false;
        }
        if (r.status == IoResult::Lost) {
            s.ReportLost(s_);
            return false;
        }
        // Would block (or took nothing): wait for room, at most until the
        // time-out (0: no limit).
        int32_t left = -1;
        if (timeout > 0) {
            left = int32_t(std::max<int64_t>(0, deadline - s.clock->NowMs()));
            if (left == 0)
                return false; // the rest of the chunk is dropped
        }
        switch (s.device->WaitWritable(left)) {
        case WaitStatus::Ready:
        // Either way the loop tests the purge and terminate flags again before the next write.
        case WaitStatus::Woken: break;
        case WaitStatus::TimedOut: return false;
        case WaitStatus::Lost: s.ReportLost(s_); return false;
        }
    }
    // A purge or termination leaves the loop with bytes remaining, which makes the chunk count as
    // dropped.
    return n == 0;
}

void TCommTransThread::BeginTransmit()
{
    CommSession &s = *s_;
    const int32_t flow = s.FlowCtrl;
    if (flow != cfcHalfHigh && flow != cfcHalfLow)
        return;
    s.Pause(50);
    // cfcHalfHigh sends with RTS on, cfcHalfLow with RTS off; EndTransmit sets the opposite level.
    // Other modes returned above and leave RTS alone.
    s.device->SetRts(flow == cfcHalfHigh);
    s.Pause(s.TurnDelay);
}

void TCommTransThread::EndTransmit()
{
    CommSession &s = *s_;
    const int32_t flow = s.FlowCtrl;
    if (flow != cfcHalfHigh && flow != cfcHalfLow)
        return;
    // The line turns round only once the last byte has left the port.
    s.device->Drain();
    s.Pause(s.TurnDelay);
    s.device->SetRts(flow != cfcHalfHigh);
}

// ---- receive thread ----

TCommReceiveThread::TCommReceiveThread(std::shared_ptr<CommSession> session)
    : s_(std::move(session))
{
}

TCommReceiveThread::~TCommReceiveThread()
{
    Terminate();
    Join();
}

void TCommReceiveThread::Start()
{
    thread_ = std::thread([this] { Run(); });
}

void TCommReceiveThread::Terminate()
{
    s_->terminateReceive = true;
    s_->device->Wake();
    // Without this, a main thread waiting in Join and a receive thread waiting in HandOver for
    // that main thread would block each other.
    s_->CancelHandOvers();
}

void TCommReceiveThread::Join()
{
    if (thread_.joinable())
        thread_.join();
}

void TCommReceiveThread::Run()
{
    CommSession &s = *s_;
    for (;;) {
        const PortEvent event = s.device->WaitEvent();
        // Tested before the event is used, so nothing is handed over once the end has been asked
        // for.
        if (s.terminateReceive || event.status == WaitStatus::Woken)
            break;
        if (event.status == WaitStatus::Lost) {
            s.ReportLost(s_);
            break; // nothing more to wait for on this device
        }
        s.ReportErrors(s_, true);
        if (event.brk)
            s.HandOver(s_, CommEvent::Break, 0);
        // WaitEvent is not called again until this has been handled or cancelled, so receive
        // events do not pile up in the window's queue.
        if (event.received)
            s.HandOver(s_, CommEvent::Receive, 0);
        // A cancelled HandOver returns like a handled one, so the flag tells whether to go on.
        if (s.terminateReceive)
            break;
    }
}

} // namespace comm
