// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SerialDevice on a Linux tty through termios. The POSIX headers stay in the
// .cpp files of this device.
//
// Open: O_RDWR|O_NOCTTY|O_NONBLOCK|O_CLOEXEC, flock(LOCK_EX|LOCK_NB) and
// TIOCEXCL; the termios found is restored at Close. Rates outside the
// B-constants go through termios2 (BOTHER). WaitEvent waits in epoll on the
// tty (edge-triggered, so bytes left unread do not wake it again) and on an
// eventfd for Wake; hang-up and errors on the tty mean the device is gone.
// Line errors come from the TIOCGICOUNT counters; where the tty has none (a
// pty) they read as 0, as do the refused modem-line ioctls. A pty keeps CS8
// without parity whatever is asked, so the character format read back is
// checked only on other ttys. A configuration write reads the rate back too:
// a UART that keeps its old rate or clips the new one still reports success,
// and such a write is refused (and undone) as a refused bit rate.
#include "serial/SerialDevice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

struct termios;

namespace comm {

class PosixSerialDevice final : public SerialDevice {
public:
    PosixSerialDevice();
    ~PosixSerialDevice() override;

    DeviceResult Open(const QString &path) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    int Handle() const override { return fd_; }

    DeviceResult SetBufferSizes(int32_t input, int32_t output) override;
    DeviceResult ReadConfig(TPortConfig &config) override;
    DeviceResult WriteConfig(const TPortConfig &config) override;
    DeviceResult SetTimeouts(const TCommTimeouts &timeouts) override;

    void PurgeInput() override;
    void PurgeOutput() override;
    void SetRts(bool on) override;
    void SetDtr(bool on) override;
    void Drain() override;

    uint32_t TakeErrors() override;
    int32_t InputCount() override;

    IoResult Read(char *buffer, int32_t count) override;
    IoResult Write(const char *data, int32_t count) override;
    WaitStatus WaitWritable(int32_t timeoutMs) override;
    PortEvent WaitEvent() override;
    void Wake() override;

    // The rate the tty on fd runs at now (a B-constant's or a BOTHER rate).
    static std::optional<uint32_t> RateOf(int fd);
    // errno turned into a reason for the user: "path: text[: hint]".
    static QString DescribeError(const QString &path, int err);

private:
    struct Saved;
    struct Counters {
        int overrun = 0, parity = 0, frame = 0, brk = 0, bufOverrun = 0;
    };
    bool ReadCounters(Counters &out) const;
    void SetModemLine(int line, bool on);
    DeviceResult Fail(int err) const;
    DeviceResult SetCustomRate(uint32_t rate);
    // The rate and character format the tty runs with now, against what
    // was asked; a part that did not take is refused by name.
    DeviceResult CheckTaken(const termios &asked, uint32_t rate);

    QString path_;
    int fd_ = -1;
    int wakeFd_ = -1;      // Wake: stays readable until Close
    int writeWakeFd_ = -1; // PurgeOutput: ends a WaitWritable
    int epollFd_ = -1;     // WaitEvent: the tty (edge-triggered) and wakeFd_
    std::unique_ptr<Saved> saved_;
    uint32_t customRate_ = 0;
    std::mutex countersLock_;
    Counters errorBase_;
    int breakBase_ = 0;
    bool countersKnown_ = false;
    bool isPty_ = false;
};

} // namespace comm
