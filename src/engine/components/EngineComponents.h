#pragma once

namespace Aeon {

// Registers every component type of the engine (presentation, colliders, screen elements, effects, skeletons) by
// the names scene, prefab and window files use. Registering again only refreshes the entries.
void RegisterEngineComponents();

} // namespace Aeon
