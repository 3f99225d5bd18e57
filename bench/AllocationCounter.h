#pragma once
#include <cstdint>

namespace Aeon::Bench {

// How many times the program has called operator new so far. The benchmark program counts every allocation, so a
// benchmark can report allocations per frame: the number steady-state frames must keep at zero.
uint64_t Allocations();

} // namespace Aeon::Bench
