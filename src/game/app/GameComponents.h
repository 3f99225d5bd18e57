#pragma once

namespace Tessel::Aeonfold {

// Makes every component type of the game known to the scene loader by the name scene files use.
void RegisterGameComponents();

} // namespace Tessel::Aeonfold
