#pragma once

namespace Orvane::Common::Modules::UI {

// Where a window is in its show and hide cycle.
enum class VisibilityState { Closed = 0, Opening = 1, Opened = 2, Closing = 3 };

} // namespace Orvane::Common::Modules::UI
