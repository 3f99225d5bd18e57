#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/managers/CConfig.h"
#include "game/managers/CSound.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/ui/UIPreview.h"

namespace Aeon::Fx {
class ParticleEmitter;
}

namespace Tessel::Aeonfold::Components {
class HumanInfo;
}

namespace Tessel::Aeonfold::UI {

// One human's row in the house window: its picture, name, level within the house's current five levels and
// income per trip, and the button that buys it or pays for its next level. Each house level opens five human
// levels; a human that has used them up is ready and waits for the house.
class UIHuman : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnDisable() override { ResetHumanInfo(); }

    void BindHumanInfo(Components::HumanInfo* hInfo);
    void ResetHumanInfo();
    void OnUpgradeButtonClick();
    void BindingsByLevel(int humanLevel);
    void DestroyPreview();

    Components::HumanInfo* Human() const { return _human; }
    float Price() const { return _price; }
    bool ReadyForReset() const { return _readyForReset; }
    Aeon::Button* UpgradeButton() const { return _upgradeButton; }
    UIPreview* Preview() const { return _preview; }

private:
    Aeon::Async::Task Bind(Components::HumanInfo* hInfo);
    void ShowLevel(int level);
    void UpdateButton(double resources);
    void PlayUpgradeEffect();
    bool TutorialCompleted() const;

    Aeon::Text* _stateText = nullptr;
    Aeon::Text* _upgradePriceText = nullptr;
    Aeon::SceneObject* _priceHolder = nullptr; // the price with its pearl; may be absent
    Aeon::Vec2 _stateAnchorMin{};              // the caption's authored lower anchor, taken at the first show
    bool _stateAnchorTaken = false;
    Aeon::Button* _upgradeButton = nullptr;
    Aeon::Text* _resourcesMultiplierText = nullptr;
    Aeon::SceneObject* _humanPreviewHolder = nullptr;
    Aeon::Text* _humanNameText = nullptr;
    Aeon::Text* _levelText = nullptr;
    Aeon::SceneObject* _lockIcon = nullptr;
    Aeon::SceneObject* _noResourcesGo = nullptr;
    Aeon::SceneObject* _readyForResetGo = nullptr;
    Aeon::Fx::ParticleEmitter* _upgradeButtonFx = nullptr;

    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CSound> _sound;
    std::shared_ptr<Orvane::Common::Modules::Vibrations::CVibrationsManager> _vibrations;
    std::shared_ptr<CTutorial> _tutorial;

    Components::HumanInfo* _human = nullptr;
    UIPreview* _preview = nullptr;
    float _price = 0;
    bool _readyForReset = false;

    void ShowMaxLevel(bool atTop);
    Aeon::Rx::CompositeDisposable _showtimeDisposables;
    Aeon::Tween::Tweener _effectTimer;
};

} // namespace Tessel::Aeonfold::UI
