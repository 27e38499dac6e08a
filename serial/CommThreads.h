// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two worker threads of one opening of the serial component.
#include "serial/CommSession.h"

#include <memory>
#include <thread>

namespace comm {

// Takes queued chunks and writes them; switches RTS around each burst in the
// half-duplex modes.
class TCommTransThread {
public:
    explicit TCommTransThread(std::shared_ptr<CommSession> session);
    ~TCommTransThread();
    TCommTransThread(const TCommTransThread &) = delete;
    TCommTransThread &operator=(const TCommTransThread &) = delete;

    // Throws std::system_error when no thread can be made.
    void Start();
    void Terminate();
    void Join();

private:
    void Run();
    // True when the whole chunk was written.
    bool WriteChunk(const std::vector<char> &chunk);
    void BeginTransmit();
    void EndTransmit();

    std::shared_ptr<CommSession> s_;
    std::thread thread_;
};

// Waits for port events and hands errors, breaks and received bytes, in
// that order, to the main thread, each time waiting until it is handled.
class TCommReceiveThread {
public:
    explicit TCommReceiveThread(std::shared_ptr<CommSession> session);
    ~TCommReceiveThread();
    TCommReceiveThread(const TCommReceiveThread &) = delete;
    TCommReceiveThread &operator=(const TCommReceiveThread &) = delete;

    void Start();
    void Terminate();
    void Join();

private:
    void Run();

    std::shared_ptr<CommSession> s_;
    std::thread thread_;
};

// 1000 div (rate div 10) + 1 ms; rates below 10 count as 10.
int32_t TurnDelayFor(int32_t bitRate);

} // namespace comm
