#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Geometry.h"

namespace Aeon {

class FieldBinder;
class Camera;

// Anything the render system draws: sprites in the world, canvases of screen elements. World drawables are drawn by
// sorting layer, then sorting order, then tree order; overlay drawables (screen canvases) come after the whole world.
// The render system also tells the components of a drawable's object when it comes into the camera's view or
// leaves it (IVisibilityHandler).
class Drawable : public Component {
public:
    const Drawable* AsDrawable() const override { return this; }
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Seen by the camera as of the last visibility pass.
    bool IsVisible() const { return _isVisible; }

    // Drawn above the world, in screen space.
    virtual bool IsOverlay() const { return false; }
    // Its world-space bounds; false when it draws nothing just now (no image, hidden, an overlay).
    virtual bool WorldBounds(Renderer& renderer, RectF& out) = 0;
    // Changes whenever WorldBounds may answer differently for a reason other than the transform's place in the
    // world (a new picture, size or pose). A drawable that has one is judged again only when that, its place or the
    // view changed; 0 says it has none, and is judged in every pass.
    virtual uint64_t BoundsVersion() { return 0; }
    virtual void Draw(DrawContext& context) = 0;
    // Brings positions up to date without drawing, in frames that are not drawn (a headless run), so that what the
    // game reads (a screen element's position) is the same whether or not anyone looks.
    virtual void Layout(const Camera* /*camera*/) {}
    // Whether this class overrides Layout: frames that are not drawn call it only on those that say so.
    virtual bool LaysOut() const { return false; }

    // A disabled drawable is no longer seen: the handlers hear "invisible" at once. Overrides must call this.
    void OnDisable() override;

    // The render system's verdict for this frame; tells the handlers when it changed.
    void ReportVisibility(bool visible);
    // Whether anyone hears this drawable's visibility: a handler on its object, or the drawable itself. A pass
    // that draws nothing judges only these; the others keep the verdict of the last pass that judged them.
    bool Heard();

protected:
    // A drawable whose own work depends on being seen (a world canvas is laid out only while in view).
    virtual bool UsesOwnVisibility() const { return false; }

protected:
    void SortingFields(FieldBinder& f);

    int _sortingLayer = 0;
    int _sortingOrder = 0;

private:
    friend class RenderSystem;
    // What the last verdict was made from.
    struct Judgement {
        uint64_t renderer = 0;
        uint64_t view = 0;
        uint64_t world = 0;
        uint64_t bounds = 0;
        bool seen = false;
    };
    Judgement _judged;
    bool _isVisible = false;
    bool _heard = false;
    uint64_t _heardFor = 0; // the components' population the answer was found for
};

} // namespace Aeon
