#include "engine/async/TaskMemory.h"

#include <new>
#include <vector>

namespace Aeon::Async {
namespace {

constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 64; // blocks up to 4 KiB are recycled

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
    if (c == 0 || c >= Classes || t_listsGone) return ::operator new(c* Granule > bytes ? c * Granule : bytes);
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
    if (c == 0 || c >= Classes || t_listsGone) {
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
