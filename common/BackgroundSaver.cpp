// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/BackgroundSaver.h"

// Runs scheduled jobs one at a time on a single thread, taking them in key order, not in the order
// they were asked for. The pending map, flags and counters are shared under m_mutex; m_wake rouses
// the worker and m_idle rouses Flush. The thread is the last member, so it starts when the others
// exist.
TBackgroundSaver::TBackgroundSaver(TDone done) : m_done(std::move(done)), m_thread([this] { Work(); })
{
}

TBackgroundSaver::~TBackgroundSaver()
{
    Flush();
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void TBackgroundSaver::Schedule(const QString &key, TJob job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending[key] = std::move(job);
    }
    m_wake.notify_all();
}

void TBackgroundSaver::Flush()
{
    std::unique_lock lock(m_mutex);
    // A running job has already left m_pending, so m_busy must be checked too.
    m_idle.wait(lock, [this] { return m_pending.empty() && !m_busy; });
}

long TBackgroundSaver::Runs() const
{
    const std::lock_guard lock(m_mutex);
    return m_runs;
}

long TBackgroundSaver::Runs(const QString &key) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_runsOf.find(key);
    return found == m_runsOf.end() ? 0 : found->second;
}

void TBackgroundSaver::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_pending.empty(); });
        if (m_pending.empty())
            return; // stopped, nothing left
        auto next = m_pending.extract(m_pending.begin());
        m_busy = true;
        // Unlocked, so Schedule need not wait for a running job; the same key asked for meanwhile
        // becomes a new entry.
        lock.unlock();
        const FileResult result = next.mapped()();
        if (m_done)
            m_done(next.key(), result);
        lock.lock();
        m_busy = false;
        ++m_runs;
        ++m_runsOf[next.key()];
        if (m_pending.empty())
            m_idle.notify_all();
    }
}
