// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A component wired to a fake device and a recording clock.
#include "FakeSerialDevice.h"
#include "serial/CommX.h"

#include <gtest/gtest.h>

namespace commtest {

class CommXFake : public ::testing::Test {
protected:
    CommXFake()
    {
        comm.SetClock(clock);
        comm.SetDeviceFactory([d = dev] { return d; });
    }

    // Entries of the device log from index `from` on.
    QStringList LogFrom(qsizetype from) const { return dev->Log().mid(from); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeSerialDevice> dev = std::make_shared<FakeSerialDevice>(clock);
    TCommX comm;
};

// Runs f, which must raise ECommError, and gives the error.
template <class F>
ECommError Raised(F f)
{
    try {
        f();
    } catch (const ECommError &e) {
        return e;
    }
    ADD_FAILURE() << "no ECommError raised";
    return ECommError(QString());
}

} // namespace commtest
