#include "game/managers/MTutorial.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Operators.h"
#include "framework/extensions/ContractExtension.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/app/App.h"
#include "game/components/TutorialStage.h"
#include "game/configs/ConfigLoader.h"
#include "game/managers/CGame.h"

namespace Tessel::Aeonfold::Managers {

using Components::TutorialStage;

namespace {
// The stages whose completion begins the next stage on the helper's button; the stages in between begin in the
// objects they are about (the road, the house, the window, the creature, the storm).
bool BeginsHelperStageAfter(int completedStage) {
    switch (completedStage) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}
} // namespace

void MTutorial::OnEnable() {
    if (!_loadedSettings) LoadSettings();
    _lifetimeDisposables.Add(StartUp());
}

void MTutorial::OnDisable() {
    _lifetimeDisposables.Clear();
}

void MTutorial::OnDestroy() {
    // Stages that go after the manager have nobody left to tell.
    _alive.reset();
    _stages.clear();
    _currentStage.SetValue(nullptr);
}

void MTutorial::LoadSettings() {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    const auto root = runtime ? runtime->ResourcesDir() : Configs::DefaultResourcesRoot();
    auto loaded = Configs::LoadTutorialSettings(root, _settings.path);
    if (loaded.Ok() && loaded.Errors.empty()) {
        _loadedSettings = std::make_shared<const Configs::TutorialSettings>(std::move(*loaded.Value));
        return;
    }
    for (const std::string& e : loaded.Errors)
        Aeon::Log::Error("Configuration: " + e);
    Aeon::Log::Error("MTutorial: the tutorial settings " + _settings.path +
                     " were refused; no tutorial stage can begin");
    _loadedSettings = std::make_shared<const Configs::TutorialSettings>();
}

Aeon::Async::Task MTutorial::StartUp() {
    // 1.-4. the contract, its views, its commands and the settings
    _contract = Orvane::Common::Extensions::ContractExtension::Get<CTutorial>(this, "");
    _contract->IsInitialized.Follow(_isInitialized.AsObservable());
    _contract->IsCompleted.Follow(_isCompleted.AsObservable());
    _contract->CurrentStageNumber.Follow(_currentStageNumber.AsObservable());
    _contract->CurrentStage.Follow(_currentStage.AsObservable());
    _lifetimeDisposables.Add(_contract->BeginTutorial.Subscribe([this] { BeginTutorial(); }));
    _lifetimeDisposables.Add(
        _contract->BeginStage.Subscribe([this](const TutorialStageInitData& data) { BeginStage(data); }));
    _lifetimeDisposables.Add(_contract->BeginNextStage.Subscribe([this](const int& n) { BeginNextStage(n); }));
    // Subscribed before the registration, so this handler runs before the overlay's of the same command.
    _lifetimeDisposables.Add(_contract->StageCompleted.Subscribe([this](const int& n) { OnStageCompleted(n); }));
    _contract->Settings.SetValue(_loadedSettings);

    // 5. the saved progress
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    ReadSavedState();

    // 6.
    if (!_registered) {
        App::Managers.Register(_contract); // kept for the whole run
        _registered = true;
    }

    // 7. the stages need the world bound to its records
    auto game = co_await App::Managers.ResolveAsync<CGame>();
    if (_initDone) co_return;
    _lifetimeDisposables.Add(
        Aeon::Rx::FirstTrueStream(game->SystemsIsInitialized.AsObservable()).Subscribe([this](const bool&) {
            Init();
        }));
}

void MTutorial::ReadSavedState() {
    const std::shared_ptr<Data::TutorialData> saved = _userData->TutorialData.Value();
    if (!saved) {
        Aeon::Log::Warning("MTutorial: the saved game holds no tutorial record; the tutorial plays from stage 1 and "
                           "its progress is not saved");
        return;
    }
    _isCompleted.SetValue(saved->tutorialIsCompleted);
    _currentStageNumber.SetValue(saved->tutorialStage);
    // The record's own list when it has one; otherwise a new one, which the record takes at the next save.
    _contract->CompletedStages = saved->completedStages ? saved->completedStages : std::make_shared<std::vector<int>>();
}

void MTutorial::Init() {
    if (_initDone) return;
    _initDone = true;
    // An unfinished tutorial always starts again from the first stage.
    if (!_isCompleted.Value()) {
        _stages.clear();
        _currentStageNumber.SetValue(1);
        _contract->CompletedStages->clear();
        SaveTutorialStage();
    }
    _currentStage.SetValue(StageOfNumber(_currentStageNumber.Value()));
    _isInitialized.SetValue(true);
    // Before the privacy notice is accepted, the notice begins the tutorial itself on acceptance.
    const bool noticeViewed = _userData->ViewedPrivacyNotice && _userData->ViewedPrivacyNotice->Value();
    if (!_isCompleted.Value() && noticeViewed) _contract->BeginTutorial.Execute();
}

void MTutorial::BeginTutorial() {
    if (_currentStageNumber.Value() == 1) {
        Analytics::GamepulseHelper::Track::PassedTutorialStep(0);
        TutorialStageInitData first;
        first.StageNumber = 1;
        first.PreBindHelper = true;
        _contract->BeginStage.Execute(first);
    }
    _currentStage.SetValue(StageOfNumber(_currentStageNumber.Value()));
}

void MTutorial::BeginStage(const TutorialStageInitData& initData) {
    const Configs::TutorialStageData* data = _loadedSettings->GetStageDataByNumber(initData.StageNumber);
    const std::string number = std::to_string(initData.StageNumber);

    Aeon::SceneObject* target = initData.StageObject;
    if (initData.PreBindHelper) {
        if (!data) {
            Aeon::Log::Warning("MTutorial: stage " + number + " is not in the tutorial settings; it cannot begin");
            return;
        }
        if (!_uiTutorial) {
            Aeon::Log::Warning("MTutorial: no tutorial overlay to show the helper of stage " + number +
                               "; the stage is not begun");
            return;
        }
        _uiTutorial->BindHelperFromOutside(*data);
        target = _uiTutorial->HelperButtonObject();
    }
    if (!target) {
        Aeon::Log::Error("CAN'T ADD STAGE WITHOUT TARGET OBJECT!");
        return;
    }
    if (!data) {
        Aeon::Log::Warning("MTutorial: stage " + number + " is not in the tutorial settings; it cannot begin");
        return;
    }

    // One stage of a number waits at a time: a stage begun again (a later storm) replaces the one still waiting,
    // so that one completion is recorded once.
    for (TutorialStage* earlier : std::vector<TutorialStage*>(_stages)) {
        if (earlier->StageNumber() != data->stageNumber) continue;
        earlier->Supersede();
        ForgetStage(*earlier);
    }

    TutorialStage& stage = target->AddComponent<TutorialStage>();
    std::weak_ptr<const char> alive = _alive;
    stage.Init(*data, [this, alive](TutorialStage& gone) {
        if (alive.lock()) ForgetStage(gone);
    });
    _stages.push_back(&stage);
    _currentStage.SetValue(&stage);
    // The overlay starts the waiting once it has shown the stage; without one the stage waits unseen.
    if (_uiTutorial) {
        _uiTutorial->StartStage(&stage);
    } else {
        stage.StartWaitingForComplete();
    }
}

void MTutorial::BeginNextStage(int completedStage) {
    if (!BeginsHelperStageAfter(completedStage)) return;
    TutorialStageInitData next;
    next.StageNumber = completedStage + 1;
    next.PreBindHelper = true;
    _contract->BeginStage.Execute(next);
}

void MTutorial::OnStageCompleted(int stageNumber) {
    // The first storm's stage is recorded whenever it happens and never moves the chain.
    if (stageNumber == 12) {
        _contract->CompletedStages->push_back(12);
        Analytics::GamepulseHelper::Track::PassedTutorialStep(12);
        SaveTutorialStage();
        return;
    }
    if (_isCompleted.Value()) return;

    Analytics::GamepulseHelper::Track::PassedTutorialStep(stageNumber);
    _contract->CompletedStages->push_back(stageNumber);
    _currentStageNumber.SetValue(_currentStageNumber.Value() + 1);

    const auto recorded = static_cast<int>(_contract->CompletedStages->size());
    if (recorded >= _loadedSettings->stageTargetForComplete) {
        _isCompleted.SetValue(true);
        SaveTutorialStage();
        _currentStage.SetValue(nullptr);
        _contract->TutorialFinished.Execute();
        return;
    }
    _currentStage.SetValue(StageOfNumber(_currentStageNumber.Value()));
    SaveTutorialStage();
}

void MTutorial::SaveTutorialStage() {
    // Only the record in memory changes; it reaches storage with the next save of the game.
    const std::shared_ptr<Data::TutorialData> record = _userData ? _userData->TutorialData.Value() : nullptr;
    if (!record) return;
    record->tutorialStage = _currentStageNumber.Value();
    record->tutorialIsCompleted = _isCompleted.Value();
    record->completedStages = _contract->CompletedStages;
}

TutorialStage* MTutorial::StageOfNumber(int stageNumber) const {
    for (TutorialStage* stage : _stages) {
        // A stage that is reporting its completion right now is no longer the one to play.
        if (stage->StageNumber() == stageNumber && !stage->IsFinished()) return stage;
    }
    return nullptr;
}

void MTutorial::ForgetStage(TutorialStage& stage) {
    std::erase(_stages, &stage);
    if (_currentStage.Value() == &stage) _currentStage.SetValue(nullptr);
}

} // namespace Tessel::Aeonfold::Managers
