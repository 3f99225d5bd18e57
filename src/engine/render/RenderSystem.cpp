#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace Aeon {

namespace {
RenderSystem* activeRenderSystem = nullptr;
} // namespace

RenderSystem* RenderSystem::Active() {
    return activeRenderSystem;
}

RenderSystem::RenderSystem(Runtime& runtime, Renderer& renderer)
    : _runtime(runtime), _renderer(renderer),
      _drawables(
          runtime, [](const Component& c) { return c.AsDrawable() != nullptr; }, LiveList::Order::ActiveSceneFirst),
      _cameras(
          runtime, [](const Component& c) { return c.AsCamera() != nullptr; }, LiveList::Order::ActiveSceneFirst) {
    _previousActive = activeRenderSystem;
    activeRenderSystem = this;
    _world.reserve(512);
    _overlay.reserve(32);
    _drawnOrder.reserve(512);
    _heardPlaces.reserve(512);
    _layoutPlaces.reserve(128);
    _visibilityHook = runtime.AddHook(FramePhase::Visibility, [this](float) {
        if (PassDue()) UpdateVisibility();
    });
    _drawHook = runtime.AddHook(FramePhase::Draw, [this](float) {
        if (_drawing)
            DrawFrame();
        else if (PassDue())
            LayoutFrame();
        ++_frame;
    });
}

RenderSystem::~RenderSystem() {
    if (activeRenderSystem == this) activeRenderSystem = _previousActive;
    _runtime.RemoveHook(_visibilityHook);
    _runtime.RemoveHook(_drawHook);
}

std::unique_ptr<RenderSystem> RenderSystem::Install(Runtime& runtime, Renderer& renderer) {
    return std::make_unique<RenderSystem>(runtime, renderer);
}

void RenderSystem::Refresh() {
    _liveVersion = Scene::LiveVersion();
    _drawableItems = &_drawables.Items();
}

Camera* RenderSystem::MainCamera() {
    Refresh();
    for (Component* c : _cameras.Items()) {
        if (c && c->IsActiveAndEnabled()) return static_cast<Camera*>(c);
    }
    return nullptr;
}

void RenderSystem::RefreshPlaces() {
    // Kept as places in the list rather than pointers: an entry of a component freed during a pass turns null in
    // the list itself, so a place never leads to a freed drawable.
    const std::vector<Component*>& drawables = *_drawableItems;
    if (_placesFor != _drawables.Version()) {
        _placesFor = _drawables.Version();
        _layoutPlaces.clear();
        for (size_t i = 0; i < drawables.size(); ++i) {
            if (drawables[i] && static_cast<Drawable*>(drawables[i])->LaysOut())
                _layoutPlaces.push_back(static_cast<uint32_t>(i));
        }
        _heardFor = 0;
    }
    if (_heardFor != Component::PopulationVersion()) {
        _heardFor = Component::PopulationVersion();
        _heardPlaces.clear();
        for (size_t i = 0; i < drawables.size(); ++i) {
            if (drawables[i] && static_cast<Drawable*>(drawables[i])->Heard())
                _heardPlaces.push_back(static_cast<uint32_t>(i));
        }
    }
}

bool RenderSystem::Judge(Drawable& d, const Camera* camera, const RectF& view) {
    Drawable::Judgement& judged = d._judged;
    const Transform& transform = d.GameObject().GetTransform();
    const uint64_t rendererId = _renderer.Id();
    const uint64_t boundsVersion = d.BoundsVersion();
    if (boundsVersion != 0 && judged.bounds == boundsVersion && judged.world == transform.WorldVersion() &&
        judged.view == _viewVersion && judged.renderer == rendererId && judged.seen == d.IsVisible())
        return true;
    RectF bounds;
    const bool seen = camera && d.WorldBounds(_renderer, bounds) && bounds.Overlaps(view);
    // What the verdict was made from, as it stands after measuring (measuring may load a picture or a pose) and
    // before the handlers hear it (they may change what is measured next time).
    judged = {rendererId, _viewVersion, transform.WorldVersion(), d.BoundsVersion(), seen};
    d.ReportVisibility(seen);
    // A handler that changed what runs ends the pass; the rest is judged next frame on the new lists.
    return _liveVersion == Scene::LiveVersion();
}

void RenderSystem::UpdateVisibility() {
    Camera* camera = MainCamera();
    const RectF view = camera ? camera->ViewRect() : RectF{};
    // A verdict rests on the view, the drawable's place in the world and its bounds in its own space: while none of
    // them changed, judging again would say the same, so the drawable is passed over.
    if ((camera != nullptr) != _viewHasCamera || !(view == _viewRect)) {
        _viewHasCamera = camera != nullptr;
        _viewRect = view;
        ++_viewVersion;
    }
    // Index loops: a visibility handler may switch objects on or off, which only takes effect in the next pass.
    // A pass that a handler ends is taken up where it stopped: started again from the top, the drawables early in
    // the list whose handlers switch things often (walking figures) would keep those further down from ever being
    // judged, and a button that should have come into view would stay hidden for seconds.
    const std::vector<Component*>& drawables = *_drawableItems;
    const size_t count = drawables.size();
    if (count == 0) return;
    const size_t start = _resumeAt < count ? _resumeAt : 0;
    _resumeAt = 0;
    size_t walked = 0; // places of the list covered so far, from start on and round
    if (!_drawing) {
        // Nobody looks at a frame that is not drawn: only what someone hears is judged, found once for as long as
        // the list and the components stand.
        RefreshPlaces();
        const uint64_t population = Component::PopulationVersion();
        const size_t heard = _heardPlaces.size();
        const size_t first = static_cast<size_t>(std::lower_bound(_heardPlaces.begin(), _heardPlaces.end(), start) -
                                                 _heardPlaces.begin());
        bool repopulated = false;
        for (size_t k = 0; k < heard; ++k) {
            const uint32_t place = _heardPlaces[(first + k) % heard];
            if (Component::PopulationVersion() != population) {
                repopulated = true;
                break;
            }
            walked = (place + count - start) % count + 1;
            auto* d = static_cast<Drawable*>(drawables[place]);
            if (!d || !d->IsActiveAndEnabled()) continue;
            if (!Judge(*d, camera, view)) {
                _resumeAt = place + 1;
                return;
            }
        }
        // A handler made or freed components: who is heard is asked again for the rest of the round.
        if (!repopulated) return;
    }
    for (; walked < count; ++walked) {
        const size_t i = (start + walked) % count;
        auto* d = static_cast<Drawable*>(drawables[i]);
        if (!d || !d->IsActiveAndEnabled()) continue;
        if (!_drawing && !d->Heard()) continue;
        if (!Judge(*d, camera, view)) {
            _resumeAt = i + 1;
            return;
        }
    }
}

void RenderSystem::LayoutFrame() {
    Camera* camera = MainCamera();
    RefreshPlaces();
    const std::vector<Component*>& drawables = *_drawableItems;
    for (uint32_t place : _layoutPlaces) {
        auto* d = static_cast<Drawable*>(drawables[place]);
        if (d && d->IsActiveAndEnabled()) d->Layout(camera);
    }
}

namespace {
// By sorting layer, then order, then tree order: a total order, so whichever way the entries are sorted they end the
// same.
bool DrawnBefore(const RenderSystem::Entry& a, const RenderSystem::Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
}

// Last frame's order with this frame's keys is nearly sorted (a few humans swapped places): an insertion sort puts
// it right in a walk or two. Should the keys have moved a lot, the library's sort finishes the job.
void KeepSorted(std::vector<RenderSystem::Entry>& entries) {
    size_t shifts = 0;
    const size_t budget = 8 * entries.size() + 64;
    for (size_t i = 1; i < entries.size(); ++i) {
        const RenderSystem::Entry moving = entries[i];
        size_t j = i;
        for (; j > 0 && DrawnBefore(moving, entries[j - 1]); --j)
            entries[j] = entries[j - 1];
        entries[j] = moving;
        shifts += i - j;
        if (shifts > budget) {
            std::sort(entries.begin(), entries.end(), DrawnBefore);
            return;
        }
    }
}
} // namespace

void RenderSystem::SortDrawables() {
    // While the list stands, the entries are those of the last frame, in its order, with this frame's keys.
    bool rebuild = _sortedFor != _drawables.Version();
    for (size_t pass = 0; pass < 2 && !rebuild; ++pass) {
        const bool overlay = pass == 1;
        for (Entry& e : overlay ? _overlay : _world) {
            if (e.drawable->IsOverlay() != overlay) {
                rebuild = true;
                break;
            }
            e.layer = e.drawable->SortingLayer();
            e.order = e.drawable->SortingOrder();
        }
    }
    if (rebuild) {
        _sortedFor = _drawables.Version();
        _world.clear();
        _overlay.clear();
        const std::vector<Component*>& drawables = *_drawableItems;
        for (size_t i = 0; i < drawables.size(); ++i) {
            auto* d = static_cast<Drawable*>(drawables[i]);
            if (!d || !d->IsActiveAndEnabled()) continue;
            (d->IsOverlay() ? _overlay : _world)
                .push_back({d, d->SortingLayer(), d->SortingOrder(), static_cast<int>(i)});
        }
        std::sort(_world.begin(), _world.end(), DrawnBefore);
        std::sort(_overlay.begin(), _overlay.end(), DrawnBefore);
        return;
    }
    KeepSorted(_world);
    KeepSorted(_overlay);
}

void RenderSystem::DrawFrame() {
    Camera* camera = MainCamera();
    _drawnOrder.clear();
    SortDrawables();

    _renderer.BeginFrame(camera ? camera->BackgroundColor() : Color{0, 0, 0, 1});
    DrawContext ctx{_renderer, camera, camera ? camera->WorldToScreenMatrix() : Affine2{},
                    camera ? camera->PixelsPerUnit() : 1.0f};
    if (camera) {
        // What lies well outside the view is laid out, not drawn: a far civilization costs the frame no drawing and
        // the start no rasters until the camera nears it. The margin covers what pokes out of its bounds (a badge
        // above a building's canvas) and rasterizes the neighbours before they come into view.
        const RectF view = camera->ViewRect();
        const RectF near{view.x - view.w * 0.5f, view.y - view.h * 0.5f, view.w * 2, view.h * 2};
        for (const Entry& e : _world) {
            RectF bounds;
            if (!e.drawable->IsVisible() && e.drawable->WorldBounds(_renderer, bounds) && !bounds.Overlaps(near)) {
                e.drawable->Layout(camera);
                continue;
            }
            e.drawable->Draw(ctx);
            _drawnOrder.push_back(e.drawable);
        }
    }
    for (const Entry& e : _overlay) {
        e.drawable->Draw(ctx);
        _drawnOrder.push_back(e.drawable);
    }
    _renderer.EndFrame();
}

} // namespace Aeon
