// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeSerialDevice.h"

#include "serial/PosixTermios.h"

#include <algorithm>
#include <cstring>

using namespace comm;

namespace commtest {

// Stands in for a serial port and its clock in memory, so that tests can script what the port does
// and read back what was asked of it. Tests queue events, limit or stall writes and set refusals,
// while the code under test calls the device side, which records its calls as text, some with the
// fake time. Shared device state is guarded by lock_. Waiting calls sleep on changed_, and changes
// meant to free them notify it after releasing the lock.
void FakeClock::SleepMs(int32_t ms)
{
    {
        std::lock_guard lock(lock_);
        sleeps_.push_back(ms);
    }
    // A negative delay is recorded as given but does not turn the time back.
    now_ += std::max(0, ms);
}

std::vector<int32_t> FakeClock::Sleeps() const
{
    std::lock_guard lock(lock_);
    return sleeps_;
}

// Tests compare these entries as exact text, so a change of wording here breaks them.
void FakeSerialDevice::Record(const QString &entry)
{
    log_.push_back(entry); // caller holds lock_
}

void FakeSerialDevice::SetOpenResult(DeviceResult r)
{
    std::lock_guard lock(lock_);
    openResult_ = std::move(r);
}

// Takes effect at the next Open and stays for later ones, as if another program had left the same
// setup each time.
void FakeSerialDevice::SetFoundConfig(const TPortConfig &config)
{
    std::lock_guard lock(lock_);
    found_ = config;
}

void FakeSerialDevice::SetRateLimit(uint32_t maxRate)
{
    std::lock_guard lock(lock_);
    rateLimit_ = maxRate;
}

void FakeSerialDevice::SetWriteMode(WriteMode mode, uint32_t failErrors)
{
    {
        std::lock_guard lock(lock_);
        writeMode_ = mode;
        failErrors_ = failErrors;
    }
    changed_.notify_all();
}

// A negative value means no limit. A writer that is already stalled is not freed by new room,
// since its wait looks at the write mode; Release does that.
void FakeSerialDevice::SetRoom(int32_t bytes)
{
    std::lock_guard lock(lock_);
    room_ = bytes;
}

void FakeSerialDevice::Release()
{
    {
        std::lock_guard lock(lock_);
        // Only a stall is lifted; a device set to fail goes on failing.
        if (writeMode_ == WriteMode::Stall)
            writeMode_ = WriteMode::Accept;
        // Room left at 0 would stall the very next write again.
        room_ = -1;
    }
    changed_.notify_all();
}

// Holds back the Ready result even when writes would be accepted. A purge, Wake or Lose still ends
// the wait.
void FakeSerialDevice::KeepWriterWaiting(bool keep)
{
    {
        std::lock_guard lock(lock_);
        keepWriterWaiting_ = keep;
    }
    changed_.notify_all();
}

bool FakeSerialDevice::WriterWaiting() const
{
    std::lock_guard lock(lock_);
    return writersWaiting_ > 0;
}

// Clears both flags of an earlier hold, so that an old release cannot let this write through.
void FakeSerialDevice::HoldNextWrite()
{
    std::lock_guard lock(lock_);
    holdNext_ = true;
    heldReleased_ = false;
    writeHeld_ = false;
}

void FakeSerialDevice::ReleaseHeldWrite()
{
    {
        std::lock_guard lock(lock_);
        heldReleased_ = true;
    }
    changed_.notify_all();
}

// Bytes, errors and event go in under one lock, so a reader woken by the event finds them. Events
// are not merged: after 3 bytes and then 2, the first event can already yield all 5 and the second
// none.
void FakeSerialDevice::Receive(const QByteArray &bytes, uint32_t errors, bool withBreak)
{
    {
        std::lock_guard lock(lock_);
        input_ += bytes;
        errors_ |= errors;
        events_.push_back({WaitStatus::Ready, true, withBreak});
    }
    changed_.notify_all();
}

// Announces data without adding any, so the reader has to cope with finding nothing.
void FakeSerialDevice::EmptyEvent()
{
    {
        std::lock_guard lock(lock_);
        events_.push_back({WaitStatus::Ready, true, false});
    }
    changed_.notify_all();
}

void FakeSerialDevice::Break()
{
    {
        std::lock_guard lock(lock_);
        events_.push_back({WaitStatus::Ready, false, true});
    }
    changed_.notify_all();
}

void FakeSerialDevice::Lose()
{
    {
        std::lock_guard lock(lock_);
        lost_ = true;
    }
    changed_.notify_all();
}

QStringList FakeSerialDevice::Log() const
{
    std::lock_guard lock(lock_);
    return log_;
}

std::vector<FakeSerialDevice::Written> FakeSerialDevice::Writes() const
{
    std::lock_guard lock(lock_);
    return writes_;
}

// Writes takes the lock itself, so this must not be called with lock_ held.
QByteArray FakeSerialDevice::WrittenBytes() const
{
    QByteArray all;
    for (const Written &w : Writes())
        all += w.bytes;
    return all;
}

std::vector<TPortConfig> FakeSerialDevice::Configs() const
{
    std::lock_guard lock(lock_);
    return configs_;
}

int FakeSerialDevice::CountOf(const QString &entry) const
{
    std::lock_guard lock(lock_);
    return int(std::count(log_.begin(), log_.end(), entry));
}

DeviceResult FakeSerialDevice::Open(const QString &path)
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("Open ") + path);
    if (!openResult_)
        return openResult_;
    open_ = true;
    // Wake stays in force until here; without the reset, the first wait after a reopen would end
    // at once.
    woken_ = false;
    ++opens_;
    current_ = {};
    current_.BaudRate = 9600;
    current_.ByteSize = 8;
    current_.Flags = fBinary | DtrControlEnable | RtsControlEnable;
    current_.XonChar = 17;
    current_.XoffChar = 19;
    if (found_)
        current_ = *found_;
    return {};
}

// Frees no waiting thread; that is the job of Wake.
void FakeSerialDevice::Close()
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("Close"));
    open_ = false;
}

DeviceResult FakeSerialDevice::SetBufferSizes(int32_t input, int32_t output)
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("SetBufferSizes %1 %2").arg(input).arg(output));
    if (input <= 0 || output <= 0)
        return DeviceResult::failure(0, QStringLiteral("buffer sizes must be positive"));
    return {};
}

DeviceResult FakeSerialDevice::ReadConfig(TPortConfig &config)
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("ReadConfig"));
    config = current_;
    return {};
}

// A refused attempt is logged but changes neither current_ nor configs_, so the log can show more
// writes than Configs returns.
DeviceResult FakeSerialDevice::WriteConfig(const TPortConfig &config)
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("WriteConfig"));
    // Refuses what a Linux tty refuses.
    termios t{};
    std::optional<uint32_t> custom;
    // The mapping fills a scratch termios and only its verdict counts; parts tells the caller
    // which settings the refusal concerns.
    if (posix::MapResult r = posix::MapConfig(t, config, custom); !r)
        return DeviceResult::failure(0, r.reason, r.parts);
    if (rateLimit_ != 0 && config.BaudRate > rateLimit_)
        return DeviceResult::failure(
            0, QStringLiteral("the port cannot run at %1 bit/s").arg(config.BaudRate), PartBaudRate);
    current_ = config;
    configs_.push_back(config);
    return {};
}

DeviceResult FakeSerialDevice::SetTimeouts(const TCommTimeouts &timeouts)
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("SetTimeouts %1 %2")
               .arg(timeouts.ReadTotalTimeoutConstant)
               .arg(timeouts.WriteTotalTimeoutConstant));
    if (timeouts.ReadTotalTimeoutConstant < 0 || timeouts.WriteTotalTimeoutConstant < 0)
        return DeviceResult::failure(0, QStringLiteral("time-outs cannot be negative"));
    return {};
}

void FakeSerialDevice::PurgeInput()
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("PurgeInput"));
    input_.clear();
}

void FakeSerialDevice::PurgeOutput()
{
    {
        std::lock_guard lock(lock_);
        Record(QStringLiteral("PurgeOutput"));
        // A count rather than a flag, so each waiter can compare it with the value it saw on entry
        // and nobody has to reset it.
        ++purgeCount_;
    }
    changed_.notify_all();
}

void FakeSerialDevice::SetRts(bool on)
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("SetRts %1 @%2").arg(int(on)).arg(clock_->NowMs()));
}

void FakeSerialDevice::SetDtr(bool on)
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("SetDtr %1").arg(int(on)));
}

void FakeSerialDevice::Drain()
{
    std::lock_guard lock(lock_);
    Record(QStringLiteral("Drain @%1").arg(clock_->NowMs()));
}

uint32_t FakeSerialDevice::TakeErrors()
{
    std::lock_guard lock(lock_);
    // Reads and clears in one step, so an error is reported once.
    return std::exchange(errors_, 0);
}

int32_t FakeSerialDevice::InputCount()
{
    std::lock_guard lock(lock_);
    return int32_t(input_.size());
}

IoResult FakeSerialDevice::Read(char *buffer, int32_t count)
{
    std::lock_guard lock(lock_);
    // Loss comes before data: bytes still queued can no longer be read.
    if (lost_)
        return {IoResult::Lost, 0, 5};
    if (input_.isEmpty())
        return {IoResult::WouldBlock, 0, 0};
    const auto n = int32_t(std::min<qsizetype>(count, input_.size()));
    std::memcpy(buffer, input_.constData(), size_t(n));
    input_.remove(0, n);
    return {IoResult::Done, n, 0};
}

IoResult FakeSerialDevice::Write(const char *data, int32_t count)
{
    std::unique_lock lock(lock_);
    if (holdNext_) {
        holdNext_ = false;
        writeHeld_ = true;
        // Waiting gives up the lock, so tests can go on using the device. Only ReleaseHeldWrite
        // ends this wait, not Wake or Lose.
        changed_.wait(lock, [&] { return heldReleased_; });
    }
    if (lost_)
        return {IoResult::Lost, 0, 5};
    if (writeMode_ == WriteMode::Accept && room_ == 0)
        writeMode_ = WriteMode::Stall;
    switch (writeMode_) {
    case WriteMode::Accept: {
        const int32_t taken = room_ < 0 ? count : std::min(count, room_);
        // With room for 5, a write of 8 takes 5 and stalls the device at once, so the next write
        // gets WouldBlock.
        if (room_ >= 0 && (room_ -= taken) == 0)
            writeMode_ = WriteMode::Stall;
        writes_.push_back({QByteArray(data, taken), clock_->NowMs()});
        Record(QStringLiteral("Write %1 @%2").arg(taken).arg(clock_->NowMs()));
        return {IoResult::Done, taken, 0};
    }
    case WriteMode::Stall: return {IoResult::WouldBlock, 0, 0};
    case WriteMode::Fail:
        errors_ |= failErrors_;
        Record(QStringLiteral("WriteFailed %1").arg(count));
        return {IoResult::Failed, 0, 5};
    }
    return {IoResult::Failed, 0, 5};
}

// The argument is unused, so the wait has no time limit. Loss outranks a wake or purge, and both
// outrank Ready.
WaitStatus FakeSerialDevice::WaitWritable(int32_t)
{
    std::unique_lock lock(lock_);
    const uint64_t purges = purgeCount_;
    ++writersWaiting_;
    changed_.wait(lock, [&] {
        return (writeMode_ != WriteMode::Stall && !keepWriterWaiting_) || purgeCount_ != purges
            || woken_ || lost_;
    });
    --writersWaiting_;
    if (lost_)
        return WaitStatus::Lost;
    if (woken_ || purgeCount_ != purges)
        return WaitStatus::Woken;
    return WaitStatus::Ready;
}

// Wake and loss are reported ahead of queued events, and here, unlike in WaitWritable, Wake comes
// before loss.
PortEvent FakeSerialDevice::WaitEvent()
{
    std::unique_lock lock(lock_);
    changed_.wait(lock, [&] { return !events_.empty() || woken_ || lost_; });
    if (woken_)
        return {WaitStatus::Woken, false, false};
    if (lost_)
        return {WaitStatus::Lost, false, false};
    const PortEvent e = events_.front();
    events_.pop_front();
    return e;
}

void FakeSerialDevice::Wake()
{
    {
        std::lock_guard lock(lock_);
        woken_ = true;
    }
    changed_.notify_all();
}

} // namespace commtest
