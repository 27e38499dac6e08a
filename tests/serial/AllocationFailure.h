// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes one allocation fail, for tests of what happens when memory cannot be
// had. The test binary replaces the global operator new to do this.
#include <cstddef>

namespace commtest {

// The next allocation of exactly size bytes on this thread throws std::bad_alloc.
void FailNextAllocationOfSize(std::size_t size);

} // namespace commtest
