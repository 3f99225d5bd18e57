#pragma once

#include "framework/modules/offlinebonus/OfflineBonusConfig.h"
#include "framework/modules/vibrations/VibrationsConfig.h"
#include "game/Enums.h"
#include "game/configs/CivilizationData.h"
#include "game/configs/CoreConfig.h"
#include "game/configs/TutorialSettings.h"
#include "game/configs/ViewConfig.h"

#include <array>

namespace Tessel::Aeonfold::Configs {

// Every asset of the resource folder's Config/, read and checked against each other.
struct GameConfig {
    CoreConfig Core; // with the player level table and the sounds
    ViewConfig View;
    std::array<CivilizationData, AllCivilizations.size()> CivilizationTables; // in the order of AllCivilizations
    // Checked with the rest; the modules themselves read these files through the scene's fields that name them.
    Orvane::Common::Modules::OfflineBonus::OfflineBonusConfig OfflineBonus;
    Orvane::Common::Modules::Vibrations::VibrationsConfig Vibrations;
    TutorialSettings Tutorial;

    // The tables of one civilization; None is out_of_range.
    const CivilizationData& CivilizationTable(Civilizations civilization) const;
};

} // namespace Tessel::Aeonfold::Configs
