#pragma once
#include "framework/container/Container.h"

namespace Orvane::Common::Modules::UI {

// The window manager. Every window registers its contract in `Windows` when the manager initializes it, and the
// parts that talk to a window wait for it there. The container lives for the whole process; until a window has
// registered, a wait for it simply goes on and a lookup finds nothing.
class UIManagerX {
public:
    static inline Container Windows;
    static Container& WindowsContainer() { return Windows; }
};

} // namespace Orvane::Common::Modules::UI
