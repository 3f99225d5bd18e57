#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/configs/TutorialSettings.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/ui/TutorialOverlay.h"

namespace Tessel::Aeonfold::Components {
class TutorialStage;
}

namespace Tessel::Aeonfold::Managers {

// The first-run tutorial: owns the stage numbers, records completed stages in the saved game, begins the helper
// stages of the chain and declares the tutorial complete once enough stages are recorded. Other parts begin the
// stages that happen in their own objects. An unfinished tutorial starts again from stage 1 at every start of the
// game; a finished one stays finished and only still records stage 12, the first storm.
class MTutorial : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_settings", _settings);
        f("_uiTutorial", _uiTutorial);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For an overlay that the screen layer creates at run time rather than one set in the scene; null: none.
    void SetOverlay(UI::TutorialOverlay* overlay) { _uiTutorial = overlay; }

private:
    Aeon::Async::Task StartUp();
    void LoadSettings();
    void ReadSavedState();
    void Init();
    void BeginTutorial();
    void BeginStage(const TutorialStageInitData& initData);
    void BeginNextStage(int completedStage);
    void OnStageCompleted(int stageNumber);
    void SaveTutorialStage();
    Components::TutorialStage* StageOfNumber(int stageNumber) const;
    void ForgetStage(Components::TutorialStage& stage);

    Aeon::AssetPath _settings{"Config/Tutorial.json"};
    UI::TutorialOverlay* _uiTutorial = nullptr;

    std::shared_ptr<const Configs::TutorialSettings> _loadedSettings;
    std::shared_ptr<CTutorial> _contract;
    std::shared_ptr<CUserData> _userData;
    // The stages begun since the game started that have not left yet.
    std::vector<Components::TutorialStage*> _stages;
    Aeon::Rx::ReactiveProperty<int> _currentStageNumber{1};
    Aeon::Rx::ReactiveProperty<bool> _isInitialized{false};
    Aeon::Rx::ReactiveProperty<bool> _isCompleted{false};
    Aeon::Rx::ReactiveProperty<Components::TutorialStage*> _currentStage{nullptr};
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    // Stages outlive neither their objects nor this manager's interest: they tell it when they go, through this
    // token, which expires with the manager.
    std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
    bool _registered = false;
    bool _initDone = false;
};

} // namespace Tessel::Aeonfold::Managers
