#include "game/components/TutorialStage.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/misc/EventManager.h"
#include "game/app/App.h"
#include "game/managers/CTutorial.h"

namespace Tessel::Aeonfold::Components {

using Orvane::Common::Misc::EventManager;

TutorialStage::~TutorialStage() {
    // A stage on an object that never became active gets no OnDestroy; the manager must still forget it.
    _eventListener.Dispose();
    _buttonClicks.Dispose();
    if (auto gone = std::exchange(_onGone, nullptr)) gone(*this);
}

void TutorialStage::Init(const Configs::TutorialStageData& stageData, GoneCallback onGone) {
    _stageData = stageData;
    _onGone = std::move(onGone);
}

void TutorialStage::StartWaitingForComplete() {
    if (_finished) return;
    if (!_stageData.eventNameForComplete.empty()) {
        _eventListener.Dispose();
        _eventListener = EventManager::StartListening(_stageData.eventNameForComplete, [this] { StageComplete(); });
    } else {
        _completeByTap = true;
        // Subscribed after whatever the button already does on a click, and still called in that click even when
        // an earlier subscriber switches the button off (the helper's bubble hides itself).
        if (auto* button = GameObject().GetComponent<Aeon::Button>()) {
            _buttonClicks.Dispose();
            _buttonClicks = button->OnClick().Subscribe([this] { OnPointerClick(); });
        }
    }
}

void TutorialStage::OnPointerClick() {
    if (_completeByTap) StageComplete();
}

void TutorialStage::StageComplete() {
    if (_finished) return;
    // Marked first: the handlers of StageCompleted may tap, trigger or complete this very stage again.
    _finished = true;
    _completeByTap = false;
    if (!_manual) {
        if (auto tutorial = App::Managers.Resolve<CTutorial>()) {
            tutorial->StageCompleted.Execute(_stageData.stageNumber);
        } else {
            Aeon::Log::Warning("TutorialStage: stage " + std::to_string(_stageData.stageNumber) +
                               " completed, but no tutorial is registered to record it");
        }
    }
    Leave();
}

void TutorialStage::ManualComplete() {
    _manual = true;
    StageComplete();
}

void TutorialStage::Supersede() {
    if (_finished) return;
    _finished = true;
    _completeByTap = false;
    Leave();
}

void TutorialStage::OnDestroy() {
    _finished = true;
    _completeByTap = false;
    Leave();
}

void TutorialStage::Leave() {
    EventManager::StopListening(_eventListener);
    _buttonClicks.Dispose();
    if (auto gone = std::exchange(_onGone, nullptr)) gone(*this);
    if (!IsDestroyed()) SetEnabled(false);
}

} // namespace Tessel::Aeonfold::Components
