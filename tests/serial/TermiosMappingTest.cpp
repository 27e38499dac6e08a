// SPDX-License-Identifier: GPL-3.0-or-later
// The termios mapping, each setting on a zeroed termios.
#include "serial/PosixTermios.h"

#include <gtest/gtest.h>

using namespace comm;
using namespace comm::posix;

namespace {

// Checks the translation between port settings and termios in memory, with no device opened. Most
// tests start from this zeroed structure, some with stale bits added to prove that they get
// cleared, then call one Map function and look at the flags. A refusal comes back as a result that
// is not ok, with a reason and the parts concerned. Later tests put a whole configuration through
// MapConfig, read it back with ConfigFromTermios, and judge the rate a port reports.
termios Zeroed()
{
    // The braces zero every field, control characters included. A plain local would hold
    // indeterminate values and the comparisons with 0 would mean nothing.
    termios t{};
    return t;
}

TEST(TermiosMapping, RawModeClearsLineDisciplineAndEnablesReceiver)
{
    termios t = Zeroed();
    // The input, output and local flags are set beforehand, so the zero checks below prove
    // clearing rather than an untouched structure.
    t.c_iflag = ICRNL | IXANY | ISTRIP | BRKINT;
    t.c_oflag = OPOST;
    t.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    MapRawMode(t);
    EXPECT_EQ(t.c_iflag, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag, 0u);
    // CLOCAL makes the port ignore the modem status lines and CREAD lets it receive; both must be
    // added to an empty c_cflag.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(t.c_cc[VMIN], 1); // non-blocking reads report EAGAIN, not 0
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST(TermiosMapping, BitRates)
{
    struct Row {
        int64_t rate;
        bool ok;
        speed_t speed;       // for standard rates
        bool custom;
    };
    // Rates with a B constant go into termios directly; 14400, 56000 and 256000 take the custom
    // path. The last row does not fit 32 bits: cut down to uint32_t it would become 0, so the
    // range has to be checked on the 64-bit value.
    const Row rows[] = {
        {300, true, B300, false},      {2400, true, B2400, false},
        {9600, true, B9600, false},    {115200, true, B115200, false},
        {14400, true, 0, true},        {56000, true, 0, true},
        {256000, true, 0, true},       {0, false, 0, false},
        {-9600, false, 0, false},      {int64_t(1) << 32, false, 0, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.rate);
        termios t = Zeroed();
        // Filled only when termios has no constant for the rate; the standard rows require it to
        // stay empty.
        std::optional<uint32_t> custom;
        const MapResult m = MapBitRate(t, r.rate, custom);
        ASSERT_EQ(m.ok, r.ok);
        if (!r.ok) {
            EXPECT_FALSE(m.reason.isEmpty());
            continue;
        }
        if (r.custom) {
            ASSERT_TRUE(custom.has_value());
            EXPECT_EQ(*custom, uint32_t(r.rate));
            EXPECT_EQ(t.c_cflag & CBAUD, kBaudOther);
            // The input rate has its own field, kInputBaudShift bits above the output rate. Both
            // must hold kBaudOther, or the two directions could run at different rates.
            EXPECT_EQ((t.c_cflag >> kInputBaudShift) & CBAUD, kBaudOther);
        } else {
            EXPECT_FALSE(custom.has_value());
            EXPECT_EQ(cfgetospeed(&t), r.speed);
            EXPECT_EQ(cfgetispeed(&t), r.speed);
            // The reverse lookup must lead back to the number asked for.
            EXPECT_EQ(RateOfSpeed(r.speed), uint32_t(r.rate));
        }
    }
}

TEST(TermiosMapping, ByteSizes)
{
    const std::pair<int, tcflag_t> good[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};
    for (auto [size, bits] : good) {
        termios t = Zeroed();
        // CS8 has every CSIZE bit set, so or-ing CS5 onto it would still read as CS8.
        t.c_cflag = CS8; // replaced, not or-ed
        ASSERT_TRUE(MapByteSize(t, size)) << size;
        EXPECT_EQ(t.c_cflag & CSIZE, bits) << size;
    }
    for (int size : {0, 4, 9, 16}) {
        termios t = Zeroed();
        const MapResult m = MapByteSize(t, size);
        EXPECT_FALSE(m) << size;
        // The reason has to quote the refused number, so the user can see which value was meant.
        EXPECT_TRUE(m.reason.contains(QString::number(size)));
        // A refused size leaves the flags as they were.
        EXPECT_EQ(t.c_cflag, 0u);
    }
}

TEST(TermiosMapping, Parity)
{
    struct Row {
        int parity;
        bool check;
        tcflag_t cflag;
        bool inpck;
    };
    // The check column affects INPCK alone: even parity without checking still sends a parity bit
    // through PARENB. With no parity there is nothing to check, so INPCK stays off even when
    // checking is asked for. CMSPAR turns odd into mark and even into space.
    const Row rows[] = {
        {NoParity, true, 0, false},
        {OddParity, true, PARENB | PARODD, true},
        {EvenParity, true, PARENB, true},
        {EvenParity, false, PARENB, false},
        {MarkParity, true, PARENB | PARODD | CMSPAR, true},
        {SpaceParity, true, PARENB | CMSPAR, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.parity);
        termios t = Zeroed();
        t.c_cflag = PARODD | CMSPAR; // stale bits are cleared
        // Set beforehand, so the rows that expect no INPCK prove that it is cleared.
        t.c_iflag = INPCK;
        ASSERT_TRUE(MapParity(t, r.parity, r.check));
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), r.cflag);
        EXPECT_EQ(bool(t.c_iflag & INPCK), r.inpck);
    }
    termios t = Zeroed();
    // A code outside the five kinds in the table is refused.
    EXPECT_FALSE(MapParity(t, 5, true));
}

TEST(TermiosMapping, StopBits)
{
    struct Row {
        int stop, size;
        bool ok, cstopb;
    };
    // Termios has a single bit for a longer stop. The UART reads it as 1.5 stop bits with 5 data
    // bits and as 2 with more, so whether a stop setting can be had depends on the size: 1.5
    // passes only with 5, and 2 is refused there.
    const Row rows[] = {
        {OneStopBit, 8, true, false},   {TwoStopBits, 8, true, true},
        {TwoStopBits, 7, true, true},   {One5StopBits, 5, true, true},
        {One5StopBits, 8, false, false}, {One5StopBits, 7, false, false},
        {TwoStopBits, 5, false, false}, {3, 8, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.stop << " with " << r.size);
        termios t = Zeroed();
        const MapResult m = MapStopBits(t, r.stop, r.size);
        ASSERT_EQ(m.ok, r.ok);
        // Checked for refused rows too, where CSTOPB must stay clear.
        EXPECT_EQ(bool(t.c_cflag & CSTOPB), r.cstopb);
        if (!r.ok) {
            EXPECT_FALSE(m.reason.isEmpty());
        }
    }
}

TEST(TermiosMapping, FlowControlWords)
{
    struct Row {
        uint32_t flags;
        bool ok;
        bool crtscts, ixon, ixoff;
    };
    // CRTSCTS switches both directions together, so 0x2017 is accepted while 0x1017 and 0x2013,
    // each with one half of the pair, are refused. XON/XOFF has a bit for each direction: 0x1113
    // lacks only the 0x0200 of 0x1313 and loses only IXOFF.
    const Row rows[] = {
        {0x2017, true, true, false, false},  // RTS/CTS
        {0x1313, true, false, true, true},   // XON/XOFF
        {0x0013, true, false, false, false}, // half duplex, RTS idles low
        {0x1013, true, false, false, false}, // half duplex RTS high, and none
        {0x1113, true, false, true, false},  // XON/XOFF on output only
        {0x102B, false, false, false, false}, // DTR/DSR handshaking
        {0x1053, false, false, false, false}, // DSR sensitivity
        {0x1017, false, false, false, false}, // CTS watched, RTS not handshaking
        {0x2013, false, false, false, false}, // RTS handshaking, CTS not watched
        {0x3013, false, false, false, false}, // RTS toggling
        {0x1012, false, false, false, false}, // not binary
        {0x1813, false, false, false, false}, // NUL discarding
        {0x5013, false, false, false, false}, // abort on error
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.flags);
        termios t = Zeroed();
        // A stale IXANY would let any received character restart stopped output, so accepted words
        // must clear it.
        t.c_iflag = IXANY;
        const MapResult m = MapFlowControl(t, r.flags);
        ASSERT_EQ(m.ok, r.ok);
        if (!r.ok) {
            EXPECT_FALSE(m.reason.isEmpty());
            EXPECT_EQ(t.c_cflag, 0u); // nothing applied
            continue;
        }
        EXPECT_EQ(bool(t.c_cflag & CRTSCTS), r.crtscts);
        EXPECT_EQ(bool(t.c_iflag & IXON), r.ixon);
        EXPECT_EQ(bool(t.c_iflag & IXOFF), r.ixoff);
        EXPECT_FALSE(t.c_iflag & IXANY);
    }
}

TEST(TermiosMapping, FlowCharacters)
{
    termios t = Zeroed();
    ASSERT_TRUE(MapFlowChars(t, 17, 19));
    EXPECT_EQ(t.c_cc[VSTART], 17);
    EXPECT_EQ(t.c_cc[VSTOP], 19);
    termios same = Zeroed();
    // One byte cannot serve as both start and stop, so equal characters are refused.
    EXPECT_FALSE(MapFlowChars(same, 19, 19));
}

TEST(TermiosMapping, IdleLineLevels)
{
    struct Row {
        uint32_t flags;
        // An empty value means that the level is not ours to set.
        std::optional<bool> dtr, rts;
    };
    const Row rows[] = {
        {0x2017, true, std::nullopt}, // RTS under handshake control
        {0x1313, true, true},
        {0x0013, true, false},
        {0x1013, true, true},
        {0x0001, false, false},
    };
    for (const Row &r : rows) {
        const LineLevels l = LevelsForFlags(r.flags);
        EXPECT_EQ(l.dtr, r.dtr) << std::hex << r.flags;
        EXPECT_EQ(l.rts, r.rts) << std::hex << r.flags;
    }
}

TEST(TermiosMapping, WholeConfigurationRoundTrips)
{
    struct Row {
        uint32_t rate, flags;
        uint8_t size, parity, stop;
    };
    // The rows cover a custom rate, 14400, and the pairing of 1.5 stop bits with 5 data bits. Flag
    // words must be ones termios can tell apart: 0x0013 sets the same flow bits as 0x1013, so only
    // the latter can come back unchanged.
    const Row rows[] = {
        {9600, 0x2017, 8, NoParity, OneStopBit},
        {2400, 0x1013, 7, EvenParity, OneStopBit},
        {300, 0x1313, 7, OddParity, TwoStopBits},
        {14400, 0x1013, 5, NoParity, One5StopBits},
        {115200, 0x1313, 6, SpaceParity, OneStopBit},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.rate);
        TPortConfig c;
        c.BaudRate = r.rate;
        c.Flags = r.flags;
        c.ByteSize = r.size;
        c.Parity = r.parity;
        c.StopBits = r.stop;
        c.XonChar = 17;
        c.XoffChar = 19;
        termios t = Zeroed();
        std::optional<uint32_t> custom;
        ASSERT_TRUE(MapConfig(t, c, custom));
        // For 14400 termios holds just the kBaudOther marker, so the number itself has to be
        // handed back in. Standard rates leave custom empty and pass 0.
        const TPortConfig back = ConfigFromTermios(t, custom.value_or(0));
        EXPECT_EQ(back.BaudRate, c.BaudRate);
        EXPECT_EQ(back.ByteSize, c.ByteSize);
        EXPECT_EQ(back.Parity, c.Parity);
        EXPECT_EQ(back.StopBits, c.StopBits);
        EXPECT_EQ(back.Flags, c.Flags);
        EXPECT_EQ(back.XonChar, 17);
        EXPECT_EQ(back.XoffChar, 19);
    }
}

TEST(TermiosMapping, WholeConfigurationStopsAtFirstRefusal)
{
    TPortConfig c;
    c.BaudRate = 9600;
    c.Flags = 0x1013;
    // The one bad value here; the rate is valid, so the reason must speak of data bits.
    c.ByteSize = 4;
    c.XonChar = 17;
    c.XoffChar = 19;
    termios t = Zeroed();
    std::optional<uint32_t> custom;
    const MapResult m = MapConfig(t, c, custom);
    EXPECT_FALSE(m);
    EXPECT_TRUE(m.reason.contains(QStringLiteral("data bits")));
}

} // namespace

namespace {

// The rate a tty reports after a write, against the rate asked for: a UART
// that kept its old rate or clipped the new one did not take it.
TEST(TermiosMapping, RateReadBack)
{
    termios t = Zeroed();
    cfsetospeed(&t, B115200);
    EXPECT_EQ(RateInEffect(t, 0), 115200u);
    // Only the rate field is replaced. With the marker in place the second argument supplies the
    // rate; for B115200 above it was not needed.
    t.c_cflag = (t.c_cflag & ~tcflag_t(CBAUD)) | kBaudOther;
    EXPECT_EQ(RateInEffect(t, 14400), 14400u);

    struct Row {
        uint32_t asked, inEffect;
        bool taken;
    };
    // The difference is measured against the rate asked for: 55000 is 1000 / 56000 = 1.8 % off and
    // passes, 54800 is 2.1 % off and fails. 250000 for 256000 is 2.3 % off, so it already counts
    // as clipped.
    const Row rows[] = {
        {9600, 9600, true},      {14400, 14400, true},   // exact
        {256000, 250000, false}, {256000, 230400, false}, // clipped
        {115200, 9600, false},                              // old rate kept
        {56000, 55000, true},                               // within 2 %
        {56000, 54800, false},                              // beyond 2 %
        {9600, 0, false},                                   // no rate at all
    };
    for (const Row &r : rows)
        EXPECT_EQ(RateTaken(r.asked, r.inEffect), r.taken) << r.asked << " " << r.inEffect;
}

// A refusal names the parts it concerns, so the component can tell a clash
// with a part that a later step sets from a refusal of its own.
TEST(TermiosMapping, RefusalsNameTheirParts)
{
    termios t = Zeroed();
    std::optional<uint32_t> custom;
    EXPECT_EQ(MapBitRate(t, 0, custom).parts, PartBaudRate);
    EXPECT_EQ(MapByteSize(t, 4).parts, PartByteSize);
    EXPECT_EQ(MapParity(t, 9, true).parts, PartParity);
    // Parts are bits that can be combined. This clash names both, since changing either the stop
    // bits or the size could resolve it.
    EXPECT_EQ(MapStopBits(t, TwoStopBits, 5).parts, PartStopBits | PartByteSize);
    EXPECT_EQ(MapStopBits(t, One5StopBits, 8).parts, PartStopBits | PartByteSize);
    // No size goes with stop code 7, so the size is not named.
    EXPECT_EQ(MapStopBits(t, 7, 8).parts, PartStopBits);
    EXPECT_EQ(MapFlowControl(t, fBinary | fOutxDsrFlow).parts, PartFlags);
    EXPECT_EQ(MapFlowChars(t, 0, 0).parts, PartXonChar | PartXoffChar);
}

} // namespace
