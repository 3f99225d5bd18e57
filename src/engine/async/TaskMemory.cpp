#include "engine/async/TaskMemory.h"

#include <new>
#include <vector>

namespace Aeon::Async {
namespace {

constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 64; // blocks up to 4 KiB are recycled

// Under the address sanitizer every frame comes from the heap and goes back to it: a recycled block would carry
// the allocation stack of its first owner into a leak report, and hide a use after free behind the next owner.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Recycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Recycle = false;
#else
constexpr bool Recycle = true;
#endif
#else
constexpr bool Recycle = true;
#endif

// Set once this thread's lists are destroyed. Tasks still held by objects that outlive them (process-wide
// containers torn down at exit) then take and give back plain heap memory instead of a destroyed list's.
thread_local bool t_listsGone = false;

struct FreeLists {
    std::vector<void*> lists[Classes];
    ~FreeLists() {
        t_listsGone = true;
        for (auto& list : lists) {
            for (void* block : list)
                ::operator delete(block);
        }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + Granule - 1) / Granule;
}

} // namespace

void* TaskMemory::Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (!Recycle || c == 0 || c >= Classes || t_listsGone)
        return ::operator new(c* Granule > bytes ? c * Granule : bytes);
    auto& list = Lists().lists[c];
    if (!list.empty()) {
        void* block = list.back();
        list.pop_back();
        return block;
    }
    return ::operator new(c* Granule);
}

void TaskMemory::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(bytes);
    if (!Recycle || c == 0 || c >= Classes || t_listsGone) {
        ::operator delete(block);
        return;
    }
    auto& list = Lists().lists[c];
    try {
        list.push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

} // namespace Aeon::Async
