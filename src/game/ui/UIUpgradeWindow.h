#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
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

namespace Tessel::Aeonfold::Components {
class EntityView;
}

namespace Tessel::Aeonfold::UI {

// What the building window and the town hall window have in common: an entity with levels and stages, a panel
// with its level, its next price (or the player level it needs) and the upgrade button, which gives way to the
// stage advance panel at the stage thresholds, a preview of the entity, and the upgrade effects. The steps of
// showing, upgrading, advancing and closing are the same for both and live here; each window says through the
// hooks below which entity it shows, what its level table asks and what it reports.
class UIUpgradeWindow : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnShowEnd() override;
    void OnHideBegin() override;

    // Pays for the next level and raises the entity to it; at the top the level binding closes the window.
    void OnUpgradeButtonClick();
    // The upgrade button is enabled, and the not-enough-resources marker hidden, only while the next level can be
    // paid for, its player level is reached and the entity is below its top level.
    bool EnoughResources();
    // Offers the stage advance in place of the info panel while the entity waits at a stage threshold.
    void CheckPrestige(int civLvl);
    // Closes the window the way its back button does; an upgrade that changed the entity's look plays its effect
    // in the world as the window goes.
    void ManualHide();
    void BindPreview();
    virtual void OnResetButtonClick() = 0;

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
    // What the next level asks of the player.
    struct LevelTerms {
        float price = 0;
        int requiredLevel = 0;
    };

    // The entity the window shows; the hooks after HasEntity are asked only while there is one.
    virtual bool HasEntity() const = 0;
    virtual Aeon::Rx::ReactiveProperty<int>& EntityLevel() const = 0;
    virtual Aeon::Rx::ReactiveProperty<int>& EntityPrestige() const = 0;
    // The entity's flag that it is in this window; null without an entity.
    virtual Aeon::Rx::ReactiveProperty<bool>* InWindowFlag() const = 0;
    virtual Components::EntityView* EntityWorldView() const = 0;
    // The window drops the entity and its next level, without touching the entity.
    virtual void ForgetEntity() = 0;
    // The number of entries in the entity's level table.
    virtual int LevelCount() const = 0;
    // Makes entry `index` of the level table the next level (none for a negative index) and returns its terms.
    virtual LevelTerms SelectNextLevel(int index) = 0;
    virtual std::optional<LevelTerms> NextLevelTerms() const = 0;
    // The window's and the entity's names in log lines ("UIBuilding", "building"), and the entity as the
    // resources check reports it ("Building: <path>", "Building: null" without one).
    virtual const char* WindowName() const = 0;
    virtual const char* EntityKind() const = 0;
    virtual std::string DescribeEntity() const = 0;
    // The analytics of an upgrade to `nextLevel` and of a stage advance.
    virtual void TrackUpgrade(int nextLevel) = 0;
    virtual void TrackStageAdvance() = 0;
    // The preview's template for the entity (null when the view config has none) and the name it is logged by.
    virtual const std::string* PreviewTemplate() const = 0;
    virtual std::string PreviewName() const = 0;
    // What a window shows beside the level when it changes, and binds beside the common bindings while shown.
    virtual void ShowLevelDetails() {}
    virtual void BindShownDetails(Aeon::Rx::CompositeDisposable&) {}

    // Binds the contract's Hide and Close (the back key, which lets the entity go as well) and resolves the
    // managers and buttons, for the window's lifetime.
    template <typename C> void BindContract(C& contract) {
        BindHideAndClose(contract, [this] { ReleaseEntity(); });
        LifetimeDisposables().Add(SetUp());
    }
    // The name and description of the entity just taken over, and the window opened, or shown anew when it is up.
    void ShowEntity(const std::string& nameKey, const std::string& descriptionKey);
    // Refuses an entity without its tables; the entity lets go of the window so that a later tap can try again.
    void RefuseEntity(Aeon::Rx::ReactiveProperty<bool>* inWindow);
    // The entity advances to its next stage for free and the window closes.
    void AdvanceStage();
    // The window lets go of the entity, whose flag goes down last.
    void ReleaseEntity();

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

    // The texts every such window has; each window binds them under its own field names.
    Aeon::Text* _nameText = nullptr;
    Aeon::Text* _descriptionText = nullptr;
    Aeon::Text* _requiredLevelText = nullptr;
    // The town hall keeps the not-enough-resources marker at its top level too, beside the max mark.
    bool _noResourcesMarkerAtTop = false;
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
    Aeon::Async::Task SetUp();
    void OnLevelChanged(int level);

    Aeon::Tween::Tweener _effectTimers[2];
};

} // namespace Tessel::Aeonfold::UI
