#pragma once
#include "engine/core/FieldBinder.h"
#include "engine/render/TextureSlot.h"
#include "engine/ui/Graphic.h"

namespace Aeon {

// A picture filling its rectangle, or a solid colour when it has no sprite. Simple stretches the picture over the
// rectangle; Sliced keeps the borders (in the picture's own pixels) at their size and stretches the middle (9-slice
// panels); Filled shows only a part of it: the fill amount 0..1 of the width, the height or the turn (radial 360,
// clockwise from the origin side unless told otherwise).
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom 0, Right 1, Top 2, Left 3.
    enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    struct Borders {
        float left = 0, bottom = 0, right = 0, top = 0;
        void Fields(FieldBinder& f) {
            f("left", left);
            f("bottom", bottom);
            f("right", right);
            f("top", top);
        }
    };

    void Fields(FieldBinder& f) override;

    const AssetPath& Sprite() const { return _sprite; }
    void SetSprite(const AssetPath& sprite);
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    Borders Border() const { return _border; }
    void SetBorder(Borders b) { _border = b; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int FillOriginValue() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw) { _fillClockwise = cw; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool keep) { _preserveAspect = keep; }

    void DrawGraphic(Renderer& renderer, const UiFrame& frame, float groupAlpha) override;

    // The part of the local rectangle a horizontal or vertical fill shows, and the matching part of the picture
    // (fractions 0..1 of its width and height from its top-left corner).
    static void LinearFill(RectF local, FillMethod method, int origin, float amount, RectF& shown, RectF& uv);
    // The outline of what a radial fill shows, as a fan around the centre: at most 7 points, in order. Returns the
    // number of points (0 when nothing shows).
    static int RadialFill(RectF local, int origin, float amount, bool clockwise, Vec2* points);

private:
    void DrawSliced(Renderer& renderer, const Texture* t, RectF local, const Affine2& toScreen, Color color);
    void DrawRadial(Renderer& renderer, const Texture* t, RectF local, const Affine2& toScreen, Color color);

    AssetPath _sprite;
    Type _type = Type::Simple;
    Borders _border;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    TextureSlot _texture;
};

} // namespace Aeon
