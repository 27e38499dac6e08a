// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes files on a thread of its own, so a save never holds up the thread
// that asked for it. A save is a job keyed by its file: a job asked for while
// an earlier one for the same file still waits replaces it (only the newest
// content matters), and jobs for one file run one after another, never side
// by side. Flush waits until every job asked for so far has run; the
// destructor flushes, then ends the thread.
#include "common/FileResult.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class TBackgroundSaver {
public:
    using TJob = TFileJob;
    // Told on the saver's thread after each job, with the job's key.
    using TDone = std::function<void(const QString &key, const FileResult &result)>;

    explicit TBackgroundSaver(TDone done = {});
    ~TBackgroundSaver();
    TBackgroundSaver(const TBackgroundSaver &) = delete;
    TBackgroundSaver &operator=(const TBackgroundSaver &) = delete;

    void Schedule(const QString &key, TJob job);
    void Flush();
    // Jobs run so far (not those replaced before they ran), in all and for key.
    long Runs() const;
    long Runs(const QString &key) const;

private:
    void Work();

    TDone m_done;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::map<QString, TJob> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    long m_runs = 0;
    std::map<QString, long> m_runsOf;
    std::thread m_thread;
};
