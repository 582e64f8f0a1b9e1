#pragma once
// Counts heap allocations made through operator new between Start and Stop (main thread tests).
namespace lh::test {
void StartCountingAllocations();
// Stops counting and returns how many allocations happened since Start.
long StopCountingAllocations();
}  // namespace lh::test
