/*
 * Turns a bool animator parameter into an endless scale tween on a target. Enabling records the
 * target's size before it subscribes, and disabling puts that size back, so the next enable does
 * not record a swollen one.
 */
#include "game/components/AttentionPulse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/AnimatorParameters.h"
#include "engine/tween/Tweens.h"

namespace Tessel::Aeonfold::Components {

using Aeon::Tween::Tweens;

void AttentionPulse::Fields(Aeon::FieldBinder& f) {
    f("_animator", _animator);
    f("_parameter", _parameter);
    f("_target", _target);
    f("_scale", _scale);
    f("_halfPeriod", _halfPeriod);
}

void AttentionPulse::OnEnable() {
    if (!_animator || !_target) return;
    _restScale = _target->GetTransform().LocalScale();
    _lifetimeDisposables.Add(_animator->Bool(_parameter).Subscribe([this](const bool& on) { SetPulsing(on); }));
}

void AttentionPulse::OnDisable() {
    _lifetimeDisposables.Clear();
    SetPulsing(false);
}

void AttentionPulse::SetPulsing(bool pulsing) {
    if (pulsing == _pulsing || !_target) return;
    _pulsing = pulsing;
    // The old tween must end before the size is reset. With the defaults the target then goes to
    // 1.1 times its size and back in 0.9 seconds.
    Tweens::Kill(_target);
    _target->GetTransform().SetLocalScale(_restScale);
    if (pulsing) Tweens::Scale(*_target, _restScale * _scale, _halfPeriod).SetLoops(-1, Aeon::Tween::LoopType::Yoyo);
}

} // namespace Tessel::Aeonfold::Components
