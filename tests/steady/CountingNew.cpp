// This test program's own operator new: it counts the allocations made on the thread that asked
// for a count, and hands the memory to malloc, so the sanitizers still see every block.
#include "steady/CountingNew.h"

#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
thread_local bool t_counting = false;
thread_local uint64_t t_count = 0;

// HH_ALLOC_TRACE=1 prints the call stack of each counted allocation (what to remove).
void Count() {
    if (!t_counting)
        return;
    ++t_count;
    static const bool trace = std::getenv("HH_ALLOC_TRACE") != nullptr;
    if (!trace)
        return;
    t_counting = false; // the trace itself may allocate
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char kLine[] = "--- allocation\n";
    (void)!write(2, kLine, sizeof kLine - 1);
    backtrace_symbols_fd(frames, n, 2);
    t_counting = true;
}
} // namespace

namespace steady {
void StartCounting() {
    t_count = 0;
    t_counting = true;
}
uint64_t StopCounting() {
    t_counting = false;
    return t_count;
}
} // namespace steady

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
