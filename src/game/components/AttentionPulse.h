#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"

namespace Aeon {
class SceneObject;
namespace Fx {
class AnimatorParameters;
}
} // namespace Aeon

namespace Tessel::Aeonfold::Components {

// The animation a bool parameter plays on a screen element: while the parameter ("available" of a lock panel) is
// true the target swells and shrinks gently to call for the player's attention; when it turns false the target
// rests at its own size again.
class AttentionPulse : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsPulsing() const { return _pulsing; }

private:
    void SetPulsing(bool pulsing);

    Aeon::Fx::AnimatorParameters* _animator = nullptr;
    std::string _parameter = "available";
    Aeon::SceneObject* _target = nullptr;
    float _scale = 1.1f;
    float _halfPeriod = 0.45f;
    Aeon::Vec3 _restScale{1, 1, 1};
    bool _pulsing = false;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
