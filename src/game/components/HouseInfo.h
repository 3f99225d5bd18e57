#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Enums.h"
#include "game/components/EntityViews.h"
#include "game/configs/HouseConfig.h"

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;
class HumanInfo;

// The live state of one of a civilization's three houses. Its three humans walk its path to the town hall; the
// income they deliver is paid into the player's resources here. The house's level caps its humans' levels.
class HouseInfo : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;

    Houses HouseType() const { return _houseType; }
    IHouseView* View() const { return _view; }
    const Configs::HouseConfig* Config() const { return _config.get(); }
    const std::vector<HumanInfo*>& Humans() const { return _humans; }
    // The path from the house to the town hall, in walking order. Only their positions count: the waypoints' holder
    // may be switched off, so that they cost nothing per frame.
    const std::vector<Aeon::Transform*>& Waypoints() const { return _waypoints; }

    Aeon::Rx::ReactiveProperty<bool> IsUnlocked{false};
    // 0 while not bought, then 1 to the number of house level entries.
    Aeon::Rx::ReactiveProperty<int> Level{0};
    // All three humans have reached the cap of the current house level.
    Aeon::Rx::ReactiveProperty<bool> CanUpgrade{false};
    // How many of the house's humans the player can afford to upgrade now.
    Aeon::Rx::ReactiveProperty<int> HumanCountReadyForUpgrade{0};
    // At house level 3, all three humans at a positive multiple of 15.
    Aeon::Rx::ReactiveProperty<bool> FullUpgraded{false};
    Aeon::Rx::ReactiveProperty<::Tessel::Aeonfold::Components::CivilizationInfo*> CivilizationInfo{nullptr};
    // A human of this house delivered this much income.
    Aeon::Rx::ReactiveCommand<float> OnHumanEnteredInTownHall;
    // Set by the view when the house is tapped, cleared by the house window when it closes.
    Aeon::Rx::ReactiveProperty<bool> InHouse{false};

private:
    Houses _houseType = Houses::None;
    IHouseView* _view = nullptr;
    std::vector<HumanInfo*> _humans;
    std::vector<Aeon::Transform*> _waypoints;
    std::unique_ptr<Configs::HouseConfig> _config;
};

} // namespace Tessel::Aeonfold::Components
