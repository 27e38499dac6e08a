// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// Routes global new and delete through malloc and free, with a one-shot failure armed per thread;
// 0 means disarmed.
thread_local std::size_t failSize = 0;

void *Allocate(std::size_t size)
{
    if (size != 0 && size == failSize) {
        // Disarmed before throwing, so later allocations of this size succeed.
        failSize = 0;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void commtest::FailNextAllocationOfSize(std::size_t size) { failSize = size; }

void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
