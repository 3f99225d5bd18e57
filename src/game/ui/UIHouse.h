#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/managers/CConfig.h"
#include "game/managers/CSound.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIHouse.h"
#include "game/ui/LocalizedCaption.h"
#include "game/ui/UIHuman.h"
#include "game/ui/UIPreview.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold::Components {
class HouseInfo;
}

namespace Tessel::Aeonfold::UI {

// The house window: a tapped house's name, a preview of its level, its level as stars and one row per human of
// the house. Once every human has used up the five levels the house's level opens, its upgrade button raises the
// house a level, free of charge, which opens the next five.
class UIHouse : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;
    void OnShowEnd() override;
    void OnHideEnd() override;

    void Open(Components::HouseInfo* hInfo);
    void OnUpgradeButtonClick();
    void ResetHouse();
    void ManualHide();
    void DestroyPreview();

    Components::HouseInfo* House() const { return _house; }
    const std::vector<UIHuman*>& HumanRows() const { return _humans; }
    UIPreview* Preview() const { return _preview; }
    Aeon::Button* UpgradeButton() const { return _upgradeButton; }
    Aeon::Button* BackButton() const { return _backButton; }

private:
    Aeon::Async::Task SetUp();
    void ApplyLayout();
    void BindPreview();
    void OnReadyChanged(bool canUpgrade);
    void ShowLevelIcons(int level);
    void ResetRows();
    void ReleaseHouse();
    bool TutorialCompleted() const;

    UIWindowPopupFx* _openFx = nullptr;
    Aeon::Text* _houseNameText = nullptr;
    Aeon::Image* _backImage = nullptr;
    Aeon::Button* _backButton = nullptr;
    Aeon::Button* _upgradeButton = nullptr;
    Aeon::SceneObject* _readyForResetGo = nullptr;
    std::vector<Aeon::SceneObject*> _levelIcons;
    LocalizedCaption* _hintCaption = nullptr; // the line under the stars; may be absent
    bool _leavingByBackButton = false;        // the window's own way out, which the tutorial lets through
    std::vector<UIHuman*> _humans;
    Aeon::Image* _upgradeBackImage = nullptr;
    Aeon::Image* _upgradeBorderImage = nullptr;
    Aeon::Color _upgradeBackColor = Aeon::Color::White();
    Aeon::Color _upgradeBorderColor = Aeon::Color::White();
    // The upgrade button's vertical anchored position, whatever a stage had done to it.
    float _upgradeButtonPosY = 0;

    std::shared_ptr<CUIHouse> _contract;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CSound> _sound;
    std::shared_ptr<CTutorial> _tutorial;

    Components::HouseInfo* _house = nullptr;
    UIPreview* _preview = nullptr;
    bool _playUpgradeFx = false;
    float _upgradeButtonDefaultPosY = 0;
};

} // namespace Tessel::Aeonfold::UI
