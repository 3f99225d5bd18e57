#pragma once
#include "game/configs/ViewConfig.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"

namespace Tessel::Aeonfold::UI {

// The ruler's picture and colour for the highest unlocked civilization, or null (logged) when the configuration
// has none for it.
const Configs::UIRulerPreview* HighestCivilizationRulerPreview(const Managers::CConfig* config, const CGame* game,
                                                               const char* who);

} // namespace Tessel::Aeonfold::UI
