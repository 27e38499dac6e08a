// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a blocking library call (Hamlib's) on a thread of its own while this
// thread's event loop serves the panel.
#include "tests/rigctl/RigctlTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

template <typename Call>
auto OffThread(Call call)
{
    std::future<decltype(call())> result = std::async(std::launch::async, std::move(call));
    EXPECT_TRUE(qtxtest::WaitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, kGuardMs));
    return result.get();
}
