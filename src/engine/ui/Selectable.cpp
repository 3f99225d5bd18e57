#include "engine/ui/Selectable.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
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
    return _interactable && GroupsAllowInteraction();
}

bool Selectable::GroupsAllowInteraction() const {
    // The same groups as long as nothing started or stopped being live and the object still has the same
    // ancestors (a move to another parent changes nothing live).
    bool same = _groupsVersion == Scene::LiveVersion();
    size_t depth = 0;
    for (const SceneObject* o = &GameObject(); same && o; o = o->Parent(), ++depth)
        same = depth < _ancestors.size() && _ancestors[depth] == o;
    if (!same || depth != _ancestors.size()) {
        _groupsVersion = Scene::LiveVersion();
        _ancestors.clear();
        _groups.clear();
        for (const SceneObject* o = &GameObject(); o; o = o->Parent()) {
            _ancestors.push_back(o);
            for (auto& c : o->Components()) {
                if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) _groups.push_back(g);
            }
        }
    }
    for (const CanvasGroup* g : _groups) {
        if (!g->IsActiveAndEnabled()) continue;
        if (!g->Interactable()) return false;
        if (g->IgnoreParentGroups()) return true;
    }
    return true;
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
