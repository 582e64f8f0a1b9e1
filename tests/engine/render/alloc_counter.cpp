// Replaces the global operator new of the test binary. Kept in its own file so the compiler never
// inlines it next to a delete and mistakes malloc/free for a mismatched pair.
#include "tests/engine/render/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
std::atomic<std::size_t> gLargest{0};
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1);
        std::size_t seen = gLargest.load();
        while (n > seen && !gLargest.compare_exchange_weak(seen, n)) {
        }
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lh::test {
void StartCountingAllocations() {
    gAllocations = 0;
    gLargest = 0;
    gCounting = true;
}
long StopCountingAllocations() {
    gCounting = false;
    return gAllocations.load();
}
std::size_t LargestCountedAllocation() { return gLargest.load(); }
}  // namespace lh::test
