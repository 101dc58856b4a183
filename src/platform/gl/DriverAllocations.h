#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hh {

// Mesa keeps some allocations for the life of the process (driver start-up, shader variants it
// compiles on first use), in code built without frame pointers, so leak reports about them
// cannot even be attributed. While one of these lives, allocations on this thread are left out
// of leak checking; it brackets only calls into SDL's video and GL.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() {} // user-provided, so an unused guard is no warning
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace hh
