#pragma once
// Counts heap allocations made through operator new between Start and Stop (main thread tests).
#include <cstddef>

namespace lh::test {
void StartCountingAllocations();
// Stops counting and returns how many allocations happened since Start.
long StopCountingAllocations();
// The largest single allocation between the last Start and Stop, in bytes.
std::size_t LargestCountedAllocation();
}  // namespace lh::test
