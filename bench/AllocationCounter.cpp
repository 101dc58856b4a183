// Counts every heap allocation of the benchmark program, so a benchmark can report how many a
// steady-state frame makes. Replaces the global operator new/delete for this program only.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<int> g_traceLeft{0};
thread_local bool t_tracing = false;
} // namespace

uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(int count) {
    g_traceLeft.store(count, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceLeft.load(std::memory_order_relaxed) > 0 && !t_tracing) {
        t_tracing = true;
        g_traceLeft.fetch_sub(1, std::memory_order_relaxed);
        void* frames[24];
        int n = backtrace(frames, 24);
        static const char kLine[] = "--- allocation\n";
        (void)!write(2, kLine, sizeof kLine - 1);
        backtrace_symbols_fd(frames, n, 2);
        t_tracing = false;
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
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
