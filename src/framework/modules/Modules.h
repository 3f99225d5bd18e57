#pragma once
#include "framework/container/Container.h"

namespace Orvane::Common::Modules {

// The container of the framework modules' contracts (window manager, vibration, networking, offline bonus,
// attribution). It lives for the whole process.
class Modules {
public:
    static inline Container All;
};

} // namespace Orvane::Common::Modules
