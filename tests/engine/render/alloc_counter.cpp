// Replaces the global operator new of the test binary. Kept in its own file so the compiler never
// inlines it next to a delete and mistakes malloc/free for a mismatched pair.
#include "tests/engine/render/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lh::test {
void StartCountingAllocations() {
    gAllocations = 0;
    gCounting = true;
}
long StopCountingAllocations() {
    gCounting = false;
    return gAllocations.load();
}
}  // namespace lh::test
