/*
 * Moves a window between shown and hidden by switching its canvas group, with hooks before and
 * after the switch in all but the silent variants. Open and Close also inform the manager, whereas
 * Hide, the silent calls and the push and pop pair leave it alone. Init has to run before an
 * enable does more than clear subscriptions, because it supplies the manager and the contract's
 * registration.
 */
#include "framework/modules/ui/UIBaseX.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "framework/modules/ui/UIManagerX.h"

namespace Orvane::Common::Modules::UI {

void UIBaseX::Fields(Aeon::FieldBinder& f) {
    f("_isEnabledOnStart", _isEnabledOnStart);
    f("_canvasGroup", _canvasGroup);
    f("_alwaysOpened", _alwaysOpened);
    f("_rootWindow", _rootWindow);
    f("_zones", _zones);
    f("_shouldSkipOnBack", _shouldSkipOnBack);
    f("_skipCount", _skipCount);
    f("_skipUntil", _skipUntil);
}

void UIBaseX::Awake() {
    // The group on the window's own object unless the template names another; a window always has one, since
    // every show and hide goes through it.
    if (!_canvasGroup) _canvasGroup = GameObject().GetComponent<Aeon::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &GameObject().AddComponent<Aeon::CanvasGroup>();
}

void UIBaseX::OnEnable() {
    // Cleared first so that the bindings OnZoneLoaded makes do not pile up on earlier ones.
    _lifetimeDisposables.Clear();
    if (!_isInited) return;
    OnZoneLoaded();
    CheckStartState();
}

void UIBaseX::OnDisable() {
    _lifetimeDisposables.Clear();
    // Runs even if Init never did, so an override cannot count on OnZoneLoaded having come before.
    OnZoneUnloaded();
}

void UIBaseX::OnDestroy() {
    _buttonBindings.Clear();
    _lifetimeDisposables.Clear();
}

std::shared_ptr<Contract<>> UIBaseX::GetContract() {
    throw Aeon::InvalidOperationException("UIBaseX.GetContract must be overriden! " + GameObject().Name());
}

void UIBaseX::Init(UIManagerX* manager, std::optional<std::type_index> typeForSkipping) {
    _manager = manager;
    _lifetimeDisposables.Add(UIManagerX::Windows.Register(GetContract()));
    _isInited = true;
    _typeForSkipping = typeForSkipping;
}

bool UIBaseX::InZone(const UIZoneX& zone) const {
    // Paths are compared for equality, and a window that lists no zones belongs to none.
    for (const auto& z : _zones) {
        if (z.path == zone.Path) return true;
    }
    return false;
}

void UIBaseX::SetGroupShown(bool shown) {
    if (!_canvasGroup) return;
    // The three switch together: with alpha alone, an invisible window would still catch touches.
    _canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
    _canvasGroup->SetBlocksRaycasts(shown);
    _canvasGroup->SetInteractable(shown);
}

void UIBaseX::Open() {
    // The manager hears of it before the state changes and before the first hook runs. A window
    // without a manager opens all the same.
    if (_manager) _manager->OnWindowIsOpening(this, GetContract(), _rootWindow);
    _state = VisibilityState::Opening;
    OnShowBegin();
    SetGroupShown(true);
    _state = VisibilityState::Opened;
    OnShowEnd();
}

void UIBaseX::OpenOrShowAgain() {
    if (_state == VisibilityState::Opened) {
        // OnShowEnd binds the buttons again, so the old bindings must go first or one press would
        // run its handler twice.
        _buttonBindings.Clear();
        OnShowEnd();
    } else {
        Open();
    }
}

void UIBaseX::Hide() {
    _state = VisibilityState::Closing;
    OnHideBegin();
    _buttonBindings.Clear();
    SetGroupShown(false);
    _state = VisibilityState::Closed;
    OnHideEnd();
}

void UIBaseX::Close() {
    // Hiding comes first, so this window is already Closed, with its hide hooks done, when the
    // manager reacts.
    Hide();
    if (_manager) _manager->OnWindowIsClosing(this);
}

void UIBaseX::SilentHide() {
    _state = VisibilityState::Closed;
    // An always-opened window stays visible yet is Closed and loses its button bindings, so State
    // does not tell whether it can be seen. OpenOrShowAgain then takes the full Open path.
    if (!_alwaysOpened) SetGroupShown(false);
    _buttonBindings.Clear();
}

void UIBaseX::SilentShow() {
    _state = VisibilityState::Opened;
    SetGroupShown(true);
}

// Goes through SilentHide, so unlike Hide it respects _alwaysOpened and has no Closing stage.
void UIBaseX::HideOnPush() {
    OnHideBegin();
    SilentHide();
    OnHideEnd();
}

void UIBaseX::ShowOnPop() {
    OnShowBegin();
    SilentShow();
    // Gives back the button bindings that HideOnPush cleared; SilentShow alone does not restore
    // them.
    OnShowEnd();
}

void UIBaseX::CheckStartState() {
    if (_isEnabledOnStart)
        Open();
    else
        SilentHide();
}

void UIBaseX::OnDefaultZoneLoaded() {
    OnZoneLoaded();
    CheckStartState();
}

} // namespace Orvane::Common::Modules::UI
