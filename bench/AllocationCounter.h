#pragma once

#include <cstdint>

// Heap allocations made by this process so far (the benchmark program counts every operator new).
uint64_t AllocationCount();
// Prints the call stack of each of the next `count` allocations to stderr (finding what a steady
// frame still allocates: HH_ALLOC_TRACE=N on BM_Frame_Level).
void TraceAllocations(int count);
