#pragma once
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"

namespace Aeon::Skeletal {
class SkeletonAnimation;
}

namespace Tessel::Aeonfold::Components {

class VisibilityComponent;

// Starts the idle animation of each decorative skeleton of a group after its own random delay, so that they do not
// move in step, and pauses them all while the group is off the screen.
class AnimationStarter : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }

private:
    Aeon::Async::Task StartAfterDelay(Aeon::Skeletal::SkeletonAnimation* animation, double delay);

    VisibilityComponent* _visibilityComponent = nullptr;
    std::string _animName = "idle";
    float _minRandDelay = 0.1f;
    float _maxRandDelay = 1.0f;
    std::vector<Aeon::Skeletal::SkeletonAnimation*> _anims;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
