#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldBinder.h"
#include "engine/render/TextureSlot.h"
#include "engine/ui/Graphic.h"

namespace Aeon {

namespace Skeletal {
class SkeletonAnimation;
}

// A skeleton drawn as a screen element: the current pose of the skeleton animation on the same object, in the
// element's rectangle. With "_fit" (the default) the box around the skeleton's poses is scaled to fit the
// rectangle, standing on its bottom edge and centred across; otherwise the skeleton's origin sits at the middle of
// the bottom edge at "_scale" canvas pixels per skeleton pixel. The element's colour tints every part. It is no
// raycast target unless told: a picture in a window should not swallow taps meant for the buttons around it.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { _raycastTarget = false; }
    void Fields(FieldBinder& f) override;

    bool Fit() const { return _fit; }
    void SetFit(bool fit) { _fit = fit; }
    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }

    void DrawGraphic(Renderer& renderer, const UiFrame& frame, float groupAlpha) override;

private:
    Skeletal::SkeletonAnimation* Animation();
    Texture* TextureFor(Renderer& renderer, std::string_view sprite);

    bool _fit = true;
    float _scale = 1;
    Skeletal::SkeletonAnimation* _animation = nullptr;
    SpriteTextures _textures;       // the pictures the skeleton has shown, kept for the next frames
    std::vector<size_t> _drawOrder; // reused each frame
};

} // namespace Aeon
