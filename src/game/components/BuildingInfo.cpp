/*
 * Ties a building to the civilization above it in the scene and loads its level tables from there.
 * The civilization is looked up again on each enable, while the tables are kept once built.
 */
#include "game/components/BuildingInfo.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/components/CivilizationInfo.h"

namespace Tessel::Aeonfold::Components {

void BuildingInfo::OnEnable() {
    auto* civilization = GetComponentInParent<Components::CivilizationInfo>();
    CivilizationInfo.SetValue(civilization);
    // The tables do not change while the scene lives, and windows and tests keep references into them: built once.
    if (_config) return;
    if (!civilization || !civilization->CivilizationData()) {
        Aeon::Log::Error("BuildingInfo " + GameObject().Path() + ": no civilization with tables above it");
        return;
    }
    // A failed build is logged and leaves _config null, so the multiplier stays at 1 and the next
    // enable tries again.
    try {
        _config = std::make_unique<Configs::BuildingConfig>(*civilization->CivilizationData(), _buildingType);
    } catch (const std::exception& e) {
        Aeon::Log::Error("BuildingInfo " + GameObject().Path() + ": " + e.what());
    }
}

float BuildingInfo::ResourcesMultiplier() const {
    const int level = Level.Value();
    if (level <= 0 || !_config || _config->LevelData().empty()) return 1.0f;
    const int last = static_cast<int>(_config->LevelData().size()) - 1;
    // Level 1 reads row 0, and levels past the table use its last row: with 10 rows, level 12
    // reads row 9.
    return _config->LevelData()[static_cast<size_t>(std::min(level - 1, last))].baseBonusMultiplier;
}

} // namespace Tessel::Aeonfold::Components
