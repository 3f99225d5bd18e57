#pragma once

namespace Orvane::Common {

// Registers the framework's component types (creators, the info registry, the event manager and the modules) by
// the names scene and window files use. Registering again only refreshes the entries.
void RegisterFrameworkComponents();

} // namespace Orvane::Common
