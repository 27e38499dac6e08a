// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PosixSerialDevice.h"

#include "serial/PosixTermios.h"

#include <QCoreApplication>
#include <asm/ioctls.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace comm {

namespace {

// The kernel's termios2 (asm/termbits.h cannot be included next to
// <termios.h>); carries rates outside the B-constants.
struct KernelTermios2 {
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
};
// _IOR and _IOW build the structure's size into the request number, so KernelTermios2 must keep
// the kernel's exact layout or the requests are no longer recognised.
constexpr unsigned long kGetTermios2 = _IOR('T', 0x2A, KernelTermios2);
constexpr unsigned long kSetTermios2 = _IOW('T', 0x2B, KernelTermios2);
using posix::kBaudOther;
using posix::kInputBaudShift;

// Sorts out the errors that mean the port itself is gone; Read and Write report these as Lost and
// the remaining ones as Failed.
bool IsLossError(int err)
{
    return err == EIO || err == ENODEV || err == ENXIO || err == EPIPE || err == EBADF;
}

// A descriptor closed on every path out of Open unless released.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FdGuard(const FdGuard &) = delete;
    FdGuard &operator=(const FdGuard &) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor closes nothing and the caller owns the descriptor from
    // here on.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void CloseFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Adds 1 to the eventfd's counter. Signals that arrive before a read add up to one wake-up, not
// several.
void Signal(int eventFd)
{
    const uint64_t one = 1;
    while (::write(eventFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

// Reading sets the counter back to zero. The descriptor is non-blocking, so an already empty
// counter ends the loop with EAGAIN instead of waiting.
void Consume(int eventFd)
{
    uint64_t value = 0;
    while (::read(eventFd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

} // namespace

// The line settings found by Open and put back by Close. tio2 means something only when haveTio2
// is set; otherwise tio is what gets restored.
struct PosixSerialDevice::Saved {
    termios tio{};
    KernelTermios2 tio2{};
    bool haveTio2 = false;
};

PosixSerialDevice::PosixSerialDevice() = default;

PosixSerialDevice::~PosixSerialDevice() { Close(); }

QString PosixSerialDevice::DescribeError(const QString &path, int err)
{
    // The system's own reason as it gives it, then what it means here.
    QString text = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
    switch (err) {
    case EACCES:
    case EPERM:
        text += QCoreApplication::translate("PosixSerialDevice",
                                            ": このポートを使う権限がありません。ユーザーを dialout グループに"
                                            "加える必要があるかもしれません（sudo usermod -aG dialout $USER の後、"
                                            "ログインし直してください）");
        break;
    case EBUSY:
    // EWOULDBLOCK is what flock gives in Open when another descriptor holds the lock.
    case EWOULDBLOCK: text += QCoreApplication::translate("PosixSerialDevice", ": ほかのプログラムがこのポートを使用中です"); break;
    case ENOENT:
    case ENODEV:
    case ENXIO: text += QCoreApplication::translate("PosixSerialDevice", ": このデバイスは接続されていません"); break;
    case ENOTTY: text += QCoreApplication::translate("PosixSerialDevice", ": シリアルポートではありません"); break;
    default: break;
    }
    return text;
}

// err is taken by value, so building the text cannot change the code that is reported, even when a
// call on the way sets errno.
DeviceResult PosixSerialDevice::Fail(int err) const
{
    return DeviceResult::failure(err, DescribeError(path_, err));
}

// Each descriptor stays in a guard until no step can fail any more, and only then moves into the
// members. A failed Open therefore leaves fd_ at -1 and closes whatever it had opened.
DeviceResult PosixSerialDevice::Open(const QString &path)
{
    if (fd_ >= 0)
        return DeviceResult::failure(EBUSY, DescribeError(path, EBUSY));
    path_ = path;
    // O_NONBLOCK keeps the open from waiting for a carrier and makes later reads and writes return
    // EAGAIN, on which WouldBlock rests. O_NOCTTY keeps the port from becoming the program's
    // controlling terminal.
    FdGuard fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return Fail(errno);
    // The lock keeps out programs that also use flock; TIOCEXCL below makes the kernel refuse
    // further opens by ordinary users. The lock goes when the descriptor is closed.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return Fail(errno);
    auto saved = std::make_unique<Saved>();
    // Read before anything is changed, so Close can restore it. This is also where a file that is
    // no terminal is turned away, with ENOTTY.
    if (::tcgetattr(fd.get(), &saved->tio) != 0)
        return Fail(errno);
    saved->haveTio2 = ::ioctl(fd.get(), kGetTermios2, &saved->tio2) == 0;
    if (::ioctl(fd.get(), TIOCEXCL) != 0)
        return Fail(errno);

    // Two wake-ups with different lives: wake ends both kinds of wait and is not read by either,
    // so it stays in force; writeWake ends a single WaitWritable, which consumes it.
    FdGuard wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    FdGuard writeWake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    FdGuard epoll(::epoll_create1(EPOLL_CLOEXEC));
    if (wake.get() < 0 || writeWake.get() < 0 || epoll.get() < 0)
        return Fail(errno);
    epoll_event ev{};
    // Edge-triggered: arriving bytes are reported once, and bytes left unread raise no new event
    // by themselves, so a reader should take all there is before waiting again.
    ev.events = EPOLLIN | EPOLLET;
    ev.data.fd = fd.get();
    if (::epoll_ctl(epoll.get(), EPOLL_CTL_ADD, fd.get(), &ev) != 0)
        return Fail(errno);
    // Level-triggered, unlike the port: once signalled, it makes every later WaitEvent return at
    // once.
    ev.events = EPOLLIN;
    ev.data.fd = wake.get();
    if (::epoll_ctl(epoll.get(), EPOLL_CTL_ADD, wake.get(), &ev) != 0)
        return Fail(errno);

    struct stat st {};
    // A pseudo-terminal is told by the major number of its character device; WriteConfig holds its
    // character format to what such a terminal accepts.
    isPty_ = ::fstat(fd.get(), &st) == 0 && S_ISCHR(st.st_mode) &&
             ((major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143) || major(st.st_rdev) == 3);
    saved_ = std::move(saved);
    // termios flags can say only that the rate is a special one, so the number itself is
    // remembered here; 0 means it is not known.
    customRate_ = saved_->haveTio2 ? saved_->tio2.c_ospeed : 0;
    fd_ = fd.release();
    wakeFd_ = wake.release();
    writeWakeFd_ = writeWake.release();
    epollFd_ = epoll.release();
    Counters start;
    // The driver's counters are running totals, so the values at opening become the zero point.
    // Breaks get a second base, so that WaitEvent noticing one does not hide it from TakeErrors.
    countersKnown_ = ReadCounters(start);
    errorBase_ = start;
    breakBase_ = start.brk;
    return {};
}

void PosixSerialDevice::Close()
{
    if (fd_ < 0)
        return;
    if (saved_) {
        // Restoring may fail on a hung-up line; there is nothing left to do then.
        if (saved_->haveTio2)
            (void)::ioctl(fd_, kSetTermios2, &saved_->tio2);
        else
            (void)::tcsetattr(fd_, TCSANOW, &saved_->tio);
    }
    (void)::ioctl(fd_, TIOCNXCL);
    // Settings and exclusive use are given back above while the port is still open. Each
    // descriptor becomes -1 here, so a second Close, such as the destructor's, returns at its
    // first test.
    CloseFd(epollFd_);
    CloseFd(writeWakeFd_);
    CloseFd(wakeFd_);
    CloseFd(fd_);
    saved_.reset();
}

// Only checks the sizes; no buffer is resized here.
DeviceResult PosixSerialDevice::SetBufferSizes(int32_t input, int32_t output)
{
    if (input <= 0 || output <= 0)
        return DeviceResult::failure(
            0, QStringLiteral("%1: buffer sizes must be positive (input %2, output %3)")
                   .arg(path_)
                   .arg(input)
                   .arg(output));
    return {};
}

DeviceResult PosixSerialDevice::ReadConfig(TPortConfig &config)
{
    termios t{};
    if (::tcgetattr(fd_, &t) != 0)
        return Fail(errno);
    KernelTermios2 t2{};
    // Rates outside the B-constants have to be asked for separately. If that fails, the rate
    // remembered last is used.
    if ((t.c_cflag & CBAUD) == kBaudOther && ::ioctl(fd_, kGetTermios2, &t2) == 0)
        customRate_ = t2.c_ospeed;
    config = posix::ConfigFromTermios(t, customRate_);
    return {};
}

DeviceResult PosixSerialDevice::SetCustomRate(uint32_t rate)
{
    KernelTermios2 t2{};
    if (::ioctl(fd_, kGetTermios2, &t2) != 0)
        return Fail(errno);
    // The output and input rates have a field each in c_cflag; both are cleared and set to
    // "other", which makes the kernel take the numbers in c_ospeed and c_ispeed. Everything else
    // stays as it was read.
    t2.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << kInputBaudShift));
    t2.c_cflag |= kBaudOther | (kBaudOther << kInputBaudShift);
    t2.c_ispeed = rate;
    t2.c_ospeed = rate;
    if (::ioctl(fd_, kSetTermios2, &t2) != 0)
        return Fail(errno);
    customRate_ = rate;
    return {};
}

// Maps the configuration onto the current settings, applies it, then reads back what the port
// took. A refusal after the first change puts the old settings back, and r.parts tells the caller
// which fields were concerned.
DeviceResult PosixSerialDevice::WriteConfig(const TPortConfig &config)
{
    termios before{};
    if (::tcgetattr(fd_, &before) != 0)
        return Fail(errno);
    // SetCustomRate overwrites customRate_, so the old number must be kept for restore.
    const uint32_t rateBefore = customRate_;
    termios t = before;
    std::optional<uint32_t> custom;
    // A configuration that cannot be mapped is refused here, before the port has been touched.
    if (posix::MapResult r = posix::MapConfig(t, config, custom); !r)
        return DeviceResult::failure(0, path_ + QStringLiteral(": ") + r.reason, r.parts);
    if (isPty_) {
        // A pseudo-terminal passes bytes unchanged and always keeps CS8
        // without parity; tcsetattr reports anything else as invalid.
        t.c_cflag = (t.c_cflag & ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR)) | CS8;
    }
    if (::tcsetattr(fd_, TCSANOW, &t) != 0)
        return Fail(errno);
    // The old flags go back first, then the old special rate, which the flags only mark as
    // "other". customRate_ is set last, so it holds the old number even if the port refuses it.
    const auto restore = [&] {
        (void)::tcsetattr(fd_, TCSANOW, &before);
        if ((before.c_cflag & CBAUD) == kBaudOther && rateBefore != 0)
            (void)SetCustomRate(rateBefore);
        customRate_ = rateBefore;
    };
    // Comes after tcsetattr, which would otherwise replace the special rate again.
    if (custom) {
        if (DeviceResult r = SetCustomRate(*custom); !r) {
            restore();
            r.parts = PartBaudRate;
            return r;
        }
    }
    // tcsetattr succeeds when any part was taken; check what the tty took.
    if (DeviceResult r = CheckTaken(t, config.BaudRate); !r) {
        restore();
        return r;
    }
    // The lines move only once the configuration has been accepted; a level without a value leaves
    // its line as it is.
    const posix::LineLevels levels = posix::LevelsForFlags(config.Flags);
    if (levels.dtr)
        SetModemLine(TIOCM_DTR, *levels.dtr);
    if (levels.rts)
        SetModemLine(TIOCM_RTS, *levels.rts);
    return {};
}

// Asks the port itself instead of relying on customRate_, so CheckTaken sees the real rate. An
// empty result leaves errno set for the caller.
std::optional<uint32_t> PosixSerialDevice::RateOf(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return std::nullopt;
    uint32_t custom = 0;
    if ((t.c_cflag & CBAUD) == kBaudOther) {
        KernelTermios2 t2{};
        if (::ioctl(fd, kGetTermios2, &t2) != 0)
            return std::nullopt;
        custom = t2.c_ospeed;
    }
    return posix::RateInEffect(t, custom);
}

DeviceResult PosixSerialDevice::CheckTaken(const termios &asked, uint32_t rate)
{
    termios after{};
    const std::optional<uint32_t> inEffect = RateOf(fd_);
    if (!inEffect || ::tcgetattr(fd_, &after) != 0)
        return Fail(errno);
    if (!posix::RateTaken(rate, *inEffect))
        return DeviceResult::failure(
            0,
            path_ + QCoreApplication::translate("PosixSerialDevice", ": このポートは %1 ビット/秒では動作できません（%2 ビット/秒で動作中）")
                        .arg(rate)
                        .arg(*inEffect),
            PartBaudRate);
    // The XOR keeps just the bits that differ: asked for CS8 with PARENB and given CS8 without it,
    // only PARENB remains and parts becomes PartParity, 0x04.
    const tcflag_t differ = (after.c_cflag ^ asked.c_cflag);
    uint32_t parts = 0;
    if (differ & CSIZE)
        parts |= PartByteSize;
    if (differ & (PARENB | PARODD | CMSPAR))
        parts |= PartParity;
    if (differ & CSTOPB)
        parts |= PartStopBits;
    if (differ & CRTSCTS)
        parts |= PartFlags;
    if (parts != 0)
        return DeviceResult::failure(
            0, path_ + QCoreApplication::translate("PosixSerialDevice", ": このポートはこの文字形式に対応していません"), parts);
    return {};
}

// Only checks the values; WaitWritable gets its time-out from its caller with each call.
DeviceResult PosixSerialDevice::SetTimeouts(const TCommTimeouts &timeouts)
{
    if (timeouts.ReadTotalTimeoutConstant < 0 || timeouts.WriteTotalTimeoutConstant < 0)
        return DeviceResult::failure(0, path_ + QStringLiteral(": time-outs cannot be negative"));
    return {};
}

void PosixSerialDevice::PurgeInput()
{
    if (fd_ >= 0)
        (void)::tcflush(fd_, TCIFLUSH);
}

void PosixSerialDevice::PurgeOutput()
{
    if (fd_ < 0)
        return;
    (void)::tcflush(fd_, TCOFLUSH);
    // Releases a writer blocked in WaitWritable, whose output may just have been discarded; it
    // returns Woken instead of waiting on.
    Signal(writeWakeFd_);
}

void PosixSerialDevice::SetModemLine(int line, bool on)
{
    // Refused on a pty; the line state is not looked at.
    (void)::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line);
}

void PosixSerialDevice::SetRts(bool on)
{
    if (fd_ >= 0)
        SetModemLine(TIOCM_RTS, on);
}

void PosixSerialDevice::SetDtr(bool on)
{
    if (fd_ >= 0)
        SetModemLine(TIOCM_DTR, on);
}

// Blocks until the output has been sent. A signal restarts the wait, while another error ends it
// quietly.
void PosixSerialDevice::Drain()
{
    if (fd_ >= 0)
        while (::tcdrain(fd_) != 0 && errno == EINTR) {
        }
}

// Fails on ports whose driver keeps no such counters, as on a pseudo-terminal; Open notes that in
// countersKnown_.
bool PosixSerialDevice::ReadCounters(Counters &out) const
{
    serial_icounter_struct c{};
    if (::ioctl(fd_, TIOCGICOUNT, &c) != 0)
        return false;
    out = {c.overrun, c.parity, c.frame, c.brk, c.buf_overrun};
    return true;
}

// Reports what has gone wrong since the last call, one bit per kind however often it happened:
// overrun going from 3 to 5 gives CE_OVERRUN once, and 5 is the new base. Comparing with != still
// works when a counter wraps round. If the counters cannot be read, the base stays and the errors
// wait for the next call.
uint32_t PosixSerialDevice::TakeErrors()
{
    std::lock_guard lock(countersLock_);
    Counters now;
    if (!countersKnown_ || !ReadCounters(now))
        return 0;
    uint32_t bits = 0;
    if (now.overrun != errorBase_.overrun)
        bits |= CE_OVERRUN;
    if (now.parity != errorBase_.parity)
        bits |= CE_RXPARITY;
    if (now.frame != errorBase_.frame)
        bits |= CE_FRAME;
    if (now.bufOverrun != errorBase_.bufOverrun)
        bits |= CE_RXOVER;
    if (now.brk != errorBase_.brk)
        bits |= CE_BREAK;
    errorBase_ = now;
    return bits;
}

int32_t PosixSerialDevice::InputCount()
{
    int n = 0;
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0)
        return 0;
    return n;
}

// Needs an open port and a count above 0, since a result of 0 bytes is taken as a hang-up.
IoResult PosixSerialDevice::Read(char *buffer, int32_t count)
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size_t(count));
        if (n > 0)
            return {IoResult::Done, int32_t(n), 0};
        if (n == 0)
            return {IoResult::Lost, 0, 0}; // end of file on a tty: hung up
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return {IoResult::WouldBlock, 0, 0};
        const int err = errno;
        return {IsLossError(err) ? IoResult::Lost : IoResult::Failed, 0, err};
    }
}

// Done may cover fewer bytes than count; the caller has to send the rest.
IoResult PosixSerialDevice::Write(const char *data, int32_t count)
{
    for (;;) {
        const ssize_t n = ::write(fd_, data, size_t(count));
        if (n >= 0)
            return {IoResult::Done, int32_t(n), 0};
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return {IoResult::WouldBlock, 0, 0};
        const int err = errno;
        return {IsLossError(err) ? IoResult::Lost : IoResult::Failed, 0, err};
    }
}

WaitStatus PosixSerialDevice::WaitWritable(int32_t timeoutMs)
{
    pollfd fds[3] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}, {writeWakeFd_, POLLIN, 0}};
    int n;
    // A negative time-out waits without limit. After a signal the wait starts again with the full
    // time-out, so it can last longer than asked.
    while ((n = ::poll(fds, 3, timeoutMs < 0 ? -1 : timeoutMs)) < 0 && errno == EINTR) {
    }
    if (n < 0)
        return WaitStatus::Lost;
    // Wake-ups are looked at before the port, so a request to stop wins over room to write.
    if (fds[1].revents)
        return WaitStatus::Woken;
    if (fds[2].revents) {
        Consume(writeWakeFd_);
        return WaitStatus::Woken;
    }
    // Tested before POLLOUT, because a lost port can report itself writable as well.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        return WaitStatus::Lost;
    if (fds[0].revents & POLLOUT)
        return WaitStatus::Ready;
    return WaitStatus::TimedOut;
}

PortEvent PosixSerialDevice::WaitEvent()
{
    // Two entries are enough: the port and wakeFd_ are all that epoll watches.
    epoll_event events[2];
    int n;
    while ((n = ::epoll_wait(epollFd_, events, 2, -1)) < 0 && errno == EINTR) {
    }
    PortEvent result;
    if (n < 0) {
        result.status = WaitStatus::Lost;
        return result;
    }
    bool woken = false, lost = false;
    for (int i = 0; i < n; ++i) {
        if (events[i].data.fd == wakeFd_) {
            woken = true;
        } else {
            if (events[i].events & (EPOLLHUP | EPOLLERR))
                lost = true;
            // Noted even when the port is lost, so the caller can still fetch the last bytes
            // received.
            if (events[i].events & EPOLLIN)
                result.received = true;
        }
    }
    {
        // The lock is shared with TakeErrors, so the two do not read the counters and move their
        // bases at the same time.
        std::lock_guard lock(countersLock_);
        Counters now;
        if (countersKnown_ && ReadCounters(now)) {
            result.brk = now.brk != breakBase_;
            breakBase_ = now.brk;
        }
    }
    // Woken outranks Lost, and Lost outranks Ready: a hang-up with bytes still waiting gives Lost
    // with received set.
    result.status = woken ? WaitStatus::Woken : lost ? WaitStatus::Lost : WaitStatus::Ready;
    return result;
}

// Lasting, because neither wait reads wakeFd_: until the port is closed, WaitEvent and
// WaitWritable both return Woken.
void PosixSerialDevice::Wake()
{
    if (wakeFd_ >= 0)
        Signal(wakeFd_);
}

} // namespace comm
