#include "engine/ui/Selectable.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Aeon {

void Selectable::SelectableFields(FieldBinder& f) {
    f("_interactable", _interactable);
    f("_targetGraphic", _targetGraphic);
    f("_normalColor", _normalColor);
    f("_pressedColor", _pressedColor);
    f("_disabledColor", _disabledColor);
    f("_pressScale", _pressScale);
}

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    Release();
    if (_targetGraphic && !_targetGraphic->IsDestroyed()) _targetGraphic->SetTransitionTint(Color::White());
}

void Selectable::Update() {
    // The groups above say nothing to their buttons when they change; looking them up is the costly part, so it
    // is done only when some group's interactivity has changed since the last look (a button switched on looks
    // again by itself).
    if (CanvasGroup::InteractionVersion() == _seenGroups) return;
    RefreshTint();
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) Release();
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GameObject());
}

void Selectable::RefreshTint() {
    _seenGroups = CanvasGroup::InteractionVersion();
    if (!_targetGraphic || _targetGraphic->IsDestroyed()) return;
    const Color c = !IsInteractable() ? _disabledColor : _pressed ? _pressedColor : _normalColor;
    _targetGraphic->SetTransitionTint(c);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable() || _pressed) return;
    _pressed = true;
    if (_pressScale != 1) {
        _restScale = GetTransform().LocalScale();
        GetTransform().SetLocalScale(_restScale * _pressScale);
    }
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    Release();
    RefreshTint();
}

void Selectable::Release() {
    if (!_pressed) return;
    _pressed = false;
    if (_pressScale != 1) GetTransform().SetLocalScale(_restScale);
}

} // namespace Aeon
