/*
 * Puts up a tutorial stage's dimmed area, helper and hand, and takes them down when that stage
 * completes. SetUp ties the layer to CTutorial: BeginTutorial turns the area on, StartStage adds
 * what the stage's data asks for, and StageCompleted removes the pieces and executes
 * BeginNextStage. A tap on the area raises the same StageCompleted event, so it ends in
 * OnStageCompleted too.
 */
#include "game/ui/UITutorial.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Operators.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "game/app/App.h"
#include "game/components/TutorialStage.h"
#include "game/managers/CCamera.h"
#include "game/ui/UIMain.h"

namespace Tessel::Aeonfold::UI {

using Components::TutorialStage;

// The authored alpha is read before SetArea(false) writes 0 over it; in the other order the area
// would keep the 0.55 default. An image authored fully transparent keeps that default too.
void UITutorial::Awake() {
    _group = GameObject().GetComponent<Aeon::CanvasGroup>();
    if (!_group) _group = &GameObject().AddComponent<Aeon::CanvasGroup>();
    // The dim's authored strength is what "on" shows.
    if (_areaImage && _areaImage->Alpha() > 0) _areaAlpha = _areaImage->Alpha();
    SetArea(false, -1);
    if (_uiTutorialHelper) _uiTutorialHelper->GameObject().SetActive(false);
}

void UITutorial::OnEnable() {
    _lifetimeDisposables.Add(SetUp());
}

// _alive goes first, so the hand's destroy callback, should it still run, finds its weak pointer
// empty and leaves this object's members alone.
void UITutorial::OnDestroy() {
    _alive.reset();
    ReleaseHand();
}

Aeon::Async::Task UITutorial::SetUp() {
    // 1.-2.
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    _lifetimeDisposables.Add(_tutorial->BeginTutorial.Subscribe([this] { OnTutorialBegin(); }));
    _lifetimeDisposables.Add(_tutorial->StageCompleted.Subscribe([this](const int& n) { OnStageCompleted(n); }));
    // Windows opened over the main screen are not covered by the stage's pieces.
    auto ui = co_await Orvane::Common::Modules::Modules::All.ResolveAsync<Orvane::Common::Modules::UI::CUI>();
    _lifetimeDisposables.Add(ui->CurrentWindow.Subscribe([this](Orvane::Common::Modules::UI::UIBaseX* const& window) {
        StepAside(window && !dynamic_cast<UIMain*>(window));
    }));
    // 3.-4. the tap area works once the manager has its state
    co_await Aeon::Async::FirstTrue(_tutorial->IsInitialized.AsObservable());
    if (_areaButton) _lifetimeDisposables.Add(_areaButton->OnClick().Subscribe([this] { CompleteStageByAreaClick(); }));
}

bool UITutorial::AreaIsOn() const {
    return _areaImage && _areaImage->RaycastTarget() && _areaButton && _areaButton->Interactable();
}

// Raycasts and the button switch together, which is what AreaIsOn tests. Off means alpha 0 with
// the object still active, and the stage number becomes -1 whatever was passed.
void UITutorial::SetArea(bool on, int stageNumber) {
    _areaStage = on ? stageNumber : -1;
    if (_areaImage) {
        _areaImage->SetRaycastTarget(on);
        _areaImage->SetAlpha(on ? _areaAlpha : 0.0f);
    }
    if (_areaButton) _areaButton->SetInteractable(on);
}

// Works through the group, so the area, helper and hand keep their own state and reappear as they
// were.
void UITutorial::StepAside(bool aside) {
    _steppedAside = aside;
    if (!_group) return;
    _group->SetAlpha(aside ? 0.0f : 1.0f);
    _group->SetBlocksRaycasts(!aside);
    _group->SetInteractable(!aside);
}

void UITutorial::OnTutorialBegin() {
    // The manager's own handler has begun stage 1 already (it subscribed first).
    const int current = _tutorial ? _tutorial->CurrentStageNumber.Value() : 1;
    // For stage 1 this is the whole picture. At a later stage, say 3, StartStage switches the area
    // off again and turns it back on only if that stage has the helper.
    SetArea(true, current);
    GameObject().SetAsLastSibling();
    if (current > 1) StartStage(_tutorial->CurrentStage.Value());
}

// Lets a caller show the bubble ahead of StartStage. The flag then keeps StartStage from calling
// Show a second time, and it is cleared when the helper is hidden for its completed stage.
void UITutorial::BindHelperFromOutside(const Configs::TutorialStageData& stageData) {
    if (!_uiTutorialHelper) {
        Aeon::Log::Warning("UITutorial: no helper panel to show stage " + std::to_string(stageData.stageNumber));
        return;
    }
    _uiTutorialHelper->Show(stageData);
    _helperStage = stageData.stageNumber;
    _bubbleInvokedFromOutside = true;
}

Aeon::SceneObject* UITutorial::HelperButtonObject() const {
    if (!_uiTutorialHelper || !_uiTutorialHelper->CurrentBubble()) return nullptr;
    Aeon::Button* button = _uiTutorialHelper->CurrentBubble()->HelperButton();
    return button ? &button->GameObject() : nullptr;
}

// Waiting starts last, so the pieces and their stage numbers are in place if the stage completes
// at once. A null stage just turns the area off.
void UITutorial::StartStage(TutorialStage* stage) {
    // 1.
    SetArea(false, -1);
    if (!stage) return;
    const Configs::TutorialStageData& data = stage->StageData();
    // 2.
    if (data.withHelper) {
        SetArea(true, data.stageNumber);
        if (!_bubbleInvokedFromOutside && _uiTutorialHelper) {
            _uiTutorialHelper->Show(data);
            _helperStage = data.stageNumber;
        }
    }
    // 3.
    if (data.withFinger) BindFinger(*stage);
    // 4.
    stage->StartWaitingForComplete();
}

void UITutorial::BindFinger(TutorialStage& stage) {
    const Configs::TutorialStageData& data = stage.StageData();
    Aeon::SceneObject& target = stage.GameObject();
    // 1. one hand per stage: a second call moves the one there is
    if (!_uiTutorialHand) {
        if (!_handPool) {
            const auto settings = _tutorial ? _tutorial->Settings.Value() : nullptr;
            const std::string handTemplate = settings ? settings->handTemplate : std::string();
            if (handTemplate.empty()) {
                Aeon::Log::Error("UITutorial: the tutorial settings name no hand template; stage " +
                                 std::to_string(data.stageNumber) + " shows no hand");
                return;
            }
            _handPool = Aeon::Fx::ObjectPool::FromPrefab(handTemplate);
        }
        Aeon::SceneObject* made = _handPool->Get(GameObject());
        _uiTutorialHand = made ? made->GetComponent<UITutorialHand>() : nullptr;
        if (!_uiTutorialHand) {
            if (made) _handPool->Release(*made);
            Aeon::Log::Error("UITutorial: the hand template holds no hand; stage " + std::to_string(data.stageNumber) +
                             " shows no hand");
            return;
        }
        // A hand placed under a target can be destroyed with it, outside ReleaseHand. The callback
        // then drops the pointers, so the next BindFinger takes another hand from the pool; the
        // weak pointer covers the case that this layer went first.
        std::weak_ptr<const char> alive = _alive;
        _uiTutorialHand->SetOnDestroyed([this, alive] {
            if (!alive.lock()) return;
            _uiTutorialHand = nullptr;
            _handWorldTarget = nullptr;
            _handStage = -1;
        });
    }
    _handStage = data.stageNumber;
    Aeon::SceneObject& hand = _uiTutorialHand->GameObject();
    auto* rect = dynamic_cast<Aeon::RectTransform*>(&hand.GetTransform());
    // A swipe cut short can leave the hand shrunk, and Reset restores the colour but not the
    // scale. PlayTap also multiplies its distance by the scale, so full size is set before either
    // animation.
    hand.GetTransform().SetLocalScale({1, 1, 1});
    if (data.fingerInMainCanvas) {
        // 2. a screen element: the hand goes with it, from its pivot
        _handWorldTarget = nullptr;
        if (hand.Parent() != &target) {
            if (Aeon::SceneObject* parent = hand.Parent()) target.AddChild(parent->DetachChild(hand));
        }
        if (rect) {
            const auto* targetRect = dynamic_cast<Aeon::RectTransform*>(&target.GetTransform());
            const Aeon::Vec2 pivot = targetRect ? targetRect->Pivot() : Aeon::Vec2{0.5f, 0.5f};
            rect->SetAnchorMin(pivot);
            rect->SetAnchorMax(pivot);
            rect->SetAnchoredPosition({data.fingerOffsetVector.X, data.fingerOffsetVector.Y});
        }
    } else {
        // 3. a world object: over its point in the camera's view
        if (hand.Parent() != &GameObject()) {
            if (Aeon::SceneObject* parent = hand.Parent()) GameObject().AddChild(parent->DetachChild(hand));
        }
        // The target must be set before the call below, which returns at once without one. The
        // anchors carry the object's viewport point and the anchored position carries the offset,
        // so following the object rewrites the anchors alone.
        _handWorldTarget = &target;
        _handWorldOffset = {data.fingerOffsetVector.X, data.fingerOffsetVector.Y};
        if (rect) rect->SetAnchoredPosition(_handWorldOffset);
        PlaceHandOverWorldTarget();
    }
    // Laid out at its new place before the animation reads where the hand rests.
    if (rect) rect->Frame();
    _uiTutorialHand->RecordStartPosition();
    // 4.
    if (data.fingerSwipe)
        _uiTutorialHand->PlaySwipe();
    else
        _uiTutorialHand->PlayTap();
    // 5.
    hand.GetTransform().SetLocalRotationZ(data.fingerRotated ? 180.0f : 0.0f);
}

void UITutorial::PlaceHandOverWorldTarget() {
    if (!_uiTutorialHand || !_handWorldTarget) return;
    auto camera = App::Managers.Resolve<CCamera>();
    if (!camera || !camera->Camera) return;
    auto* rect = dynamic_cast<Aeon::RectTransform*>(&_uiTutorialHand->GameObject().GetTransform());
    if (!rect) return;
    const Aeon::Vec3 viewport = camera->Camera->WorldToViewportPoint(_handWorldTarget->GetTransform().Position());
    const Aeon::Vec2 anchor{viewport.x, viewport.y};
    // While neither camera nor object moves, the anchors compare equal and the rect is not written
    // again.
    if (rect->AnchorMin() == anchor && rect->AnchorMax() == anchor) return;
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
}

void UITutorial::Update() {
    if (_handWorldTarget) PlaceHandOverWorldTarget();
}

// The callback is removed and the members cleared before the hand goes back, so nothing here
// points at a pooled hand. Reset ends its endless tweens first.
void UITutorial::ReleaseHand() {
    if (!_uiTutorialHand) return;
    UITutorialHand* hand = _uiTutorialHand;
    _uiTutorialHand = nullptr;
    _handWorldTarget = nullptr;
    _handStage = -1;
    hand->SetOnDestroyed(nullptr);
    hand->Reset();
    if (_handPool) _handPool->Release(hand->GameObject());
}

// If stage 7 completes while stage 3 is shown, pieces numbered 3 stay, yet BeginNextStage still
// gets 7. It is executed last: a stage started inside that call would otherwise find
// _bubbleInvokedFromOutside still set and skip its own helper.
void UITutorial::OnStageCompleted(int stageNumber) {
    // 1.-3. the pieces of this stage go; those of another stage being shown stay
    if (_areaStage == stageNumber || _areaStage == -1) SetArea(false, -1);
    if (_uiTutorialHand && (_handStage == stageNumber || _handStage == -1)) ReleaseHand();
    if (_uiTutorialHelper && (_helperStage == stageNumber || _helperStage == -1)) {
        _uiTutorialHelper->Hide();
        _helperStage = -1;
        // 4.
        _bubbleInvokedFromOutside = false;
    }
    // 5.
    if (_tutorial) _tutorial->BeginNextStage.Execute(stageNumber);
}

void UITutorial::CompleteStageByAreaClick() {
    // 1.
    if (!_areaButton || !_areaButton->Interactable() || !_tutorial) return;
    // Number and stage are read before ManualComplete, so the event at the end still names the
    // tapped stage should the current one move on.
    const int number = _tutorial->CurrentStageNumber.Value();
    TutorialStage* stage = _tutorial->CurrentStage.Value();
    // 2.
    SetArea(false, -1);
    // Only the stage being shown is completed by the area: a tap must never record a stage that was not begun.
    if (!stage || stage->StageNumber() != number) {
        Aeon::Log::Warning("UITutorial: the dimmed area was tapped with no stage " + std::to_string(number) +
                           " shown; nothing is completed");
        return;
    }
    // 3.-4.
    stage->ManualComplete();
    _tutorial->StageCompleted.Execute(number);
}

} // namespace Tessel::Aeonfold::UI
