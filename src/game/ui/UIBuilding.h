#pragma once
#include <memory>

#include "game/configs/BuildingConfig.h"
#include "game/ui/CUIBuilding.h"
#include "game/ui/UIUpgradeWindow.h"

namespace Tessel::Aeonfold::Components {
class BuildingInfo;
}

namespace Tessel::Aeonfold::UI {

// The building window: a tapped building's name, description, level, income factor and a preview of its stage.
// Its upgrade button pays for the next level; at levels 5, 10 and 15 of stages 1, 2 and 3 the stage advance panel
// takes the info panel's place, and its button advances the building to the next stage free of charge. Reaching
// the last level advances it to the last stage at once and closes the window.
class UIBuilding : public UIUpgradeWindow {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;

    void Open(Components::BuildingInfo* bInfo);
    void OnResetButtonClick() override;
    void ResetBuilding();

    Components::BuildingInfo* Building() const { return _building; }
    const Configs::BuildingLevelData* NextLevelData() const { return _nextLevelData; }

protected:
    bool HasEntity() const override { return _building != nullptr; }
    Aeon::Rx::ReactiveProperty<int>& EntityLevel() const override;
    Aeon::Rx::ReactiveProperty<int>& EntityPrestige() const override;
    Aeon::Rx::ReactiveProperty<bool>* InWindowFlag() const override;
    Components::EntityView* EntityWorldView() const override;
    void ForgetEntity() override;
    int LevelCount() const override;
    LevelTerms SelectNextLevel(int index) override;
    std::optional<LevelTerms> NextLevelTerms() const override;
    const char* WindowName() const override { return "UIBuilding"; }
    const char* EntityKind() const override { return "building"; }
    std::string DescribeEntity() const override;
    void TrackUpgrade(int nextLevel) override;
    void TrackStageAdvance() override;
    const std::string* PreviewTemplate() const override;
    std::string PreviewName() const override;
    void ShowLevelDetails() override;

private:
    int OrderNumber() const;

    Aeon::Text* _multiplierText = nullptr;

    std::shared_ptr<CUIBuilding> _contract;
    Components::BuildingInfo* _building = nullptr;
    const Configs::BuildingLevelData* _nextLevelData = nullptr;
};

} // namespace Tessel::Aeonfold::UI
