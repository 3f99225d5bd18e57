#pragma once

namespace Tessel::Aeonfold {

// Makes the game's own component types known to the scene loader by the names scene files use, folder by folder,
// and the configuration loader the reader of the settings files that the scene's modules name.
// The layers below register theirs: Aeon::RegisterEngineComponents, Orvane::Common::RegisterFrameworkComponents.
void RegisterGameComponents();

} // namespace Tessel::Aeonfold
