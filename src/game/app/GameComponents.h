#pragma once

namespace Tessel::Aeonfold {

// Makes the game's own component types known to the scene loader by the names scene files use, folder by folder.
// The layers below register theirs: Aeon::RegisterEngineComponents, Orvane::Common::RegisterFrameworkComponents.
void RegisterGameComponents();

} // namespace Tessel::Aeonfold
