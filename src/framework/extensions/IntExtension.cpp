/*
 * Calls a function once per index, rejecting an empty one before the loop, so even a zero count
 * throws.
 */
#include "framework/extensions/IntExtension.h"

#include <stdexcept>

namespace Orvane::Common::Extensions {

void IntExtension::Every(int count, const std::function<void(int)>& action) {
    if (!action) {
        throw std::invalid_argument("IntExtension.Every: action is null");
    }
    for (int i = 0; i < count; ++i) {
        action(i);
    }
}

} // namespace Orvane::Common::Extensions
