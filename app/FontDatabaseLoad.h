// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFontDatabaseLoad: fills Qt's font database (the fontconfig set-up and the
// list of installed fonts, a one-time cost of several milliseconds) on a
// worker thread, so that it overlaps the making of the main window instead of
// holding up its first font use. Made right after the application object;
// its destructor waits for the worker.
#include <memory>

class QThread;

class TFontDatabaseLoad {
public:
    TFontDatabaseLoad();
    ~TFontDatabaseLoad();
    TFontDatabaseLoad(const TFontDatabaseLoad &) = delete;
    TFontDatabaseLoad &operator=(const TFontDatabaseLoad &) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};
