/*
 * Keeps named bool values and turns their changes into skeleton animations. SetBool updates the
 * reactive value and then raises Changed; the subscriptions made in OnEnable pass the value to
 * Play, which starts the matching animation of the binding. OnDisable drops those subscriptions
 * but leaves the values, so the next OnEnable starts from what was held.
 */
#include "engine/fx/AnimatorParameters.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace Aeon::Fx {

AnimatorParameters::AnimatorParameters() = default;

void AnimatorParameters::Fields(FieldBinder& f) {
    f("_parameters", _parameterNames);
    f("_skeleton", _skeleton);
    f("_bindings", _bindings);
}

AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name) {
    for (auto& p : _parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const AnimatorParameters::Parameter* AnimatorParameters::Find(std::string_view name) const {
    for (auto& p : _parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

AnimatorParameters::Parameter& AnimatorParameters::Add(std::string_view name) {
    if (Parameter* p = Find(name)) return *p;
    // The property lives on the heap, so a reference handed out by Bool stays valid when the
    // vector grows and moves its entries.
    _parameters.push_back({std::string(name), std::make_unique<Rx::ReactiveProperty<bool>>(false)});
    return _parameters.back();
}

Rx::ReactiveProperty<bool>& AnimatorParameters::Bool(std::string_view name) {
    return *Add(name).value;
}

bool AnimatorParameters::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->value->Value();
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
    Parameter& p = Add(name);
    // Setting the value already held reaches no subscriber, so a running animation is not
    // restarted.
    if (p.value->Value() == value) return;
    p.value->SetValue(value);
    Changed.Execute(Change{p.name, value});
}

void AnimatorParameters::Play(const AnimatorBinding& binding, bool value) {
    if (!_skeleton) return;
    const std::string& animation = value ? binding.whenTrue : binding.whenFalse;
    // A binding may name an animation for one value only; for the other the track keeps what it
    // has.
    if (animation.empty()) return;
    _skeleton->AnimationState().SetAnimation(binding.track, animation,
                                             value ? binding.loopWhenTrue : binding.loopWhenFalse);
}

void AnimatorParameters::OnEnable() {
    // Add returns an existing entry untouched, so enabling again does not reset values to false.
    for (auto& name : _parameterNames)
        Add(name);
    if (!_skeleton) return;
    for (size_t i = 0; i < _bindings.size(); ++i) {
        // Bindings are fixed once the object is built; the index stays valid while subscribed.
        _lifetimeDisposables.Add(
            Bool(_bindings[i].parameter).Subscribe([this, i](const bool& v) { Play(_bindings[i], v); }));
    }
}

void AnimatorParameters::OnDisable() {
    _lifetimeDisposables.Clear();
}

} // namespace Aeon::Fx
