#pragma once

namespace Aeon::Tween {

// Something whose opacity a fade tween drives: a picture, a canvas group, a text. A fadable that is also a
// component ties its fades to its object's life; any other must be killed (or linked) by its owner.
class IFadable {
public:
    virtual ~IFadable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace Aeon::Tween
