#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tessel::Aeonfold::Components {

// The animated figure of a human, on the human's first child: its tint, its facing (the horizontal scale of the
// skeleton), the animation on track 0 and the drawing order among humans. The world sets these and never reads
// pixels, so the state is kept here; the skeletal renderer draws from it.
class HumanSkeleton : public Aeon::Component {
public:
    void SetColor(Aeon::Color color) { _color = color; }
    Aeon::Color Color() const { return _color; }

    // 1 faces the authored way, -1 mirrors.
    void SetScaleX(float scaleX) { _scaleX = scaleX; }
    float ScaleX() const { return _scaleX; }

    // Starts an animation on a track, from its beginning. Humans use track 0 only.
    void SetAnimation(int track, const std::string& name, bool loop) {
        if (track != 0) return;
        _animation = name;
        _loop = loop;
        ++_animationStarts;
    }
    const std::string& Animation() const { return _animation; }
    bool Loop() const { return _loop; }
    // How many times an animation was started on track 0.
    int AnimationStarts() const { return _animationStarts; }

    // Higher is drawn in front.
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int SortingOrder() const { return _sortingOrder; }

private:
    Aeon::Color _color{1, 1, 1, 1};
    float _scaleX = 1;
    std::string _animation;
    bool _loop = false;
    int _animationStarts = 0;
    int _sortingOrder = 0;
};

} // namespace Tessel::Aeonfold::Components
