#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/TextureSlot.h"

namespace Aeon {

namespace Skeletal {
class SkeletonAnimation;
}

// Draws the current pose of the skeleton animation on the same object: every part's picture at its offset, turned
// and scaled about its pivot, in the pose's drawing order, tinted by the skeleton's colour. It sorts with the world's
// sprites by its own sorting layer and order.
class SkeletonRenderer : public Drawable {
public:
    void Fields(FieldBinder& f) override;
    void Awake() override;

    bool WorldBounds(Renderer& renderer, RectF& out) override;
    // The outline of the pose last shown: counted across all skeletons, so a new asset never repeats one.
    uint64_t BoundsVersion() override;
    void Draw(DrawContext& context) override;

private:
    Skeletal::SkeletonAnimation* Animation();
    Texture* TextureFor(Renderer& renderer, std::string_view sprite);
    // The part's picture rectangle and its map into the object's local space.
    static RectF PartRect(const struct PartPoseView& part);

    Skeletal::SkeletonAnimation* _animation = nullptr;
    SpriteTextures _textures;       // the pictures the skeleton has shown, kept for the next frames
    std::vector<size_t> _drawOrder; // reused each frame
    // The pose's bounds in the object's own space, and the outline they were worked out for: a skeleton that walks
    // without changing its pose (one whose animation is paused off screen) only maps four corners into the world.
    struct {
        uint64_t shapeVersion = 0;
        RectF local;
        bool any = false;
        bool valid = false;
    } _bounds;
};

} // namespace Aeon
