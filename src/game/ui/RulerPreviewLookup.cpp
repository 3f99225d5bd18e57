/*
 * Finds the ruler preview for the world's highest civilization, falling back to CroMagnons while
 * none is set. The name in `who` goes into the error message and must not be null.
 */
#include "game/ui/RulerPreviewLookup.h"

#include <string>

#include "engine/core/Log.h"
#include "game/components/CivilizationInfo.h"

namespace Tessel::Aeonfold::UI {

const Configs::UIRulerPreview* HighestCivilizationRulerPreview(const Managers::CConfig* config, const CGame* game,
                                                               const char* who) {
    // Returns null without logging: the configuration or game not being there yet is kept apart
    // from a preview missing in a loaded configuration.
    if (!config || !game || !config->ViewConfigRx.Value()) return nullptr;
    const Components::CivilizationInfo* highest = game->HigherCivilization.Value();
    // Before the world has named its highest civilization, the cave people are the highest there is.
    const Civilizations type = highest ? highest->CivilizationType() : Civilizations::CroMagnons;
    const Configs::UIRulerPreview* preview = config->ViewConfig().FindRulerPreview(type);
    if (!preview)
        Aeon::Log::Error(std::string(who) + ": no ruler preview for civilization " +
                         std::to_string(static_cast<int>(type)) + " in the view configuration");
    return preview;
}

} // namespace Tessel::Aeonfold::UI
