#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/VisibilityHandler.h"

namespace Aeon {
class SkeletonRenderer;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Aeon

namespace Tessel::Aeonfold::Components {

// The animated figure of a human, on the human's first child: its tint, its facing (the horizontal scale of the
// skeleton), the animation on track 0 and the drawing order among humans. The world only ever sets these, so they
// are kept here as well as handed to the skeleton and its renderer on the same object, when there are any: the
// world walks the same with or without a picture. The skeleton animates only while its figure is on screen, so the
// humans of the civilizations scrolled away (and all of them in a run without a screen) cost no animation.
class HumanSkeleton : public Aeon::Component, public Aeon::IVisibilityHandler {
public:
    // Finds the skeleton and its renderer, and dresses an undressed skeleton as this civilization's human of this
    // house and place.
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void SetColor(Aeon::Color color);
    Aeon::Color Color() const { return _color; }

    // 1 faces the authored way, -1 mirrors.
    void SetScaleX(float scaleX);
    float ScaleX() const { return _scaleX; }

    // Starts an animation on a track, from its beginning. Humans use track 0 only.
    void SetAnimation(int track, const std::string& name, bool loop);
    const std::string& Animation() const { return _animation; }
    bool Loop() const { return _loop; }
    // How many times an animation was started on track 0.
    int AnimationStarts() const { return _animationStarts; }

    // Higher is drawn in front.
    void SetSortingOrder(int order);
    int SortingOrder() const { return _sortingOrder; }

    // The skeleton being driven, when the object has one with an asset on.
    Aeon::Skeletal::SkeletonAnimation* Skeleton() const;

private:
    void Dress();

    Aeon::Skeletal::SkeletonAnimation* _skeleton = nullptr;
    Aeon::SkeletonRenderer* _renderer = nullptr;
    Aeon::Color _color{1, 1, 1, 1};
    float _scaleX = 1;
    std::string _animation;
    bool _loop = false;
    int _animationStarts = 0;
    int _sortingOrder = 0;
};

} // namespace Tessel::Aeonfold::Components
