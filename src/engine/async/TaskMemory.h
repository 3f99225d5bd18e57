#pragma once
#include <cstddef>

namespace Aeon::Async {

// Memory for coroutine frames and task states, recycled by size: a game starts the same kinds of short waits over
// and over (a counter step, a bonus tick), so after the first few a task costs no trip to the heap. Blocks are kept
// per thread and never given back; large frames go to the heap as usual.
class TaskMemory {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
};

// An allocator over TaskMemory, for the shared state of a task.
template <typename T> struct TaskAllocator {
    using value_type = T;
    TaskAllocator() = default;
    template <typename U> TaskAllocator(const TaskAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TaskMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { TaskMemory::Free(p, n * sizeof(T)); }
    template <typename U> bool operator==(const TaskAllocator<U>&) const noexcept { return true; }
};

} // namespace Aeon::Async
