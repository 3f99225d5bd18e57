#include "game/components/HouseInfo.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HumanInfo.h"

namespace Tessel::Aeonfold::Components {

void HouseInfo::Fields(Aeon::FieldBinder& f) {
    f("_houseType", _houseType);
    f("_view", _view);
    f("_humans", _humans);
    f("_waypoints", _waypoints);
}

void HouseInfo::OnEnable() {
    auto* civilization = GetComponentInParent<Components::CivilizationInfo>();
    CivilizationInfo.SetValue(civilization);
    // The tables do not change while the scene lives, and windows and tests keep references into them: built once.
    if (_config) return;
    if (!civilization || !civilization->CivilizationData()) {
        Aeon::Log::Error("HouseInfo " + GameObject().Path() + ": no civilization with tables above it");
        return;
    }
    try {
        _config = std::make_unique<Configs::HouseConfig>(*civilization->CivilizationData(), _houseType);
    } catch (const std::exception& e) {
        Aeon::Log::Error("HouseInfo " + GameObject().Path() + ": " + e.what());
    }
}

} // namespace Tessel::Aeonfold::Components
