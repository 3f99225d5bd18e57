#pragma once
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

namespace Components {
class TutorialStage;
}
namespace Configs {
struct TutorialSettings;
}

// A request to begin a tutorial stage.
struct TutorialStageInitData {
    int StageNumber = -1;
    // The stage's target is the button of the helper bubble, shown first.
    bool PreBindHelper = false;
    Aeon::SceneObject* StageObject = nullptr;
};

// The contract of the tutorial manager.
class CTutorial : public Orvane::Common::Contract<CTutorial> {
public:
    Aeon::Rx::ReadOnlyReactiveProperty<bool> IsInitialized;
    Aeon::Rx::ReadOnlyReactiveProperty<bool> IsCompleted;
    Aeon::Rx::ReadOnlyReactiveProperty<int> CurrentStageNumber;
    Aeon::Rx::ReadOnlyReactiveProperty<Components::TutorialStage*> CurrentStage;
    Aeon::Rx::ReactiveProperty<const Configs::TutorialSettings*> Settings{nullptr};
    // The completed stage numbers in completion order; shared with the saved game's tutorial record.
    std::shared_ptr<std::vector<int>> CompletedStages;
    Aeon::Rx::ReactiveCommand<> BeginTutorial;
    Aeon::Rx::ReactiveCommand<TutorialStageInitData> BeginStage;
    // With the number of the stage just completed.
    Aeon::Rx::ReactiveCommand<int> BeginNextStage;
    Aeon::Rx::ReactiveCommand<int> StageCompleted;
    Aeon::Rx::ReactiveCommand<> TutorialFinished;
};

} // namespace Tessel::Aeonfold
