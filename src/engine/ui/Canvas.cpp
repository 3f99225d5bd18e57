/*
 * Lays out, draws and hit-tests a tree of screen elements from its root canvas; a canvas nested
 * under a running one leaves all three to that one. Each pass builds the root frame first, then
 * walks the children depth first, handing them the frame placed inside their parent's. Drawing and
 * raycasting also carry the state of the groups down the same path, so both work with the same
 * places and order. Layout instead visits only what is marked as changed, unless the scenes' shape
 * or the root rectangle differs from the last pass.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Aeon {

// The mode is checked after it is read because a stored number may match neither enumerator: a 2,
// for instance, is reported and replaced, so that loading leaves one of the two known modes.
void Canvas::Fields(FieldBinder& f) {
    f("_renderMode", _renderMode);
    f("_worldCamera", _worldCamera);
    SortingFields(f);
    if (_renderMode != RenderMode::World && _renderMode != RenderMode::ScreenOverlay) {
        Log::Warning(f.Context() + ": unknown render mode " + std::to_string(static_cast<int>(_renderMode)) +
                     "; drawn as a screen canvas (0; 1 is a world canvas)");
        _renderMode = RenderMode::ScreenOverlay;
    }
}

// Both answers are worked out together and cached against the live version, which lets the const
// getters call this freely. The walk up ends at the nearest running canvas; an object whose first
// canvas is switched off does not count, and the walk goes on above it.
void Canvas::RefreshPlace() const {
    if (_placeVersion == Scene::LiveVersion()) return;
    _placeVersion = Scene::LiveVersion();
    _rect = const_cast<Canvas*>(this)->GetTransform().AsRectTransform();
    _isRoot = true;
    for (const SceneObject* o = GameObject().Parent(); o && _isRoot; o = o->Parent()) {
        for (auto& component : o->Components()) {
            // The first canvas on an object is the one that counts, as a lookup by type would find it.
            if (Canvas* c = component->AsCanvas()) {
                if (c->IsActiveAndEnabled()) _isRoot = false;
                break;
            }
        }
    }
}

// Can be null, when the transform is not a screen element, so callers check it before use.
RectTransform* Canvas::Rect() const {
    RefreshPlace();
    return _rect;
}

bool Canvas::IsRootCanvas() const {
    RefreshPlace();
    return _isRoot;
}

bool Canvas::IsOverlay() const {
    return _renderMode == RenderMode::ScreenOverlay;
}

// Tries the caller's camera, then the assigned one if it is running, then one found in the active
// scene and last one in the persistent scene. Null comes back when all of these fail, for example
// when nothing was given or assigned and no runtime is current.
const Camera* Canvas::FindCamera(const Camera* given) {
    if (given) return given;
    if (_worldCamera && _worldCamera->IsActiveAndEnabled()) return _worldCamera;
    Runtime* rt = Runtime::Current();
    Scene* scene = rt ? rt->ActiveScene() : nullptr;
    Camera* found = scene ? scene->FindObjectOfType<Camera>() : nullptr;
    if (!found && rt) found = rt->PersistentScene().FindObjectOfType<Camera>();
    return found;
}

// Not a plain query: for a screen canvas it also writes the transform, pivot and size, so that
// code reading them finds the screen's values. On a 1920 by 1080 screen the rectangle is {-960,
// -540, 1920, 1080} and toScreen moves by (960, 540), which puts the lower left corner at screen
// (0, 0).
UiFrame Canvas::RootFrame(const Camera* camera) {
    UiFrame f;
    Transform& t = GetTransform();
    RectTransform* rt = Rect();
    if (_renderMode == RenderMode::ScreenOverlay) {
        // The root of a screen canvas is the screen, whatever its authored rectangle says.
        const Vec3 l = t.LocalPosition();
        // Written only when the place differs from the screen's centre; the depth is kept.
        if (l.x != Screen::Width * 0.5f || l.y != Screen::Height * 0.5f)
            t.SetLocalPosition({Screen::Width * 0.5f, Screen::Height * 0.5f, l.z});
        if (rt) {
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta({static_cast<float>(Screen::Width), static_cast<float>(Screen::Height)});
        }
        f.rect = {-Screen::Width * 0.5f, -Screen::Height * 0.5f, static_cast<float>(Screen::Width),
                  static_cast<float>(Screen::Height)};
        f.toScreen = Affine2::Translation({Screen::Width * 0.5f, Screen::Height * 0.5f});
        return f;
    }
    if (rt) {
        // The local origin is the pivot, so a size of 200 by 100 with pivot (0.5, 0) gives {-100,
        // 0, 200, 100}.
        const Vec2 size = rt->SizeDelta(), pivot = rt->Pivot();
        f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    const Camera* cam = FindCamera(camera);
    const Affine2 world = LocalToWorld(t);
    // The world matrix applies first, then the camera's. rootScale is how many screen pixels one
    // canvas pixel covers: a world scale of 0.01 seen at 100 pixels per unit gives 1. With no
    // camera, world units stand in for screen pixels.
    if (cam) {
        f.toScreen = cam->WorldToScreenMatrix() * world;
        f.rootScale = world.ScaleX() * cam->PixelsPerUnit();
    } else {
        f.toScreen = world;
        f.rootScale = world.ScaleX();
    }
    return f;
}

// False means there are no bounds to give: a screen canvas, a nested one, one without a rectangle,
// or one whose mapped area is empty.
bool Canvas::WorldBounds(Renderer&, RectF& out) {
    if (_renderMode != RenderMode::World || !IsRootCanvas()) return false;
    Transform& t = GetTransform();
    RectTransform* rt = Rect();
    if (!rt) return false;
    const Vec2 size = rt->SizeDelta(), pivot = rt->Pivot();
    out = MappedBounds(LocalToWorld(t), {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
    return out.w > 0 && out.h > 0;
}

namespace {
// The alpha and raycast blocking that the groups above a root canvas hand down to it: a canvas placed under a
// grouped object (a world canvas on a building, under its civilization's group) fades and blocks with that group.
void InheritGroups(const SceneObject& canvasObject, float& alpha, bool& blocks) {
    // The walk starts at the parent because groups on the canvas object itself are applied later,
    // by ApplyGroups. Going up, a group that ignores its parents still counts and then ends the
    // walk: 0.5 under an ignoring 0.8 under another 0.5 gives 0.4.
    for (const SceneObject* o = canvasObject.Parent(); o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            const CanvasGroup* g = c->AsCanvasGroup();
            if (!g || !g->IsActiveAndEnabled()) continue;
            alpha *= g->Alpha();
            blocks = blocks && g->BlocksRaycasts();
            if (g->IgnoreParentGroups()) return;
        }
    }
}
} // namespace

void Canvas::Draw(DrawContext& ctx) {
    if (!IsRootCanvas()) return; // drawn by the canvas above
    if (_renderMode == RenderMode::World && !ctx.camera) return;
    float alpha = 1;
    bool blocks = true;
    InheritGroups(GameObject(), alpha, blocks);
    const UiFrame root = RootFrame(_renderMode == RenderMode::World ? ctx.camera : nullptr);
    DrawNode(GameObject(), root, alpha, ctx.renderer);
}

namespace {
// The alpha and raycast blocking below an object's canvas groups.
void ApplyGroups(const SceneObject& o, float& alpha, bool& blocks) {
    // Going down, an ignoring group discards what was handed to it and starts from its own values.
    // With 0.5 coming in, a group of 0.8 leaves 0.4, or 0.8 if it ignores its parents.
    for (auto& c : o.Components()) {
        const CanvasGroup* g = c->AsCanvasGroup();
        if (!g || !g->IsActiveAndEnabled()) continue;
        if (g->IgnoreParentGroups()) {
            alpha = g->Alpha();
            blocks = g->BlocksRaycasts();
        } else {
            alpha *= g->Alpha();
            blocks = blocks && g->BlocksRaycasts();
        }
    }
}
} // namespace

// The tests at the top return before the stored shape and rectangle are touched, so a world canvas
// that was out of sight still compares against its last real pass and catches up when it is seen.
void Canvas::Layout(const Camera* camera) {
    if (!IsRootCanvas()) return;
    if (_renderMode == RenderMode::World && !camera) return;
    // A world canvas off the screen has nothing anyone looks at; it is laid out again once the camera sees it.
    if (_renderMode == RenderMode::World && !IsVisible()) return;
    const UiFrame root = RootFrame(_renderMode == RenderMode::World ? camera : nullptr);
    // Objects added, moved or removed are not marked: a change of shape places everything.
    const RectF& was = _laidOutRoot;
    const bool everything = _laidOutShape != Scene::ShapeVersion() || root.rect.x != was.x || root.rect.y != was.y ||
                            root.rect.w != was.w || root.rect.h != was.h;
    _laidOutShape = Scene::ShapeVersion();
    _laidOutRoot = root.rect;
    Transform& t = GetTransform();
    // With the root unchanged and no mark on it or below it, the whole walk is skipped.
    if (!everything && !t.LayoutDirty() && !t.LayoutBelowDirty()) return;
    t.SetLaidOut(PlaceChanged(GameObject(), root.rect, everything));
}

// What PlaceChild reports in `changed` becomes rectChanged one level down; while it stays false,
// unmarked descendants are skipped.
bool Canvas::PlaceChanged(const SceneObject& o, const RectF& rect, bool rectChanged) {
    bool left = false;
    for (auto& child : o.Children()) {
        Transform& t = child->GetTransform();
        if (!child->ActiveSelf() || child->IsPendingDestroy()) {
            left = left || t.LayoutDirty() || t.LayoutBelowDirty();
            continue;
        }
        if (!rectChanged && !t.LayoutDirty() && !t.LayoutBelowDirty()) continue;
        bool changed = false;
        // A child that is clean itself but has a mark below is not placed again; its stored
        // rectangle serves as the parent for the descent.
        const RectF r = rectChanged || t.LayoutDirty() ? RectTransform::PlaceChild(t, rect, changed)
                                                       : RectTransform::LaidOutRect(t);
        t.SetLaidOut(PlaceChanged(*child, r, changed));
    }
    return left;
}

// Makes the same skips and the same LayoutChild calls as DrawNode, but draws nothing.
void Canvas::LayoutNode(const SceneObject& o, const UiFrame& frame) {
    for (auto& child : o.Children()) {
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        LayoutNode(*child, RectTransform::LayoutChild(child->GetTransform(), frame));
    }
}

// alpha is a copy in each call, so a group's effect reaches its own subtree and never a sibling's.
// The object's own graphics draw before its children, which puts the children on top.
void Canvas::DrawNode(const SceneObject& o, const UiFrame& frame, float alpha, Renderer& renderer) {
    bool blocks = true;
    ApplyGroups(o, alpha, blocks);
    if (alpha <= 0) return LayoutNode(o, frame); // nothing below can show, but it is still laid out
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->IsActiveAndEnabled()) g->DrawGraphic(renderer, frame, alpha);
    }
    for (auto& child : o.Children()) {
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        DrawNode(*child, RectTransform::LayoutChild(child->GetTransform(), frame), alpha, renderer);
    }
}

void Canvas::Raycast(const RaycastQuery& query, std::vector<RaycastHit>& out) {
    if (!IsRootCanvas()) return;
    if (_renderMode == RenderMode::World && !query.camera) return;
    float alpha = 1;
    bool blocks = true;
    InheritGroups(GameObject(), alpha, blocks);
    const UiFrame root = RootFrame(_renderMode == RenderMode::World ? query.camera : nullptr);
    int depth = 0;
    RaycastNode(GameObject(), root, blocks, query, depth, out);
}

// depth is shared by reference across the walk and grows for each running graphic, hit or not, in
// drawing order, so a larger number lies on top. A panel gets 1, its label 2, and the panel's next
// sibling 3.
void Canvas::RaycastNode(const SceneObject& o, const UiFrame& frame, bool blocks, const RaycastQuery& q, int& depth,
                         std::vector<RaycastHit>& out) {
    float alpha = 1;
    ApplyGroups(o, alpha, blocks);
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->IsActiveAndEnabled()) continue;
        ++depth;
        // A graphic that fails here is left out, but the children are still visited, since a group
        // further down may ignore its parents and block again.
        if (!blocks || !g->RaycastTarget() || !g->HitTest(frame, q.screen)) continue;
        RaycastHit hit;
        hit.object = const_cast<SceneObject*>(&o);
        hit.overlay = _renderMode == RenderMode::ScreenOverlay;
        hit.sortingLayer = _sortingLayer;
        hit.sortingOrder = _sortingOrder;
        hit.treeIndex = q.treeIndex;
        hit.depth = depth;
        hit.screenPosition = q.screen;
        if (q.camera) hit.worldPosition = q.camera->ScreenToWorldPoint({q.screen.x, q.screen.y, 0});
        out.push_back(hit);
    }
    for (auto& child : o.Children()) {
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        RaycastNode(*child, RectTransform::LayoutChild(child->GetTransform(), frame), blocks, q, depth, out);
    }
}

} // namespace Aeon
