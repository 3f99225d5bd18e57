#pragma once

namespace Tessel::Aeonfold {

// Registers the screen's components and window parts by the names scene and window files use.
void RegisterUiComponents();

} // namespace Tessel::Aeonfold
