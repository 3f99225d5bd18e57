#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Enums.h"
#include "game/components/EntityViews.h"
#include "game/configs/BuildingConfig.h"

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;

// The live state of one of a civilization's three production buildings. Bought once, then upgraded level by
// level; each level's factor multiplies the income of every human of its civilization.
class BuildingInfo : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_buildingType", _buildingType);
        f("_view", _view);
    }
    void OnEnable() override;

    Buildings BuildingType() const { return _buildingType; }
    IBuildingView* View() const { return _view; }
    // Built when the object is enabled; null when the civilization has no tables.
    const Configs::BuildingConfig* Config() const { return _config.get(); }

    Aeon::Rx::ReactiveProperty<bool> IsUnlocked{false};
    // 0 while not bought, then 1 to the number of level entries.
    Aeon::Rx::ReactiveProperty<int> Level{0};
    // The building's stage, 1 to 5; selects skins.
    Aeon::Rx::ReactiveProperty<int> Prestige{0};
    Aeon::Rx::ReactiveProperty<::Tessel::Aeonfold::Components::CivilizationInfo*> CivilizationInfo{nullptr};
    // Set by the view when the building is tapped, cleared by the building window when it closes.
    Aeon::Rx::ReactiveProperty<bool> InBuilding{false};

    // The income factor of the current level; 1 while not bought.
    float ResourcesMultiplier() const;

private:
    Buildings _buildingType = Buildings::None;
    IBuildingView* _view = nullptr;
    std::unique_ptr<Configs::BuildingConfig> _config;
};

} // namespace Tessel::Aeonfold::Components
