#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/RaycastHit.h"
#include "engine/render/Drawable.h"
#include "engine/ui/UiFrame.h"

namespace Aeon {

class Camera;
class RectTransform;
class SceneObject;

// The root of a tree of screen elements. A screen canvas (render mode 0) covers the whole screen and is drawn
// above the world, canvases in order of their sorting order, then tree order; a world canvas (render mode 1) is
// placed by its transform in the world (its rectangle in canvas pixels, scaled by the transform into world units)
// and drawn among the sprites by its sorting layer and order. Inside a canvas, elements are drawn in tree order:
// later siblings above earlier ones. A canvas under another canvas is just part of that canvas.
class Canvas : public Drawable, public IPointerRaycaster {
public:
    enum class RenderMode { ScreenOverlay = 0, World = 1 };

    void Fields(FieldBinder& f) override;
    Canvas* AsCanvas() override { return this; }

    RenderMode Mode() const { return _renderMode; }
    void SetMode(RenderMode mode) { _renderMode = mode; }
    // The camera a world canvas is seen through (default: the scene's first camera).
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

    // No running canvas above it.
    bool IsRootCanvas() const;
    // The root rectangle's place: the whole screen, or through `camera` (null: its own or the scene's) in the world.
    UiFrame RootFrame(const Camera* camera);

    bool IsOverlay() const override;
    bool WorldBounds(Renderer& renderer, RectF& out) override;
    void Draw(DrawContext& context) override;
    void Layout(const Camera* camera) override;
    bool LaysOut() const override { return true; }
    void Raycast(const RaycastQuery& query, std::vector<RaycastHit>& out) override;

protected:
    bool UsesOwnVisibility() const override { return _renderMode == RenderMode::World; }

private:
    const Camera* FindCamera(const Camera* given);
    void DrawNode(const SceneObject& object, const UiFrame& frame, float alpha, Renderer& renderer);
    static void LayoutNode(const SceneObject& object, const UiFrame& frame);
    // Places what is below `object` (laid out at `rect`) that changed, or all of it when `rectChanged`; true when
    // something below is left to place (it is switched off).
    static bool PlaceChanged(const SceneObject& object, const RectF& rect, bool rectChanged);
    void RaycastNode(const SceneObject& object, const UiFrame& frame, bool blocks, const RaycastQuery& query,
                     int& depth, std::vector<RaycastHit>& out);

    // The transform as a screen element, and whether a running canvas is above: both change only with what runs
    // in the scene, so they are looked up again only when that has changed.
    void RefreshPlace() const;
    RectTransform* Rect() const;

    RenderMode _renderMode = RenderMode::ScreenOverlay;
    Camera* _worldCamera = nullptr;
    mutable uint64_t _placeVersion = 0;
    mutable bool _isRoot = true;
    mutable RectTransform* _rect = nullptr;
    // The trees' shape and the root rectangle of the last layout pass: a change of either places everything again.
    uint64_t _laidOutShape = 0;
    RectF _laidOutRoot{};
};

} // namespace Aeon
