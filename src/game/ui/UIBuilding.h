#pragma once
#include <memory>

#include "engine/async/Task.h"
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
    void OnShowEnd() override;
    void OnHideBegin() override;

    void Open(Components::BuildingInfo* bInfo);
    void OnUpgradeButtonClick();
    void OnResetButtonClick();
    void ResetBuilding();
    void ManualHide();
    bool EnoughResources();
    void CheckPrestige(int civLvl);
    void BindPreview();

    Components::BuildingInfo* Building() const { return _building; }
    const Configs::BuildingLevelData* NextLevelData() const { return _nextLevelData; }

private:
    Aeon::Async::Task SetUp();
    void OnLevelChanged(int level);
    void ReleaseBuilding();
    int LevelCount() const;
    int OrderNumber() const;

    Aeon::Text* _buildingNameText = nullptr;
    Aeon::Text* _buildingDescriptionText = nullptr;
    Aeon::Text* _requiredTownHallLevelText = nullptr;
    Aeon::Text* _multiplierText = nullptr;

    std::shared_ptr<CUIBuilding> _contract;
    Components::BuildingInfo* _building = nullptr;
    const Configs::BuildingLevelData* _nextLevelData = nullptr;
};

} // namespace Tessel::Aeonfold::UI
