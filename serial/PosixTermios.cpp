// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PosixTermios.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace comm::posix {

namespace {

// Translates a port configuration into termios fields and reads termios fields back into a
// configuration. MapConfig drives the forward path: raw mode first, then one setting after another
// on the same termios until one is refused. The work is done on the structures passed in, with no
// system call, so applying the result is left to the caller. A rate without a B-constant does not
// fit in the termios fields and travels beside it as customRate in both directions. One rate table
// serves both ways, and RateInEffect with RateTaken judges a rate that was read back.
struct SpeedEntry {
    uint32_t rate;
    speed_t speed;
};

// Searched by rate in MapBitRate and by speed in RateOfSpeed. The array length is written out, so
// a new entry needs it raised too.
constexpr std::array<SpeedEntry, 30> kSpeeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

} // namespace

// IXON, IXOFF and INPCK are left alone here because MapFlowControl and MapParity set or clear them
// later. PARMRK must be off, or the tty would insert marker bytes into the received data.
void MapRawMode(termios &t)
{
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY |
                           IMAXBEL | IUCLC | IGNPAR);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1; // with O_NONBLOCK: EAGAIN when empty, 0 only at hang-up
    t.c_cc[VTIME] = 0;
}

MapResult MapBitRate(termios &t, int64_t rate, std::optional<uint32_t> &customRate)
{
    // Cleared before any return, so a value from an earlier call cannot pass for the rate of this
    // one.
    customRate.reset();
    // The upper bound keeps the later cast to uint32_t lossless.
    if (rate <= 0 || rate > 0x7fffffff)
        return MapResult::refuse(QStringLiteral("bit rate %1 is not a positive number").arg(rate), PartBaudRate);
    for (const SpeedEntry &e : kSpeeds) {
        if (e.rate == rate) {
            cfsetispeed(&t, e.speed);
            cfsetospeed(&t, e.speed);
            return {};
        }
    }
    // Output and input rate have separate fields in c_cflag, and both get the "other rate" code.
    // For example, 250000 is not in the table, so both fields are set and customRate becomes
    // 250000.
    t.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << kInputBaudShift));
    t.c_cflag |= kBaudOther | (kBaudOther << kInputBaudShift);
    customRate = uint32_t(rate);
    return {};
}

MapResult MapByteSize(termios &t, int byteSize)
{
    static constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    if (byteSize < 5 || byteSize > 8)
        return MapResult::refuse(
            QStringLiteral("%1 data bits: the port supports 5 to 8").arg(byteSize), PartByteSize);
    // CSIZE is a field of several bits, so the old size is cleared before the new one is set. 7
    // data bits pick sizes[2], which is CS7.
    t.c_cflag = (t.c_cflag & ~tcflag_t(CSIZE)) | sizes[byteSize - 5];
    return {};
}

MapResult MapParity(termios &t, int parity, bool checkParity)
{
    tcflag_t bits = 0;
    switch (parity) {
    case NoParity: break;
    case OddParity: bits = PARENB | PARODD; break;
    case EvenParity: bits = PARENB; break;
    case MarkParity: bits = PARENB | PARODD | CMSPAR; break;
    case SpaceParity: bits = PARENB | CMSPAR; break;
    default: return MapResult::refuse(QStringLiteral("parity code %1 is unknown").arg(parity), PartParity);
    }
    // All three bits are cleared first; going from mark to even parity would otherwise leave
    // PARODD and CMSPAR set.
    t.c_cflag = (t.c_cflag & ~tcflag_t(PARENB | PARODD | CMSPAR)) | bits;
    if (bits != 0 && checkParity)
        t.c_iflag |= INPCK;
    else
        t.c_iflag &= ~tcflag_t(INPCK);
    return {};
}

// CSTOPB is a single bit that means 1.5 or 2 stop bits depending on the character size, so
// byteSize decides which request is valid.
MapResult MapStopBits(termios &t, int stopBits, int byteSize)
{
    switch (stopBits) {
    case OneStopBit: t.c_cflag &= ~tcflag_t(CSTOPB); return {};
    case One5StopBits:
        if (byteSize != 5)
            return MapResult::refuse(
                QStringLiteral("1.5 stop bits exist only with 5 data bits, not with %1")
                    .arg(byteSize), PartStopBits | PartByteSize);
        t.c_cflag |= CSTOPB;
        return {};
    case TwoStopBits:
        if (byteSize == 5)
            return MapResult::refuse(
                QStringLiteral("2 stop bits are not possible with 5 data bits"), PartStopBits | PartByteSize);
        t.c_cflag |= CSTOPB;
        return {};
    default: return MapResult::refuse(QStringLiteral("stop-bit code %1 is unknown").arg(stopBits), PartStopBits);
    }
}

// Every refusal comes before the first change to t, so a refused set of flags leaves t untouched.
MapResult MapFlowControl(termios &t, uint32_t flags)
{
    if (!(flags & fBinary))
        return MapResult::refuse(QStringLiteral("only binary mode is supported"), PartFlags);
    const uint32_t dtr = flags & fDtrControlMask;
    const uint32_t rts = flags & fRtsControlMask;
    if (dtr == DtrControlHandshake || (flags & (fOutxDsrFlow | fDsrSensitivity)))
        return MapResult::refuse(QStringLiteral("DTR/DSR handshaking is not supported on Linux"), PartFlags);
    if (dtr == fDtrControlMask)
        return MapResult::refuse(QStringLiteral("DTR control code 3 is unknown"), PartFlags);
    if (rts == RtsControlToggle)
        return MapResult::refuse(QStringLiteral("RTS toggling is not supported on Linux"), PartFlags);
    const bool cts = flags & fOutxCtsFlow;
    // CRTSCTS switches both directions together, so CTS flow and RTS handshake must be both on or
    // both off.
    if (cts != (rts == RtsControlHandshake))
        return MapResult::refuse(
            QStringLiteral("RTS/CTS flow control works only in both directions on Linux"), PartFlags);
    if (flags & (fErrorChar | fNull | fAbortOnError))
        return MapResult::refuse(
            QStringLiteral("error-character, NUL-discard and abort-on-error modes are not "
                           "supported on Linux"), PartFlags);
    if (cts)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~tcflag_t(CRTSCTS);
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (flags & fOutX)
        t.c_iflag |= IXON;
    if (flags & fInX)
        t.c_iflag |= IXOFF;
    return {};
}

MapResult MapFlowChars(termios &t, char xon, char xoff)
{
    // The uint8_t cast makes the message show a character such as 0x91 as 145, not as a negative
    // number.
    if (xon == xoff)
        return MapResult::refuse(
            QStringLiteral("XON and XOFF are the same character (%1)").arg(int(uint8_t(xon))), PartXonChar | PartXoffChar);
    t.c_cc[VSTART] = cc_t(xon);
    t.c_cc[VSTOP] = cc_t(xoff);
    return {};
}

// Stops at the first refusal, by which time t already holds the earlier settings and customRate
// may be set. The caller must pass a copy it can discard when the result is not ok.
MapResult MapConfig(termios &t, const TPortConfig &config, std::optional<uint32_t> &customRate)
{
    MapRawMode(t);
    MapResult r = MapBitRate(t, config.BaudRate, customRate);
    if (r)
        r = MapByteSize(t, config.ByteSize);
    if (r)
        r = MapParity(t, config.Parity, config.Flags & fParity);
    if (r)
        r = MapStopBits(t, config.StopBits, config.ByteSize);
    if (r)
        r = MapFlowControl(t, config.Flags);
    if (r)
        r = MapFlowChars(t, config.XonChar, config.XoffChar);
    return r;
}

// Handshake codes fall to the default branches and leave the level empty, which differs from
// false: the line is then not to be driven by hand.
LineLevels LevelsForFlags(uint32_t flags)
{
    LineLevels levels;
    switch (flags & fDtrControlMask) {
    case DtrControlDisable: levels.dtr = false; break;
    case DtrControlEnable: levels.dtr = true; break;
    default: break;
    }
    switch (flags & fRtsControlMask) {
    case RtsControlDisable: levels.rts = false; break;
    case RtsControlEnable: levels.rts = true; break;
    default: break;
    }
    return levels;
}

uint32_t RateInEffect(const termios &t, uint32_t customRate)
{
    // The whole CBAUD field is compared, since codes of high standard rates such as B57600 can
    // contain the same bit.
    return (t.c_cflag & CBAUD) == kBaudOther ? customRate : RateOfSpeed(cfgetospeed(&t));
}

bool RateTaken(uint32_t asked, uint32_t inEffect)
{
    // Signed 64-bit arithmetic keeps the difference from wrapping and the product from
    // overflowing. For 115200 the largest accepted difference is 2304, as 2304 * 50 = 115200. An
    // unknown rate of 0 never passes.
    const auto diff = int64_t(asked) - int64_t(inEffect);
    return inEffect != 0 && std::abs(diff) * 50 <= int64_t(asked);
}

uint32_t RateOfSpeed(speed_t speed)
{
    for (const SpeedEntry &e : kSpeeds)
        if (e.speed == speed)
            return e.rate;
    return 0;
}

TPortConfig ConfigFromTermios(const termios &t, uint32_t customRate)
{
    TPortConfig c;
    c.BaudRate = RateInEffect(t, customRate);
    switch (t.c_cflag & CSIZE) {
    case CS5: c.ByteSize = 5; break;
    case CS6: c.ByteSize = 6; break;
    case CS7: c.ByteSize = 7; break;
    default: c.ByteSize = 8; break;
    }
    if (!(t.c_cflag & PARENB))
        c.Parity = NoParity;
    else if (t.c_cflag & CMSPAR)
        c.Parity = (t.c_cflag & PARODD) ? MarkParity : SpaceParity;
    else
        c.Parity = (t.c_cflag & PARODD) ? OddParity : EvenParity;
    if (t.c_cflag & CSTOPB)
        c.StopBits = c.ByteSize == 5 ? One5StopBits : TwoStopBits;
    else
        c.StopBits = OneStopBit;
    // Termios holds no DTR level, so DTR is reported as enabled.
    c.Flags = fBinary | DtrControlEnable;
    // Checking is on when a parity is checked, and reads as on without parity.
    if ((t.c_iflag & INPCK) || !(t.c_cflag & PARENB))
        c.Flags |= fParity;
    // CTS flow and RTS handshake are reported as a pair, the only combination with CTS flow that
    // MapFlowControl accepts.
    if (t.c_cflag & CRTSCTS)
        c.Flags |= fOutxCtsFlow | RtsControlHandshake;
    else
        c.Flags |= RtsControlEnable;
    if (t.c_iflag & IXON)
        c.Flags |= fOutX;
    if (t.c_iflag & IXOFF)
        c.Flags |= fInX;
    c.XonChar = char(t.c_cc[VSTART]);
    c.XoffChar = char(t.c_cc[VSTOP]);
    return c;
}

} // namespace comm::posix
