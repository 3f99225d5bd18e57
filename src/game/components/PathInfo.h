#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/input/PointerHandlers.h"
#include "game/components/TutorialHand.h"

namespace Tessel::Aeonfold {
class CUserData;
class CTutorial;
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;

// The road of a civilization (an object two levels below the civilization's). A tap speeds the civilization's
// humans up; on the first civilization it also runs the tutorial stage in which the player taps the road.
class PathInfo : public Aeon::Component, public Aeon::IPointerClickHandler {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }
    void OnDestroy() override { _counterSubscription.Dispose(); }

    // The player tapped the road.
    void Tap();
    void OnPointerClick(Aeon::PointerEventData&) override { Tap(); }

    CivilizationInfo* Civilization() const { return _civilization; }
    int TutorialTapCount() const { return _tutorialTapCounter.Value(); }

private:
    Aeon::Async::Task StartUp();
    void OnStageCompleted(int stage);
    void ShowHand(bool shown);

    CivilizationInfo* _civilization = nullptr;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CTutorial> _tutorial;
    TutorialHand* _tutorialHand = nullptr;
    Aeon::Rx::ReactiveProperty<int> _tutorialTapCounter{0};
    // Lives as long as the road: the stage it counts for may outlast any disabling of the road.
    Aeon::Rx::Disposable _counterSubscription;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
