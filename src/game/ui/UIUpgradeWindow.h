#pragma once
#include <memory>
#include <string>

#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/ui/UIBaseX.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/managers/CConfig.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"
#include "game/ui/UIPreview.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Aeon::Fx {
class ParticleEmitter;
}

namespace Tessel::Aeonfold::UI {

// What the building window and the town hall window have in common: an entity with levels and stages, a panel
// with its level, its next price (or the player level it needs) and the upgrade button, which gives way to the
// stage advance panel at the stage thresholds, a preview of the entity, and the upgrade effects. Each window tells
// its own steps; this holds their screen parts and the steps that are the same word for word.
class UIUpgradeWindow : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;

    // The shortest text that reads back as the same number: 1.5 as "1.5", 2 as "2".
    static std::string GeneralFormat(float value);
    // The resources went down by `price`: SubtractResources refuses an amount it cannot cover (and says so in the
    // log), and nothing bought may be handed out then.
    static bool Charge(CUserData& userData, float price);
    static void SetShown(Aeon::Component* component, bool shown);
    static void SetShown(Aeon::SceneObject* object, bool shown);

    bool ResetOffered() const { return _resetOffered; }
    UIPreview* Preview() const { return _preview; }
    // The buttons as the player sees them.
    Aeon::Button* UpgradeButton() const { return _upgradeButton; }
    Aeon::Button* ResetButton() const { return _resetButton; }
    Aeon::Button* BackButton() const { return _backButton; }

protected:
    // The panel height and the reset button's height as the layout has them.
    void CaptureLayout();
    // The upgrade area's colours, the panel height and reset button place of the stage advance or of the info
    // panel, and which of the two panels shows.
    void ApplyStageLayout(bool resetOffered);
    // Both effects cleared, stopped and hidden.
    void ResetEffects();
    // Both effects shown and played, and hidden again after their main duration.
    void PlayUpgradeEffects();
    // Back images and the description take the preview's colours.
    void TintWithPreview(Aeon::Text* description);
    void DestroyPreview();
    void StopEffectTimers();

    UIWindowPopupFx* _openFx = nullptr;
    Aeon::Image* _backImage = nullptr;
    Aeon::Image* _backImage2 = nullptr;
    Aeon::Button* _backButton = nullptr;
    Aeon::Button* _upgradeButton = nullptr;
    Aeon::Button* _resetButton = nullptr;
    Aeon::Text* _upgradePriceText = nullptr;
    Aeon::Text* _currentLevelText = nullptr;
    Aeon::SceneObject* _priceHolder = nullptr;
    Aeon::SceneObject* _requiredLevelHolder = nullptr;
    Aeon::SceneObject* _noResourcesGo = nullptr;
    Aeon::SceneObject* _upgradedToMaxMark = nullptr;
    Aeon::SceneObject* _infoPanelGo = nullptr;
    Aeon::SceneObject* _readyForResetGo = nullptr;
    Aeon::Image* _upgradeBackImage = nullptr;
    Aeon::Image* _upgradeBorderImage = nullptr;
    Aeon::Color _upgradeBackColor = Aeon::Color::White();
    Aeon::Color _upgradeBorderColor = Aeon::Color::White();
    Aeon::RectTransform* _panelRectTrans = nullptr;
    // While a stage advance is offered: the panel's height and the reset button's vertical anchored position.
    float _resetPanelSizeY = 0;
    float _resetButtonPosY = 0;
    Aeon::Fx::ParticleEmitter* _upgradedMultiplierFx = nullptr;
    Aeon::Fx::ParticleEmitter* _upgradeButtonFx = nullptr;

    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CSound> _sound;
    std::shared_ptr<Orvane::Common::Modules::Vibrations::CVibrationsManager> _vibrations;

    UIPreview* _preview = nullptr;
    bool _playUpgradeFx = false;
    bool _resetOffered = false;
    float _panelDefaultSizeY = 0;
    float _resetButtonDefaultPosY = 0;
    Aeon::RectTransform* _resetButtonRect = nullptr;

private:
    Aeon::Tween::Tweener _effectTimers[2];
};

} // namespace Tessel::Aeonfold::UI
