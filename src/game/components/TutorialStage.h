#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/rx/Disposable.h"
#include "game/configs/TutorialSettings.h"

namespace Tessel::Aeonfold::Components {

// One tutorial stage, added at run time to the stage's target object by the tutorial manager. It completes when
// the player taps the target or when the named event of its data is triggered, reports that through CTutorial
// and then leaves: it stops listening, switches itself off for good and tells the manager it is gone.
//
// The engine cannot take a single component off an object, so a finished stage stays on its target as a switched
// off, inert component until the object itself goes.
class TutorialStage : public Aeon::Component, public Aeon::IPointerClickHandler {
public:
    // Told once when the stage leaves: completed, superseded, or its object destroyed.
    using GoneCallback = std::function<void(TutorialStage&)>;

    TutorialStage() = default;
    ~TutorialStage() override;

    void Init(const Configs::TutorialStageData& stageData, GoneCallback onGone = {});
    const Configs::TutorialStageData& StageData() const { return _stageData; }
    int StageNumber() const { return _stageData.stageNumber; }

    // Starts listening for the stage's named event, or, when it names none, for a tap on the target.
    void StartWaitingForComplete();
    // The player tapped the target object.
    void OnPointerClick();
    // A tap that the input layer delivers to the target. A target that is a button hears its clicks through the
    // button instead, so that a button which hides itself on click still completes the stage.
    void OnPointerClick(Aeon::PointerEventData&) override {
        if (_buttonClicks.IsEmpty()) OnPointerClick();
    }
    // Reports the stage completed (unless it was completed from outside), then leaves.
    void StageComplete();
    // The stage was already reported by other means (the overlay's tap area): leaves without reporting.
    void ManualComplete();
    // Leaves without reporting: another stage of the same number took its place.
    void Supersede();

    bool IsWaitingForTap() const { return _completeByTap; }
    bool IsFinished() const { return _finished; }

    void OnDestroy() override;

private:
    void Leave();

    Configs::TutorialStageData _stageData;
    bool _completeByTap = false;
    bool _manual = false;
    bool _finished = false;
    Aeon::Rx::Disposable _eventListener;
    Aeon::Rx::Disposable _buttonClicks;
    GoneCallback _onGone;
};

} // namespace Tessel::Aeonfold::Components
