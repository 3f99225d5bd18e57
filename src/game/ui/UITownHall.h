#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "game/configs/CivilizationConfig.h"
#include "game/ui/CUITownHall.h"
#include "game/ui/UIUpgradeWindow.h"

namespace Tessel::Aeonfold::Components {
class CivilizationInfo;
}

namespace Tessel::Aeonfold::UI {

// The town hall window: a tapped town hall's name, description, level, the walking speed it gives its people and a
// preview of its stage. Its upgrade button pays for the next civilization level; at levels 5, 10 and 15 of stages
// 1, 2 and 3 the stage advance panel takes the info panel's place, and its button advances the town hall to the
// next stage free of charge. Reaching the last level advances it to the last stage at once and closes the window.
class UITownHall : public UIUpgradeWindow {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;
    void OnShowEnd() override;
    void OnHideBegin() override;

    void Open(Components::CivilizationInfo* cInfo);
    void OnUpgradeButtonClick();
    void OnResetButtonClick();
    void ResetTownHall();
    void ManualHide();
    bool EnoughResources();
    void CheckPrestige(int civLvl);
    void BindPreview();

    Components::CivilizationInfo* Civilization() const { return _civilization; }
    const Configs::CivilizationLevelData* NextLevelData() const { return _nextLevelData; }

private:
    Aeon::Async::Task SetUp();
    void OnLevelChanged(int level);
    void ShowSpeed(float speed);
    void ReleaseCivilization();
    int LevelCount() const;
    int OrderNumber() const;

    Aeon::Text* _townHallNameText = nullptr;
    Aeon::Text* _townHallDescriptionText = nullptr;
    Aeon::Text* _requiredLevelText = nullptr;
    Aeon::Text* _speedText = nullptr;

    std::shared_ptr<CUITownHall> _contract;
    Components::CivilizationInfo* _civilization = nullptr;
    const Configs::CivilizationLevelData* _nextLevelData = nullptr;
};

} // namespace Tessel::Aeonfold::UI
