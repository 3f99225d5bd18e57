#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Scheduler.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/components/Reminder.h"

namespace Aeon {
class Button;
class Text;
namespace Fx {
class AnimatorParameters;
class ParticleEmitter;
} // namespace Fx
namespace Skeletal {
class SkeletonAnimation;
class TrackEntry;
} // namespace Skeletal
} // namespace Aeon

namespace Tessel::Aeonfold {
class CUserData;
class CSound;
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;
class VisibilityComponent;

// What the views of a town hall, a building and a house share: while the entity is locked, a lock panel with its
// price, the player level it needs, the two markers (level too low, not enough resources) and the unlock button,
// the whole panel taking the tap its unlock button takes; once bought, the skeleton whose skin shows the stage, the
// badge and the upgrade effect.
class EntityView : public Aeon::Component {
public:
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the effect's object, plays the effect from its start and hides the object after its main duration.
    void PlayUpgradeFx();
    // Dresses the skeleton in the skin of stage `n` ("skins_upgrade_" + n) and plays "upgrade" once.
    void SetSkin(int n);
    // The upgrade animation ended: back to "default", or "idle" when the skeleton has no "default".
    void UpgradeOnComplete(Aeon::Skeletal::TrackEntry* entry);
    // Shows or hides the badge of an unlocked entity for its stage, the player level and the resources: shown
    // while a stage advance is due (stage 1, 2 or 3 at level 5, 10 or 15) or the next level can be bought.
    void Reminder(int prestigeLvl, int level, double resources);

    Aeon::Button* UnlockButton() const { return _unlockButton; }
    // The lock panel itself as a tap target: a tap anywhere on it presses the unlock button.
    Aeon::Button* LockPanelButton() const { return _lockPanelButton; }
    Aeon::Text* UnlockPriceText() const { return _unlockPriceText; }
    Aeon::Text* RequiredLevelText() const { return _requiredLevelText; }
    Aeon::SceneObject* LockedStateMarker() const { return _lockedStateGo; }
    Aeon::SceneObject* NoResourcesMarker() const { return _noResourcesGo; }
    Aeon::Skeletal::SkeletonAnimation* SkeletonView() const { return _skeletonView; }
    Components::Reminder* Badge() const { return _reminder; }
    Aeon::Fx::ParticleEmitter* UpgradeEffect() const { return _upgradeFx; }
    // The "available" parameter of the lock panel's animation; false without an animator.
    bool Available() const;
    // The stage skin the skeleton wears ("skins_upgrade_" + n), "" before any.
    const std::string& ShownSkin() const { return _shownSkin; }

protected:
    // What the next level of an entity asks of the player.
    struct NextLevel {
        float price = 0;
        int requiredLevel = 0;
    };

    // The fields every view of the family has in the editor.
    void CommonFields(Aeon::FieldBinder& f);
    // Stops the upgrade effect and hides its object.
    void StopUpgradeFx();
    // Puts the civilization's skeleton of `kind` ("townhall", "Bottom", "Center", "Upper", "house") on a skeleton
    // that has none, and the civilization's plot picture on `plot` (may be null).
    void Dress(const std::string& kind, Aeon::SceneObject* plot);
    // Runs `onChange` with the civilization's on-screen state now and on every change, in the lifetime
    // subscriptions; a civilization without a visibility component counts as on screen. The entity's interface
    // runs only while its civilization is unlocked and on the screen: elsewhere nobody could see or tap it, and
    // switched off it costs the frame nothing.
    void FollowVisibility(CivilizationInfo* civilization, std::function<void(bool)> onChange);

    // "KEY_LEVEL n" in the display language.
    void ShowRequiredLevel(int requiredLevel);
    // Keeps `refresh` running on every change of the display language, for as long as the view lives.
    void OnLanguageChanged(std::function<void()> refresh);
    // The lock panel's bindings, into the locked subscriptions: the price text, the two markers, the unlock button,
    // the panel's own tap (the unlock button's, taking the press only while the unlock button would) and, when
    // `callForAttention`, the "available" parameter.
    void BindLockPanel(float price, int requiredLevel, bool callForAttention);
    // Whether a purchase at `price` needing `requiredLevel` may go ahead now. The button is only enabled while it
    // may, but the price is checked again here: a purchase is never half made.
    bool MayBuy(float price, int requiredLevel, const std::string& what) const;
    // What entry `level` of an entity's level table asks, none outside the table; `required` names the entry's
    // player level.
    template <typename Table, typename Entry>
    static std::optional<NextLevel> TermsAt(const Table* table, int level, int Entry::*required) {
        if (!table || level < 0 || level >= static_cast<int>(table->LevelData().size())) return std::nullopt;
        const Entry& entry = table->LevelData()[static_cast<size_t>(level)];
        return NextLevel{entry.price, entry.*required};
    }
    // The two faces of an entity on a plot (a building, a house). Locked: the lock panel over the plot with the
    // unlock button, and neither its skeleton nor its badge. Bought: the button that opens its window, and the
    // lock panel's animation no longer calls for attention.
    void ShowOnPlot(bool bought, Aeon::SceneObject* lockedHolder, Aeon::SceneObject* plot, Aeon::Button* openButton);
    // An unlocked entity, in the lifetime subscriptions: it wears the skin of its stage, and its badge follows the
    // stage, its level (of `levelCount`), the player level and the resources. `nextLevel(L)` gives what the level
    // after level L asks, none at the top or outside the table.
    void BindStageAndBadge(Aeon::Rx::ReactiveProperty<int>& prestige, Aeon::Rx::ReactiveProperty<int>& level,
                           int levelCount, std::function<std::optional<NextLevel>(int)> nextLevel);
    void PlaySound(int sound) const;

    Aeon::Button* _unlockButton = nullptr;
    Aeon::Button* _lockPanelButton = nullptr;
    Aeon::Text* _unlockPriceText = nullptr;
    Aeon::Text* _requiredLevelText = nullptr;
    Aeon::Skeletal::SkeletonAnimation* _skeletonView = nullptr;
    Aeon::SceneObject* _lockedStateGo = nullptr;
    Aeon::SceneObject* _noResourcesGo = nullptr;
    Components::Reminder* _reminder = nullptr;
    Aeon::Fx::ParticleEmitter* _upgradeFx = nullptr;
    Aeon::SceneObject* _interface = nullptr;

    Aeon::Fx::AnimatorParameters* _animator = nullptr;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CSound> _sound;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    Aeon::Rx::CompositeDisposable _lockedDisposables;

private:
    void SetAvailable(bool available);
    // The panel takes a press (and shows it) only while its unlock button is out and enabled.
    void RefreshLockPanelButton();
    void RefreshInterface();

    CivilizationInfo* _owner = nullptr;
    bool _ownerOnScreen = true;

    // The unlocked entity's stage and level, and what its next level asks; none at the top.
    Aeon::Rx::ReactiveProperty<int>* _stage = nullptr;
    Aeon::Rx::ReactiveProperty<int>* _level = nullptr;
    int _levelCount = 0;
    std::optional<NextLevel> _nextLevelData;

    Aeon::Rx::Disposable _upgradeCompletion;
    Aeon::Scheduler::Id _fxTimer = 0;
    std::string _shownSkin;
    int _languageListener = 0;
    std::function<void()> _languageRefresh;
};

} // namespace Tessel::Aeonfold::Components
