// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit's one-time set-ups are done on worker threads, so that the
// first paint of the main window does not wait for them:
// - TFontConfigLoad, made first thing in main, before the application object:
//   reads fontconfig's configuration and caches (some milliseconds) while the
//   application connects to the display;
// - TToolkitLoad, made right after the application object: once fontconfig
//   is ready, fills Qt's font database (the list of installed fonts), then
//   has Qt's image reader load its format plugins (the first picture a style
//   draws asks every plugin whether it knows the data), overlapping the
//   making of the main window.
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

class TToolkitLoad {
public:
    explicit TToolkitLoad(std::shared_future<void> fontConfig = {});
    ~TToolkitLoad();
    TToolkitLoad(const TToolkitLoad &) = delete;
    TToolkitLoad &operator=(const TToolkitLoad &) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};
