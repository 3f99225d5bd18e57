/*
 * Gives every skeleton in a group a delayed start of one looping animation. Enabling draws a delay
 * per skeleton and keeps the pending starts with the visibility subscription in one disposable
 * set, which disabling clears. From then on visibility only switches the skeletons on and off.
 */
#include "game/components/AnimationStarter.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/components/VisibilityComponent.h"

namespace Tessel::Aeonfold::Components {

void AnimationStarter::Fields(Aeon::FieldBinder& f) {
    f("_visibilityComponent", _visibilityComponent);
    f("_animName", _animName);
    f("_minRandDelay", _minRandDelay);
    f("_maxRandDelay", _maxRandDelay);
    f("_anims", _anims);
}

void AnimationStarter::OnEnable() {
    // The two limits may be set in either order: 1.0 and 0.1 still give a range of 0.1 to 1.0, as
    // the distribution needs its lower bound first.
    const double low = std::min(_minRandDelay, _maxRandDelay);
    const double high = std::max(_minRandDelay, _maxRandDelay);
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    for (Aeon::Skeletal::SkeletonAnimation* animation : _anims) {
        if (!animation) continue;
        // Both ends can come out: the distribution is taken over the closed range.
        double delay = low;
        if (runtime && high > low)
            delay = std::uniform_real_distribution<double>(low, std::nextafter(high, high + 1))(runtime->Random());
        _lifetimeDisposables.Add(StartAfterDelay(animation, delay));
    }
    if (!_visibilityComponent) return;
    _lifetimeDisposables.Add(_visibilityComponent->IsVisible.Subscribe([this](const bool& seen) {
        for (Aeon::Skeletal::SkeletonAnimation* animation : _anims) {
            if (animation) animation->SetEnabled(seen);
        }
    }));
}

Aeon::Async::Task AnimationStarter::StartAfterDelay(Aeon::Skeletal::SkeletonAnimation* animation, double delay) {
    co_await Aeon::Async::Seconds(delay);
    // The name is looked up first, so a skeleton without that animation is left as it is.
    if (animation->HasSkeleton() && animation->Skeleton().Data().FindAnimation(_animName))
        animation->AnimationState().SetAnimation(0, _animName, true);
}

} // namespace Tessel::Aeonfold::Components
