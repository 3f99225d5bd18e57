#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Enums.h"
#include "game/configs/HumanConfig.h"

namespace Aeon {
class SpriteRenderer;
}

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;
class HouseInfo;
class HumanMovement;
class HumanSkeleton;
class HumanView;

// The live state of one human: bought or not, its level, what one trip pays and what the current trip pays,
// and the commands its walk fires. The same object carries its movement and its view.
class HumanInfo : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_humanType", _humanType); }
    void OnEnable() override;

    Humans HumanType() const { return _humanType; }
    // Built when the object is enabled; null when the civilization has no tables.
    const Configs::HumanConfig* Config() const { return _config.get(); }
    // The figure on the first child; its drawing order decides which human is in front.
    HumanSkeleton* MeshRenderer() const { return _meshRenderer; }
    // The pearl the human carries, drawn just in front of its own figure; set by the pearl.
    Aeon::SpriteRenderer* CarriedPearl() const { return _carriedPearl; }
    void SetCarriedPearl(Aeon::SpriteRenderer* pearl) { _carriedPearl = pearl; }
    HumanView* View() const { return _view; }
    HumanMovement* Movement() const { return _movement; }

    Aeon::Rx::ReactiveProperty<::Tessel::Aeonfold::Components::HouseInfo*> HouseInfo{nullptr};
    Aeon::Rx::ReactiveProperty<::Tessel::Aeonfold::Components::CivilizationInfo*> CivilizationInfo{nullptr};
    // 0 while not bought, then 1 to the number of level entries.
    Aeon::Rx::ReactiveProperty<int> Level{0};
    Aeon::Rx::ReactiveProperty<bool> IsUnlocked{false};
    // One trip's income before the civilization's building factor and the booster.
    Aeon::Rx::ReactiveProperty<float> ResourcesIncome{0.0f};
    // What the current trip pays: the income with the building factor and the booster.
    Aeon::Rx::ReactiveProperty<float> CurrentTotalIncome{0.0f};
    // The human entered the town hall (or a bonus tick counts as if it had): one trip is delivered. The amount
    // is computed on delivery; the argument does not set it.
    Aeon::Rx::ReactiveCommand<float> EnterInTownHall;
    Aeon::Rx::ReactiveCommand<> StartedPathMovement;
    Aeon::Rx::ReactiveCommand<> FinishedPathMovement;
    // Asks for a new drawing order of all humans.
    Aeon::Rx::ReactiveCommand<> UpdateSortingOrder;
    // Income per second while walking: one trip's income over the travel time.
    Aeon::Rx::ReactiveProperty<float> ResourcesPerSec{0.0f};
    // The player can afford the next level (or the purchase) and the house's cap does not block it.
    Aeon::Rx::ReactiveProperty<bool> EnoughResourcesForUpgrade{false};
    // The entry of the next level: entry Level, or the last entry at the top.
    Aeon::Rx::ReactiveProperty<std::optional<Configs::HumanLevelData>> NextLevelData;

private:
    Humans _humanType = Humans::None;
    std::unique_ptr<Configs::HumanConfig> _config;
    HumanSkeleton* _meshRenderer = nullptr;
    Aeon::SpriteRenderer* _carriedPearl = nullptr;
    HumanView* _view = nullptr;
    HumanMovement* _movement = nullptr;
};

} // namespace Tessel::Aeonfold::Components
