#pragma once

#include <functional>

namespace Orvane::Common::Extensions {

class IntExtension {
public:
    // Runs `action` with 0, 1, ..., count - 1, in that order; nothing when count is 0 or less.
    // Throws std::invalid_argument when `action` is empty.
    static void Every(int count, const std::function<void(int)>& action);
};

} // namespace Orvane::Common::Extensions
