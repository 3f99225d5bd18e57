#pragma once

namespace Tessel::Aeonfold {

// Registers the managers by the names scene and window files use.
void RegisterManagerComponents();

} // namespace Tessel::Aeonfold
