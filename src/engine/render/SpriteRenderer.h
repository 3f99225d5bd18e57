#pragma once
#include "engine/core/FieldBinder.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextureSlot.h"

namespace Aeon {

// An image in the world. Its size is given in world units, or left at (0, 0) for the image's own size at
// `_pixelsPerUnit` image pixels per unit; the pivot (0..1 over the image) sits at the transform's position. SVGs are
// rasterized once at the size they are drawn on the screen.
class SpriteRenderer : public Drawable {
public:
    void Fields(FieldBinder& f) override;

    const AssetPath& Sprite() const { return _sprite; }
    void SetSprite(const AssetPath& sprite);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) {
        _size = size;
        ++_boundsVersion;
    }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) {
        _pixelsPerUnit = ppu > 0 ? ppu : 127;
        ++_boundsVersion;
    }
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot) {
        _pivot = pivot;
        ++_boundsVersion;
    }
    Color GetColor() const { return _color; }
    void SetColor(Color color) {
        // Only a colour that becomes or stops being clear changes what the camera sees: a fade does not.
        if ((color.a <= 0) != (_color.a <= 0)) ++_boundsVersion;
        _color = color;
    }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    // A hidden sprite is neither drawn nor seen by the camera.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) {
        if (visible != _visible) ++_boundsVersion;
        _visible = visible;
    }

    // The drawn size in world units before the transform's scale; (0, 0) when there is no image.
    Vec2 DrawnSize(Renderer& renderer);
    // The image's rectangle in the object's local space.
    RectF LocalRect(Renderer& renderer);

    bool WorldBounds(Renderer& renderer, RectF& out) override;
    uint64_t BoundsVersion() override { return _boundsVersion; }
    void Draw(DrawContext& context) override;

private:
    uint64_t _boundsVersion = 1; // moves with every change of the picture, its size, pivot or showing
    AssetPath _sprite;
    Vec2 _size{0, 0};
    // The art is drawn for the reference screen, where one civilization (10.08 units) is 1280 px tall.
    float _pixelsPerUnit = 127;
    Vec2 _pivot{0.5f, 0.5f};
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    bool _visible = true;
    TextureSlot _texture;
};

} // namespace Aeon
