#include "engine/async/TaskMemory.h"

#include <new>
#include <vector>

namespace Aeon::Async {
namespace {

constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 64; // blocks up to 4 KiB are recycled

struct FreeLists {
    std::vector<void*> lists[Classes];
    ~FreeLists() {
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
    if (c == 0 || c >= Classes) return ::operator new(bytes);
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
    if (c == 0 || c >= Classes) {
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
