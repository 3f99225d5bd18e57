/*
 * Picks window previews by scanning the config's lists from the front until the keys match. The
 * pointers returned lead into those vectors, so they hold only while this ViewConfig lives and is
 * not assigned to or moved from.
 */
#include "game/configs/ViewConfig.h"

namespace Tessel::Aeonfold::Configs {

// An entry whose civilizationType was left at its default is found only by asking for None.
const UIRulerPreview* ViewConfig::FindRulerPreview(Civilizations civilization) const {
    for (const UIRulerPreview& preview : _rulerPreviews) {
        if (preview.civilizationType == civilization) {
            return &preview;
        }
    }
    return nullptr;
}

const TownHallPreviewTemplate* ViewConfig::FindTownHallPreview(Civilizations civilization) const {
    for (const TownHallPreviewTemplate& preview : _townHallPreviews) {
        if (preview.CivType == civilization) {
            return &preview;
        }
    }
    return nullptr;
}

// Both keys must match; there is no fallback to another building of the same civilization.
const BuildingPreviewTemplate* ViewConfig::FindBuildingPreview(Civilizations civilization, Buildings building) const {
    for (const BuildingPreviewTemplate& preview : _buildingPreviews) {
        if (preview.CivilizationType == civilization && preview.BuildingType == building) {
            return &preview;
        }
    }
    return nullptr;
}

const HousePreviewTemplate* ViewConfig::FindHousePreview(Civilizations civilization, Houses house) const {
    for (const HousePreviewTemplate& preview : _housePreviews) {
        if (preview.CivilizationType == civilization && preview.HouseType == house) {
            return &preview;
        }
    }
    return nullptr;
}

// The house is not part of the key, so Upper humans from the Left and the Right house of one
// civilization share a template.
const HumanPreviewTemplate* ViewConfig::FindHumanPreview(Civilizations civilization, Humans human) const {
    for (const HumanPreviewTemplate& preview : _humanPreviews) {
        if (preview.CivilizationType == civilization && preview.HumanType == human) {
            return &preview;
        }
    }
    return nullptr;
}

} // namespace Tessel::Aeonfold::Configs
