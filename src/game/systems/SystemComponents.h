#pragma once

namespace Tessel::Aeonfold {

// Registers the systems over the world's infos by the names scene and window files use.
void RegisterSystemComponents();

} // namespace Tessel::Aeonfold
