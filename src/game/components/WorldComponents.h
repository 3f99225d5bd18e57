#pragma once

namespace Tessel::Aeonfold {

// Registers the world's components: civilizations, buildings, houses, humans and their walk, looks, the tutorial's
// marks, notifications by the names scene and window files use.
void RegisterWorldComponents();

} // namespace Tessel::Aeonfold
