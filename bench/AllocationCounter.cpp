/*
 * Replaces the global allocation operators with versions that count each call and then use the C
 * heap. Plain and nothrow forms of new go through Allocate, over-aligned ones through
 * AllocateAligned, and the delete forms end in Free. Memory taken by calling malloc directly does
 * not show in either counter.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed atomics: the log's listeners and test servers may allocate on other threads; the count must stay exact.
std::atomic<int64_t> g_allocations{0};
std::atomic<int64_t> g_frees{0};

void* Allocate(std::size_t size) {
    // Counted before the attempt, so a request that ends in bad_alloc is included.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as C11 asks of aligned_alloc: 100 bytes at 64
    // become 163 / 64 * 64 = 128.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

void Free(void* p) {
    // Deleting null is legal and frees nothing, so it is not counted.
    if (!p) return;
    g_frees.fetch_add(1, std::memory_order_relaxed);
    // free accepts blocks from both malloc and aligned_alloc, so every delete form can share this
    // path.
    std::free(p);
}
} // namespace

namespace Aeon::Bench {
int64_t AllocationCounter::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
int64_t AllocationCounter::Frees() {
    return g_frees.load(std::memory_order_relaxed);
}
// Blocks still live at a reset are counted as frees later, so Frees can then exceed Allocations.
void AllocationCounter::Reset() {
    g_allocations.store(0, std::memory_order_relaxed);
    g_frees.store(0, std::memory_order_relaxed);
}
} // namespace Aeon::Bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would terminate the program, so failure becomes the
    // null that nothrow callers test for.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
