#pragma once

#include <cstdint>

namespace steady {
// Counts the heap allocations this thread makes from now on (other threads are not counted).
void StartCounting();
// Stops counting; the allocations made since StartCounting.
uint64_t StopCounting();
} // namespace steady
