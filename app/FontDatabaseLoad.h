// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts are readied on worker threads, so that the first text of the
// main window does not wait for them:
// - TFontConfigLoad, made first thing in main, before the application object:
//   reads fontconfig's configuration and caches (a one-time cost of some
//   milliseconds) while the application connects to the display;
// - TFontDatabaseLoad, made right after the application object: once
//   fontconfig is ready, fills Qt's font database (the list of installed
//   fonts), overlapping the making of the main window.
// Each destructor waits for its worker.
#include <future>
#include <memory>

class QThread;

class TFontConfigLoad {
public:
    TFontConfigLoad();
    std::shared_future<void> Ready() const { return m_ready; }

private:
    std::shared_future<void> m_ready;
};

class TFontDatabaseLoad {
public:
    explicit TFontDatabaseLoad(std::shared_future<void> fontConfig = {});
    ~TFontDatabaseLoad();
    TFontDatabaseLoad(const TFontDatabaseLoad &) = delete;
    TFontDatabaseLoad &operator=(const TFontDatabaseLoad &) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};
