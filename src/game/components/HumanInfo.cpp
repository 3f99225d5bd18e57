/*
 * Ties a human to the house and civilization above it and to the components on its own object,
 * then builds its level tables. The links are looked up again at each enabling, while the tables
 * are kept once built.
 */
#include "game/components/HumanInfo.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanMovement.h"
#include "game/components/HumanSkeleton.h"
#include "game/components/HumanView.h"

namespace Tessel::Aeonfold::Components {

void HumanInfo::OnEnable() {
    auto* civilization = GetComponentInParent<Components::CivilizationInfo>();
    auto* house = GetComponentInParent<Components::HouseInfo>();
    CivilizationInfo.SetValue(civilization);
    HouseInfo.SetValue(house);
    _movement = GetComponent<HumanMovement>();
    _view = GetComponent<HumanView>();
    _meshRenderer = GameObject().ChildCount() > 0 ? GameObject().Child(0)->GetComponent<HumanSkeleton>() : nullptr;

    // The tables do not change while the scene lives, and windows and tests keep references into them: built once.
    if (_config) return;
    // The house is required as well, since its type and the human's together choose the tables.
    if (!civilization || !civilization->CivilizationData() || !house) {
        Aeon::Log::Error("HumanInfo " + GameObject().Path() + ": no house and civilization with tables above it");
        return;
    }
    try {
        _config =
            std::make_unique<Configs::HumanConfig>(*civilization->CivilizationData(), house->HouseType(), _humanType);
    } catch (const std::exception& e) {
        // The config is assigned only after its constructor succeeds, so after an error it stays
        // null and the next enabling tries again.
        Aeon::Log::Error("HumanInfo " + GameObject().Path() + ": " + e.what());
    }
}

} // namespace Tessel::Aeonfold::Components
