#pragma once
// Helpers shared by the serial tests.
#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace commtest {

// Runs the event loop until pred holds; gives up after a generous bound so
// a fault fails the test instead of hanging it. Returns pred().
template <class Pred>
bool SpinUntil(Pred pred, int boundMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return pred();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits until pred holds without running the event loop (so events stay
// on their way), within the same bound. Returns pred().
template <class Pred>
bool WaitWithoutEvents(Pred pred, int boundMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace commtest
