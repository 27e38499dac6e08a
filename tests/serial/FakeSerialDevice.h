// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scriptable serial device and a recording clock for the component's
// tests. The device records every call; a test feeds it received bytes,
// breaks, line errors, write stalls and failures, and device loss.
#include "serial/CommClock.h"
#include "serial/SerialDevice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace commtest {

// Virtual time: SleepMs advances it and records the sleep.
class FakeClock final : public comm::CommClock {
public:
    int64_t NowMs() override { return now_; }
    void SleepMs(int32_t ms) override;
    std::vector<int32_t> Sleeps() const;

private:
    std::atomic<int64_t> now_{1000};
    mutable std::mutex lock_;
    std::vector<int32_t> sleeps_;
};

class FakeSerialDevice final : public comm::SerialDevice {
public:
    enum class WriteMode {
        Accept, // every byte is taken at once (up to the room, see SetRoom)
        Stall,  // nothing is taken; WaitWritable waits for Release/purge/Wake
        Fail    // the write fails and the line shows failErrors
    };

    struct Written {
        QByteArray bytes;
        int64_t at;
    };

    explicit FakeSerialDevice(std::shared_ptr<FakeClock> clock) : clock_(std::move(clock)) {}

    // ---- script ----
    void SetOpenResult(comm::DeviceResult r);
    // The configuration Open finds on the device (as another program left it).
    void SetFoundConfig(const comm::TPortConfig &config);
    // The highest rate the UART reaches; a write asking more is refused, as
    // the termios device refuses a rate that did not take. 0: no limit.
    void SetRateLimit(uint32_t maxRate);
    // Also wakes a WaitWritable, which then sees the new mode.
    void SetWriteMode(WriteMode mode, uint32_t failErrors = 0);
    // Accept mode takes at most this many more bytes, then stalls.
    void SetRoom(int32_t bytes);
    // Ends stalls (Stall mode switches to Accept) and lifts the room.
    void Release();
    // While kept, a WaitWritable goes on waiting though the port takes bytes
    // (purge, Wake and loss still end it).
    void KeepWriterWaiting(bool keep);
    // A WaitWritable is in progress.
    bool WriterWaiting() const;
    // The next write waits for ReleaseHeldWrite, then acts by the write mode.
    void HoldNextWrite();
    void ReleaseHeldWrite();
    // A write has reached the hold.
    bool WriteHeld() const { return writeHeld_; }
    // Bytes arrive, with the line errors seen on them; then a port event.
    void Receive(const QByteArray &bytes, uint32_t errors = 0, bool withBreak = false);
    // A port event with nothing new (a spurious wake-up).
    void EmptyEvent();
    void Break();
    // The device goes away: every later call fails as a lost device would.
    void Lose();

    // ---- records ----
    QStringList Log() const;                   // calls in order ("SetRts 1" ...)
    std::vector<Written> Writes() const;       // each accepted write
    QByteArray WrittenBytes() const;
    std::vector<comm::TPortConfig> Configs() const; // each accepted configuration
    int CountOf(const QString &entry) const;
    int OpenCount() const { return opens_; }

    // ---- SerialDevice ----
    comm::DeviceResult Open(const QString &path) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    int Handle() const override { return open_ ? 42 : -1; }
    comm::DeviceResult SetBufferSizes(int32_t input, int32_t output) override;
    comm::DeviceResult ReadConfig(comm::TPortConfig &config) override;
    comm::DeviceResult WriteConfig(const comm::TPortConfig &config) override;
    comm::DeviceResult SetTimeouts(const comm::TCommTimeouts &timeouts) override;
    void PurgeInput() override;
    void PurgeOutput() override;
    void SetRts(bool on) override;
    void SetDtr(bool on) override;
    void Drain() override;
    uint32_t TakeErrors() override;
    int32_t InputCount() override;
    comm::IoResult Read(char *buffer, int32_t count) override;
    comm::IoResult Write(const char *data, int32_t count) override;
    comm::WaitStatus WaitWritable(int32_t timeoutMs) override;
    comm::PortEvent WaitEvent() override;
    void Wake() override;

private:
    void Record(const QString &entry);

    std::shared_ptr<FakeClock> clock_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    QStringList log_;
    std::vector<Written> writes_;
    std::vector<comm::TPortConfig> configs_;
    comm::DeviceResult openResult_;
    comm::TPortConfig current_;
    std::optional<comm::TPortConfig> found_;
    uint32_t rateLimit_ = 0;
    QByteArray input_;
    std::deque<comm::PortEvent> events_;
    uint32_t errors_ = 0;
    WriteMode writeMode_ = WriteMode::Accept;
    uint32_t failErrors_ = 0;
    int32_t room_ = -1; // -1: no limit
    bool keepWriterWaiting_ = false;
    int writersWaiting_ = 0;
    bool holdNext_ = false;
    bool heldReleased_ = false;
    std::atomic<bool> writeHeld_{false};
    uint64_t purgeCount_ = 0;
    bool woken_ = false;
    bool lost_ = false;
    bool open_ = false;
    int opens_ = 0;
};

} // namespace commtest
