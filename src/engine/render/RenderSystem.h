#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

namespace Aeon {

class Runtime;
class Camera;
class Drawable;

// The frame's presentation: in the visibility phase it tells drawables whether the camera sees them, and in the
// draw phase it draws the world (by sorting layer, order, then tree order) and then the screen canvases above it.
// The lists it walks are kept current as drawables and cameras start and stop, so a steady frame allocates nothing
// and walks no tree.
class RenderSystem {
public:
    RenderSystem(Runtime& runtime, Renderer& renderer);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem();

    // Hooks a new render system into the frame loop; it unhooks itself when destroyed.
    static std::unique_ptr<RenderSystem> Install(Runtime& runtime, Renderer& renderer);

    Renderer& GetRenderer() { return _renderer; }
    // The render system installed last that still lives, or null (layout that needs to measure text asks it).
    static RenderSystem* Active();
    // Whether this frame's visibility and layout passes run.
    bool PassDue() const { return _drawing || _undrawnInterval <= 1 || _frame % _undrawnInterval == 0; }
    // Whether the draw phase draws (a headless run keeps only the visibility pass; a screenshot draws once).
    void SetDrawing(bool drawing) { _drawing = drawing; }
    bool Drawing() const { return _drawing; }
    // In frames that are not drawn, the visibility and layout passes run only every `frames` frames (1: every
    // frame). Nobody sees a headless run, so it can afford to notice a change of view a few frames late.
    void SetUndrawnInterval(int frames) { _undrawnInterval = frames < 1 ? 1 : frames; }

    // The first running camera in tree order, or null.
    Camera* MainCamera();
    void UpdateVisibility();
    void DrawFrame();
    // What a frame that is not drawn does instead: every drawable brings its layout up to date.
    void LayoutFrame();
    // Drawables drawn by the last frame, in the order they were drawn.
    const std::vector<Drawable*>& LastDrawn() const { return _drawnOrder; }

    // A drawable's place in the drawing order.
    struct Entry {
        Drawable* drawable;
        int layer;
        int order;
        int index; // in tree order
    };

private:
    void Refresh();
    // Brings the drawing order of the world and of the overlay up to date.
    void SortDrawables();
    // Brings the places of the heard drawables and of those that lay out up to date.
    void RefreshPlaces();
    // Judges one drawable against the view; false when a handler changed what runs.
    bool Judge(Drawable& drawable, const Camera* camera, const RectF& view);

    Runtime& _runtime;
    Renderer& _renderer;
    RenderSystem* _previousActive = nullptr;
    int _visibilityHook = 0;
    int _drawHook = 0;
    bool _drawing = true;
    int _undrawnInterval = 1;
    int64_t _frame = 0;
    uint64_t _liveVersion = 0;
    // Where the next visibility pass starts: past the drawable whose handler ended the last one, else the top.
    size_t _resumeAt = 0;
    // The view of the last visibility pass; its version moves whenever it changed.
    RectF _viewRect{};
    bool _viewHasCamera = false;
    uint64_t _viewVersion = 1;
    // Places in the drawables' list: of those someone hears, and of those that lay out.
    std::vector<uint32_t> _heardPlaces;
    std::vector<uint32_t> _layoutPlaces;
    uint64_t _placesFor = 0; // the list's version the places were found for
    uint64_t _sortedFor = 0; // the list's version the drawing order's entries were made for
    uint64_t _heardFor = 0;  // the components' population the heard ones were found for
    LiveList _drawables;
    LiveList _cameras;
    const std::vector<Component*>* _drawableItems = nullptr;
    std::vector<Entry> _world;
    std::vector<Entry> _overlay;
    std::vector<Drawable*> _drawnOrder;
};

} // namespace Aeon
