#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Scheduler.h"
#include "engine/fx/ObjectPool.h"
#include "engine/input/PointerHandlers.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"

namespace Tessel::Aeonfold {
class CUserData;
class CTutorial;
class CBonusX2;
namespace Managers {
class CConfig;
}
namespace UI {
class CUIMain;
}
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;
class TutorialHand;

// A tappable animal of a civilization. Every tap pays a fifth (by default) of the civilization's income of one
// trip at once, doubled by the booster, flies a pearl with that amount, puffs and gives a pulse; there is no
// cooldown. The first civilization's animal with a hand also runs the tutorial stage in which the player taps it.
class Creature : public Aeon::Component, public Aeon::IPointerClickHandler {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The player tapped the animal.
    void Tap();
    void OnPointerClick(Aeon::PointerEventData&) override { Tap(); }

    // What a tap pays now; nothing until the contracts it needs are known.
    std::optional<double> TapIncome() const;
    int TutorialTapCount() const { return _tutorialTapCounter.Value(); }
    int EffectsPlaying() const { return static_cast<int>(_effects.size()); }

private:
    struct PlayingEffect {
        Aeon::SceneObject* object;
        Aeon::Scheduler::Id timer;
    };
    Aeon::Async::Task StartUp();
    void OnStageCompleted(int stage);
    void ShowHand(bool shown);
    void SpawnPearl(float amount);
    void PlayTapFx();
    void ReleaseEffect(Aeon::SceneObject* effect);
    void ReleaseEffects();
    void Dress();

    Aeon::SceneObject* _pearlObject = nullptr;
    TutorialHand* _tutorialHand = nullptr;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CTutorial> _tutorial;
    std::shared_ptr<UI::CUIMain> _uiMain;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CBonusX2> _bonusX2;
    CivilizationInfo* _civilization = nullptr;
    Aeon::Rx::ReactiveProperty<int> _tutorialTapCounter{0};
    // Lives as long as the animal: the stage it counts for may outlast any disabling of the animal.
    Aeon::Rx::Disposable _counterSubscription;
    std::unique_ptr<Aeon::Fx::ObjectPool> _tapFxPool;
    std::vector<PlayingEffect> _effects;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
