#pragma once
#include <memory>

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
    UITownHall() { _noResourcesMarkerAtTop = true; }

    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;
    void OnShowEnd() override;

    void Open(Components::CivilizationInfo* cInfo);
    void OnResetButtonClick() override;
    void ResetTownHall();

    Components::CivilizationInfo* Civilization() const { return _civilization; }
    const Configs::CivilizationLevelData* NextLevelData() const { return _nextLevelData; }

protected:
    bool HasEntity() const override { return _civilization != nullptr; }
    Aeon::Rx::ReactiveProperty<int>& EntityLevel() const override;
    Aeon::Rx::ReactiveProperty<int>& EntityPrestige() const override;
    Aeon::Rx::ReactiveProperty<bool>* InWindowFlag() const override;
    Components::EntityView* EntityWorldView() const override;
    void ForgetEntity() override;
    int LevelCount() const override;
    LevelTerms SelectNextLevel(int index) override;
    std::optional<LevelTerms> NextLevelTerms() const override;
    const char* WindowName() const override { return "UITownHall"; }
    const char* EntityKind() const override { return "civilization"; }
    std::string DescribeEntity() const override;
    void TrackUpgrade(int nextLevel) override;
    void TrackStageAdvance() override;
    const std::string* PreviewTemplate() const override;
    std::string PreviewName() const override;
    void BindShownDetails(Aeon::Rx::CompositeDisposable& show) override;

private:
    void ShowSpeed(float speed);
    int OrderNumber() const;

    Aeon::Text* _speedText = nullptr;

    std::shared_ptr<CUITownHall> _contract;
    Components::CivilizationInfo* _civilization = nullptr;
    const Configs::CivilizationLevelData* _nextLevelData = nullptr;
};

} // namespace Tessel::Aeonfold::UI
