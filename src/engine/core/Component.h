#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Aeon {

class SceneObject;
class Transform;
class FieldBinder;
class CanvasGroup;
class Canvas;
class Drawable;
class Camera;

// Behaviour attached to a scene object. The engine calls, in this order of a life: Awake (once, when the object is
// first active in the hierarchy), OnEnable / OnDisable (each time the component becomes active and enabled or stops
// being so), Update (every frame while active and enabled), OnApplicationPause, OnApplicationQuit, OnDestroy.
class Component {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    // Fixed-rate steps of scaled time (Time::FixedDeltaTime each), before Update.
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // False for components that have nothing to do each frame (transforms, and every class that overrides neither
    // Update nor FixedUpdate): the frame loop then skips them instead of calling empty callbacks on hundreds of
    // objects.
    virtual bool WantsFrameCalls() const { return _frameCalls; }
    // Set when the component is made through AddComponent or the registry, from whether its class overrides a
    // frame callback; components made otherwise keep getting the calls.
    void SetWantsFrameCalls(bool wants) { _frameCalls = wants; }
    // The fixed-rate steps go only to the classes that override FixedUpdate (a handful), not to every component
    // that takes frame calls: set beside the frame calls, and kept on for components made otherwise.
    bool WantsFixedCalls() const { return _fixedCalls && WantsFrameCalls(); }
    void SetWantsFixedCalls(bool wants) { _fixedCalls = wants; }

    // The fields a designer sets in scene and prefab files.
    virtual void Fields(FieldBinder& /*f*/) {}

    // The screen's groups and canvases are looked for among the components of every object above a screen element,
    // often: a plain virtual call answers that where a cast would compare type names.
    virtual const CanvasGroup* AsCanvasGroup() const { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }
    // The same for the render system's lists of drawables and cameras, which walk every component whenever the
    // trees change shape (a window opened or closed).
    virtual const Drawable* AsDrawable() const { return nullptr; }
    virtual const Camera* AsCamera() const { return nullptr; }

    SceneObject& GameObject() const { return *_gameObject; }
    SceneObject* GameObjectPtr() const { return _gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the state in which Update runs.
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyed() const { return _destroyed; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The dotted full class name ("Tessel.Aeonfold.Managers.MGame").
    std::string TypeName() const;

    // Changes whenever a component is made or freed anywhere: who derives something from the components an object
    // carries keeps it while this stays.
    static uint64_t PopulationVersion() { return s_population; }

private:
    friend class SceneObject;
    friend class Scene;
    static inline uint64_t s_population = 1;
    // Brings the callbacks in line with the desired state (awake once, then enabled or disabled).
    void Refresh();
    void Destroyed();

    SceneObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _destroyed = false;
    bool _frameCalls = true;
    bool _fixedCalls = true;
};

// Whether T, or a class between it and Component, declares FixedUpdate: the pointer to a member names the class that
// declares it.
template <typename T> constexpr bool HasFixedCalls() {
    return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
}
// The same for Update or FixedUpdate.
template <typename T> constexpr bool HasFrameCalls() {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()> || HasFixedCalls<T>();
}

} // namespace Aeon
