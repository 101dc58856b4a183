#pragma once

#include <cstdint>

// The program's own operator new for the benchmarks and the steady-frame test: it counts the heap
// allocations made on a thread that asked for a count (other threads, such as a service's worker,
// are not counted) and hands the memory to malloc, so the sanitizers still see every block. Link
// AllocationCounter.cpp into a program to replace its global operator new and delete.

// Counts the allocations this thread makes from now on.
void StartCountingAllocations();
// Stops counting; the allocations this thread made since StartCountingAllocations.
uint64_t StopCountingAllocations();
// Prints to stderr the call stack of each of the next `count` counted allocations (to find what
// a frame still allocates: HH_ALLOC_TRACE=N on BM_Frame_Level or on the steady-frame test).
void TraceAllocations(int count);
