#pragma once
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"
#include "game/configs/TutorialSettings.h"

namespace Tessel::Aeonfold {

namespace Components {
class TutorialStage;
}

// A request to begin a tutorial stage.
struct TutorialStageInitData {
    int StageNumber = -1;
    // The stage's target is the button of the helper bubble, shown first.
    bool PreBindHelper = false;
    // The target when the helper is not pre-bound.
    Aeon::SceneObject* StageObject = nullptr;
};

// The contract of the tutorial manager.
class CTutorial : public Orvane::Common::Contract<CTutorial> {
public:
    Aeon::Rx::ReadOnlyReactiveProperty<bool> IsInitialized;
    Aeon::Rx::ReadOnlyReactiveProperty<bool> IsCompleted;
    Aeon::Rx::ReadOnlyReactiveProperty<int> CurrentStageNumber;
    // The stage being played, or null; a stage leaves when it completes or its object is destroyed.
    Aeon::Rx::ReadOnlyReactiveProperty<Components::TutorialStage*> CurrentStage;
    // Shared with the manager that loaded them, so a reader may keep them as long as it likes.
    Aeon::Rx::ReactiveProperty<std::shared_ptr<const Configs::TutorialSettings>> Settings;
    // The completed stage numbers in completion order. Once the tutorial has written its state into the saved game
    // this is the very list of the record's `completedStages` (one object, two owners), so the next save of the
    // game writes exactly what is recorded here. Never null.
    std::shared_ptr<std::vector<int>> CompletedStages = std::make_shared<std::vector<int>>();
    Aeon::Rx::ReactiveCommand<> BeginTutorial;
    Aeon::Rx::ReactiveCommand<TutorialStageInitData> BeginStage;
    // With the number of the stage just completed.
    Aeon::Rx::ReactiveCommand<int> BeginNextStage;
    Aeon::Rx::ReactiveCommand<int> StageCompleted;
    Aeon::Rx::ReactiveCommand<> TutorialFinished;
};

} // namespace Tessel::Aeonfold
