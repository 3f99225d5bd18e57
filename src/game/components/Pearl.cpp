#include "game/components/Pearl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/HumanInfo.h"
#include "game/managers/CBird.h"
#include "game/managers/CRuler.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIMain.h"

namespace Tessel::Aeonfold::Components {

namespace {
// A bonus tick blinks the carried pearl off for this long.
constexpr double BlinkSeconds = 0.5;
// The spawn point is taken in the space of the top of the hierarchy, found within this many steps up.
constexpr int MaxStepsUp = 20;
} // namespace

void Pearl::Awake() {
    Aeon::SceneObject* parent = GameObject().Parent();
    _hInfo = parent ? parent->GetComponent<HumanInfo>() : nullptr;
    if (_hInfo && _pearlObject) _hInfo->SetCarriedPearl(_pearlObject->GetComponent<Aeon::SpriteRenderer>());
}

void Pearl::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void Pearl::OnDisable() {
    _lifetimeDisposables.Clear();
    CancelTimers();
}

Aeon::Async::Task Pearl::StartUp() {
    _uiMain = co_await Orvane::Common::Modules::UI::UIManagerX::Windows.ResolveAsync<UI::CUIMain>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _ruler = co_await App::Managers.ResolveAsync<CRuler>();
    _bird = co_await App::Managers.ResolveAsync<CBird>();
    Show(false);
    if (!_hInfo) co_return;
    co_await Aeon::Async::FirstTrue(_hInfo->IsUnlocked.AsObservable());
    _lifetimeDisposables.Add(_hInfo->FinishedPathMovement.Subscribe([this] { OnPathFinished(); }));
    _lifetimeDisposables.Add(_hInfo->StartedPathMovement.Subscribe([this] { Show(true); }));
    _lifetimeDisposables.Add(_bird->Tick.Subscribe([this] { OnBonusTick(); }));
    _lifetimeDisposables.Add(_ruler->Tick.Subscribe([this] { OnBonusTick(); }));
}

void Pearl::OnPathFinished() {
    SpawnOnMainScreen();
    // The carried pearl stays in the human's hand until the next frame.
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    if (_hidePost) scheduler.CancelPost(_hidePost);
    _hidePost = scheduler.PostNextFrame([this] {
        _hidePost = 0;
        Show(false);
    });
}

void Pearl::OnBonusTick() {
    SpawnOnMainScreen();
    CancelTimers();
    // Hidden in the next frame and shown again half a second later, whatever it showed before.
    _hidePost = Aeon::Scheduler::Main().PostNextFrame([this] {
        _hidePost = 0;
        Show(false);
        _showTimer = Aeon::Scheduler::Main().AddTimer(BlinkSeconds, true, [this] {
            _showTimer = 0;
            Show(true);
        });
    });
}

void Pearl::SpawnOnMainScreen() {
    if (!_uiMain || !_hInfo || !_pearlObject) return;
    const Aeon::Transform* top = &GetTransform();
    for (int step = 0; step < MaxStepsUp && top->Parent(); ++step)
        top = top->Parent();
    const Aeon::Vec3 point = top->TransformPoint(_pearlObject->GetTransform().Position());
    _uiMain->SpawnPearl.Execute(UI::PearlSpawn{point, _hInfo->CurrentTotalIncome.Value()});
}

void Pearl::Show(bool shown) {
    if (_pearlObject) _pearlObject->SetActive(shown);
}

void Pearl::CancelTimers() {
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    if (_hidePost) scheduler.CancelPost(_hidePost);
    if (_showTimer) scheduler.CancelTimer(_showTimer);
    _hidePost = _showTimer = 0;
}

} // namespace Tessel::Aeonfold::Components
