/*
 * Turns the queued input events of each frame into key and touch state and into pointer gestures
 * on scene objects. A hook in the runtime's input phase clears the one-frame flags, takes the
 * queue and handles its events in order. A press raycasts the scene and fixes the gesture's
 * targets; moves and the release then go to those targets, not to whatever lies under the pointer.
 * Handlers may change the scene or the pointer list at any call, so targets are checked again
 * after handlers run and pointers are looked up by id.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Collider2D.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SceneWalk.h"

namespace Aeon {

using namespace PointerEvents;

InputSystem::InputSystem(Runtime& runtime, InputQueue& queue) : _runtime(runtime), _queue(queue) {
    _events.reserve(64);
    _pointers.reserve(10);
    _state.touches.reserve(10);
    _hits.reserve(64);
    // The earlier state is kept so that the destructor can put it back. Both the registered state
    // and the hook point into this object, so it must stay at one address.
    _previousState = Input::CurrentState();
    Input::SetState(&_state);
    _hook = runtime.AddHook(FramePhase::Input, [this](float) { ProcessFrame(); });
}

InputSystem::~InputSystem() {
    _runtime.RemoveHook(_hook);
    // If another state has been registered since, it is left in place.
    if (Input::CurrentState() == &_state) Input::SetState(_previousState);
}

std::unique_ptr<InputSystem> InputSystem::Install(Runtime& runtime, InputQueue& queue) {
    return std::make_unique<InputSystem>(runtime, queue);
}

void InputSystem::Refresh() {
    // The lists hold raw component pointers, so they are rebuilt whenever the live version changes
    // and must be refreshed before use.
    if (_liveVersion == Scene::LiveVersion()) return;
    _liveVersion = Scene::LiveVersion();
    _raycasters.clear();
    _raycasterIndex.clear();
    _colliders.clear();
    _colliderIndex.clear();
    _cameras.clear();
    SceneWalk::ForEachLiveObject(_runtime, [this](const SceneObject& o, int index) {
        for (auto& c : o.Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            // A component joins one list at most, and the raycaster test comes first. Each index
            // list runs parallel to its component list, giving hits their place in the tree.
            if (auto* r = dynamic_cast<IPointerRaycaster*>(c.get())) {
                _raycasters.push_back(r);
                _raycasterIndex.push_back(index);
            } else if (auto* col = dynamic_cast<Collider2D*>(c.get())) {
                _colliders.push_back(col);
                _colliderIndex.push_back(index);
            } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                _cameras.push_back(cam);
            }
        }
    });
}

void InputSystem::RaycastAll(Vec2 screen, std::vector<RaycastHit>& out) {
    out.clear();
    Refresh();
    const Camera* camera = nullptr;
    // The first enabled camera in scene walk order serves the whole raycast. Without one,
    // raycasters still run with a null camera, but colliders are skipped.
    for (Camera* c : _cameras) {
        if (c->IsActiveAndEnabled()) {
            camera = c;
            break;
        }
    }
    for (size_t i = 0; i < _raycasters.size(); ++i) {
        if (!dynamic_cast<Component*>(_raycasters[i])->IsActiveAndEnabled()) continue;
        _raycasters[i]->Raycast({screen, camera, _raycasterIndex[i]}, out);
    }
    if (camera) {
        const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        for (size_t i = 0; i < _colliders.size(); ++i) {
            Collider2D* col = _colliders[i];
            if (!col->IsActiveAndEnabled() || !col->OverlapPoint({world.x, world.y})) continue;
            RaycastHit hit;
            hit.object = col->GameObjectPtr();
            hit.treeIndex = _colliderIndex[i];
            hit.screenPosition = screen;
            hit.worldPosition = {world.x, world.y, col->GetTransform().Position().z};
            // A collider is as high as the drawing on its object.
            if (auto* d = col->GetComponent<Drawable>()) {
                hit.sortingLayer = d->SortingLayer();
                hit.sortingOrder = d->SortingOrder();
            }
            out.push_back(hit);
        }
    }
    // Topmost first, so the front element is the one a pointer hits.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Above(b); });
}

RaycastHit InputSystem::Raycast(Vec2 screen) {
    RaycastAll(screen, _hits);
    if (_hits.empty()) {
        RaycastHit none;
        none.screenPosition = screen;
        return none;
    }
    return _hits.front();
}

void InputSystem::BeginFrameState() {
    _state.wentDown.fill(false);
    _state.wentUp.fill(false);
    // An ended touch stays listed for the rest of its frame so that components can see it, and
    // goes at the start of the next.
    std::erase_if(_state.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : _state.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void InputSystem::ProcessFrame() {
    BeginFrameState();
    // The queue is swapped out before any handler runs, so events a handler queues wait for the
    // next frame and do not disturb this loop.
    _queue.TakeAll(_events);
    for (const InputEvent& e : _events)
        Handle(e);
}

void InputSystem::Handle(const InputEvent& e) {
    const size_t key = static_cast<size_t>(e.key);
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        // Repeated downs of a held key are ignored. A press and release within one frame leave
        // both wentDown and wentUp true, with held false.
        if (key > 0 && key < _state.held.size() && !_state.held[key]) {
            _state.held[key] = true;
            _state.wentDown[key] = true;
        }
        break;
    case InputEvent::Type::KeyUp:
        if (key > 0 && key < _state.held.size() && _state.held[key]) {
            _state.held[key] = false;
            _state.wentUp[key] = true;
        }
        break;
    case InputEvent::Type::Quit:
        _runtime.RequestQuit();
        break;
    case InputEvent::Type::PointerDown:
        PointerDown(e.pointerId, e.position);
        break;
    case InputEvent::Type::PointerMove:
        PointerMove(e.pointerId, e.position);
        break;
    case InputEvent::Type::PointerUp:
        PointerUp(e.pointerId, e.position);
        break;
    }
}

InputSystem::Pointer* InputSystem::Find(int id) {
    for (Pointer& p : _pointers) {
        if (p.data.pointerId == id) return &p;
    }
    return nullptr;
}

Touch* InputSystem::FindTouch(int id) {
    for (Touch& t : _state.touches) {
        // A finger lifted and pressed again in one frame has two entries; skipping the ended one
        // finds the new touch.
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    }
    return nullptr;
}

void InputSystem::ForgetDeadTargets(PointerEventData& d, uint64_t& seenVersion) {
    // Objects a gesture started on may have been destroyed since (or by the handler just called); only objects
    // still running in the scene hear the rest of the gesture.
    if (seenVersion == Scene::LiveVersion()) return;
    seenVersion = Scene::LiveVersion();
    // Addresses of the fields, so that a lost target can be nulled in place. Targets are only
    // compared with live objects, never dereferenced, as they may already be gone.
    SceneObject** targets[5] = {&d.pointerPress, &d.pointerClick, &d.pointerDrag, &d.pointerPressRaycast.object,
                                &d.pointerCurrentRaycast.object};
    bool alive[5] = {false, false, false, false, false};
    SceneWalk::ForEachLiveObject(_runtime, [&](const SceneObject& o, int) {
        for (int i = 0; i < 5; ++i)
            alive[i] = alive[i] || *targets[i] == &o;
    });
    for (int i = 0; i < 5; ++i) {
        if (!alive[i]) *targets[i] = nullptr;
    }
}

void InputSystem::PointerDown(int id, Vec2 position) {
    if (Find(id)) PointerUp(id, position); // a lost release: end the old gesture first
    // With multi-touch off, a further finger is remembered only so that its release can be
    // swallowed; its moves find no pointer and do nothing.
    if (!_state.multiTouch && !_pointers.empty()) {
        _ignoredPointers.push_back(id);
        return;
    }
    _state.pointerPosition = position;
    _state.touches.push_back({id, position, {}, TouchPhase::Began});

    PointerEventData d;
    d.pointerId = id;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    d.pointerCurrentRaycast = d.pointerPressRaycast = Raycast(position);
    SceneObject* hit = d.pointerPressRaycast.object;
    // Found before the down is delivered: the down handler may change what is under the pointer.
    d.pointerClick = FindHandler<IPointerClickHandler>(hit);
    d.pointerDrag = FindHandler<IDragHandler>(hit);
    // Read before the handlers run, so any change they make to the live scene shows up as a
    // different version afterwards.
    uint64_t seen = Scene::LiveVersion();
    SceneObject* down = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the click target stands in as the pressed object and is the one told
    // of the release.
    d.pointerPress = down ? down : d.pointerClick;
    ForgetDeadTargets(d, seen);
    _pointers.push_back({d, seen});
}

void InputSystem::PointerMove(int id, Vec2 position) {
    Pointer* p = Find(id);
    if (!p) return;
    // Work on a copy: handlers may start or end other gestures, which moves the pointer list.
    PointerEventData d = p->data;
    uint64_t seen = p->seenVersion;
    ForgetDeadTargets(d, seen);
    d.delta = position - d.position;
    d.position = position;
    _state.pointerPosition = position;
    if (Touch* t = FindTouch(id)) {
        // Deltas add up over the frame: moves from 10 to 14 to 19 leave 9 here, while the event's
        // own delta is 5 for the last move.
        t->deltaPosition = t->deltaPosition + (position - t->position);
        t->position = position;
        // A touch that began this frame stays Began even if it also moved, so its start is not
        // hidden.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    // Distance is measured from the press, not the last move, so slow movement adds up too.
    // Clearing eligibleForClick makes this happen once per gesture.
    if (!d.dragging && d.eligibleForClick && (position - d.pressPosition).Length() >= _dragThreshold) {
        // Past the threshold this is a drag, not a tap.
        d.eligibleForClick = false;
        if (d.pointerDrag) {
            d.dragging = true;
            Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            ForgetDeadTargets(d, seen);
            // The drag takes over from a different pressed object, which gets its up now. Nulling
            // it prevents a second up at the release.
            if (d.pointerPress && d.pointerPress != d.pointerDrag) {
                Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.pointerPress = nullptr;
                ForgetDeadTargets(d, seen);
            }
        }
    }
    // The move that starts a drag also delivers its first OnDrag.
    if (d.dragging && d.pointerDrag) {
        Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
        ForgetDeadTargets(d, seen);
    }
    // A handler may have ended this gesture; then the copy is dropped instead of bringing it back.
    if (Pointer* again = Find(id)) {
        again->data = d;
        again->seenVersion = seen;
    }
}

void InputSystem::PointerUp(int id, Vec2 position) {
    if (auto it = std::find(_ignoredPointers.begin(), _ignoredPointers.end(), id); it != _ignoredPointers.end()) {
        _ignoredPointers.erase(it);
        return;
    }
    Pointer* p = Find(id);
    if (!p) return;
    // A release at a new place is first played as a move, so the last stretch still counts towards
    // the drag threshold and the touch delta.
    if (p->data.position != position) {
        PointerMove(id, position);
        p = Find(id);
        if (!p) return;
    }
    PointerEventData d = p->data;
    uint64_t seen = p->seenVersion;
    // Removed before any handler is called, so a handler that starts or ends gestures no longer
    // meets this one. The copy carries the rest.
    _pointers.erase(_pointers.begin() + (p - _pointers.data()));
    if (Touch* t = FindTouch(id)) {
        t->position = position;
        t->phase = TouchPhase::Ended;
    }
    ForgetDeadTargets(d, seen);
    d.position = position;
    d.pointerCurrentRaycast = Raycast(position);
    // The order is up, then click or end of drag. Crossing the threshold rules out the click, so a
    // gesture gives one or the other, not both.
    if (d.pointerPress) {
        Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        ForgetDeadTargets(d, seen);
    }
    // A click needs the release over the same click handler that the press found.
    if (d.eligibleForClick && d.pointerClick &&
        FindHandler<IPointerClickHandler>(d.pointerCurrentRaycast.object) == d.pointerClick) {
        Execute<IPointerClickHandler>(d.pointerClick, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        ForgetDeadTargets(d, seen);
    }
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

} // namespace Aeon
