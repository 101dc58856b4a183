/*
 * Each operator new form reports to Count() and then takes its memory from malloc, which is why
 * the delete forms just call free. Counting, its total and the trace budget are thread-local, so a
 * start, stop or trace request touches the calling thread alone and needs no lock. A trace budget
 * is spent only while counting is on, and what is left of it survives a stop.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
thread_local bool t_counting = false;
thread_local uint64_t t_count = 0;
thread_local int t_traceLeft = 0;

void Count() {
    if (!t_counting)
        return;
    ++t_count;
    if (t_traceLeft <= 0)
        return;
    --t_traceLeft;
    t_counting = false; // the trace itself may allocate
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char kLine[] = "--- allocation\n";
    (void)!write(2, kLine, sizeof kLine - 1);
    backtrace_symbols_fd(frames, n, 2);
    t_counting = true;
}
} // namespace

void StartCountingAllocations() {
    t_count = 0;
    t_counting = true;
}

uint64_t StopCountingAllocations() {
    t_counting = false;
    return t_count;
}

void TraceAllocations(int count) {
    t_traceLeft = count;
}

void* operator new(std::size_t size) {
    Count();
    // malloc(0) may return null, which would be thrown here as bad_alloc, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array allocation once, in the scalar form.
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
