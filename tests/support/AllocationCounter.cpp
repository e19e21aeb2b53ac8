#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Apart, so a debugger can stop here to see who allocates.
__attribute__((noinline)) void CountAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

namespace testing_support {
void StartCountingAllocations() {
    allocations = 0;
    counting = true;
}
long StopCountingAllocations() {
    counting = false;
    return allocations.load();
}
} // namespace testing_support

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The library's temporary buffers use the nothrow forms; under a sanitizer their memory must
// come back through the matching delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) CountAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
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
