#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace Aeon {
namespace {
Runtime* g_current = nullptr;
}

Runtime* Runtime::Current() {
    return g_current;
}

Runtime::Runtime(std::filesystem::path resourcesDir)
    : _resourcesDir(std::move(resourcesDir)), _persistent(std::make_unique<Scene>("DontDestroyOnLoad")),
      _updates(
          *this, [](const Component& c) { return c.WantsFrameCalls(); }, LiveList::Order::PersistentFirst),
      _fixedUpdates(
          *this, [](const Component& c) { return c.WantsFixedCalls(); }, LiveList::Order::PersistentFirst) {
    _previous = g_current;
    g_current = this;
    Time::SetState(&_time);
    Scheduler::SetMain(&_scheduler);
    _persistent->SetLoaded(true);
}

Runtime::~Runtime() {
    // Scenes go first so that components' OnDestroy still find the clock and scheduler.
    DropUpdateList();
    _scene.reset();
    _persistent.reset();
    g_current = _previous;
    Time::SetState(_previous ? &_previous->_time : nullptr);
    Scheduler::SetMain(_previous ? &_previous->_scheduler : nullptr);
}

void Runtime::Tick(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    // 1. time
    _time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    _time.deltaTime = static_cast<float>(unscaledDelta * _time.timeScale);
    _time.unscaledTime += unscaledDelta;
    _time.time += unscaledDelta * _time.timeScale;
    ++_time.frameCount;
    _scheduler.AdvanceClocks(_time.time, _time.unscaledTime);
    _scheduler.BeginFrame();
    // 2. input
    RunHooks(FramePhase::Input, _time.unscaledDeltaTime);
    // 3. fixed steps, updates, then every-frame streams
    UpdateComponents();
    _scheduler.RunEveryUpdate();
    RunHooks(FramePhase::AfterUpdate, _time.unscaledDeltaTime);
    // 4. timers, then posted continuations
    _scheduler.RunTimers();
    _scheduler.RunPosted();
    // 5. tweens, then visibility
    RunHooks(FramePhase::Tweens, _time.unscaledDeltaTime);
    RunHooks(FramePhase::Visibility, _time.unscaledDeltaTime);
    // 6. draw
    RunHooks(FramePhase::Draw, _time.unscaledDeltaTime);
    RunHooks(FramePhase::EndOfFrame, _time.unscaledDeltaTime);

    if (_scene) _scene->FlushDestroyed();
    _persistent->FlushDestroyed();
    if (!_pendingScene.empty()) {
        const std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        // The scene asked for is where the game goes on; without it there is nothing to play, and the shell must
        // not report success over a blank screen.
        if (!LoadSceneNow(name)) RequestQuit(1);
    }
}

void Runtime::UpdateComponents() {
    // Both lists as they stand before the first call: what starts during the fixed steps runs from the next frame.
    const std::vector<Component*>& live = _updates.Items();
    const std::vector<Component*>& fixed = _fixedUpdates.Items();
    _time.fixedAccumulator += _time.deltaTime;
    while (_time.fixedDeltaTime > 0 && _time.fixedAccumulator >= _time.fixedDeltaTime) {
        _time.fixedAccumulator -= _time.fixedDeltaTime;
        for (size_t i = 0; i < fixed.size(); ++i) {
            Component* c = fixed[i];
            if (!c || !c->IsActiveAndEnabled()) continue;
            try {
                c->FixedUpdate();
            } catch (const std::exception& e) {
                Log::Exception(c->TypeName() + ".FixedUpdate: " + e.what());
            }
        }
    }
    // Components that stop running during this pass are skipped; those that start run from the next frame; those
    // freed during it (an object destroyed at once, a scene replaced) have been taken off the list.
    for (size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            c->Update();
        } catch (const std::exception& e) {
            Log::Exception(c->TypeName() + ".Update: " + e.what());
        }
    }
}

void Runtime::ForEachLive(const std::function<void(Component&)>& fn) {
    std::vector<Component*> all;
    _persistent->CollectLive(all);
    if (_scene) _scene->CollectLive(all);
    _walks.push_back(&all);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] && all[i]->IsActiveAndEnabled()) fn(*all[i]);
    }
    _walks.pop_back();
}

void Runtime::ForgetComponent(const Component* component) {
    for (LiveList* list : _liveLists)
        list->Forget(component);
    for (auto* walk : _walks) {
        for (auto& c : *walk) {
            if (c == component) c = nullptr;
        }
    }
}

void Runtime::DropUpdateList() {
    for (LiveList* list : _liveLists)
        list->Reset();
}

void Runtime::LiveChanged(Component& component) {
    for (LiveList* list : _liveLists)
        list->Changed(component);
}

void Runtime::RemoveLiveList(LiveList& list) {
    std::erase(_liveLists, &list);
}

void Runtime::NumberTrees() {
    if (_treeShape == Scene::ShapeVersion() && _treeEpoch != 0) return;
    ++_treeEpoch;
    _treeShape = Scene::ShapeVersion();
    std::vector<SceneObject*>& stack = _numberStack;
    stack.clear();
    for (Scene* scene : {_scene.get(), _persistent.get()}) {
        if (!scene) continue;
        const bool persistent = scene == _persistent.get();
        uint32_t next = 0;
        for (auto r = scene->Roots().rbegin(); r != scene->Roots().rend(); ++r)
            stack.push_back(r->get());
        // Pre-order: children are pushed last to first so that the first comes off the stack first.
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->_treeEpoch = _treeEpoch;
            o->_treeOrder = next++;
            o->_treeInPersistent = persistent;
            for (auto c = o->Children().rbegin(); c != o->Children().rend(); ++c)
                stack.push_back(c->get());
        }
    }
}

void Runtime::MarkDontDestroyOnLoad(SceneObject& root) {
    root.SetDontDestroyOnLoad(true);
    if (root.Parent() || root.GetScene() == _persistent.get()) return;
    if (Scene* from = root.GetScene()) from->MoveRootTo(root, *_persistent);
}

void Runtime::LoadScene(const std::string& name) {
    _pendingScene = name;
}

bool Runtime::LoadSceneNow(const std::string& name) {
    const std::filesystem::path file = _resourcesDir / "Scenes" / (name + ".json");
    std::string error;
    auto scene = std::make_unique<Scene>(name);
    if (!PrefabLoader::LoadSceneFile(*this, file, *scene, error)) {
        Log::Error("Cannot load the scene \"" + name + "\": " + error);
        return false;
    }
    SetActiveScene(std::move(scene));
    Log::Info("Scene loaded: " + name);
    return true;
}

Scene& Runtime::SetActiveScene(std::unique_ptr<Scene> scene) {
    if (_scene) {
        // Objects marked to survive move over before the old scene is torn down.
        std::vector<SceneObject*> keep;
        for (auto& r : _scene->Roots()) {
            if (r->DontDestroyOnLoad()) keep.push_back(r.get());
        }
        // Moving between two loaded scenes is no deactivation: the survivors hear nothing.
        for (SceneObject* r : keep)
            _scene->MoveRootTo(*r, *_persistent);
        // The old scene's components are about to be freed; a frame loop in progress must not reach them.
        DropUpdateList();
        _scene.reset();
    }
    _scene = std::move(scene);
    _scene->SetLoaded(true);
    return *_scene;
}

void Runtime::Pause(bool paused) {
    ForEachLive([paused](Component& c) {
        try {
            c.OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Exception(c.TypeName() + ".OnApplicationPause: " + e.what());
        }
    });
}

void Runtime::Quit() {
    if (_quitting) return;
    ForEachLive([](Component& c) {
        try {
            c.OnApplicationQuit();
        } catch (const std::exception& e) {
            Log::Exception(c.TypeName() + ".OnApplicationQuit: " + e.what());
        }
    });
    _quitting = true;
}

int Runtime::AddHook(FramePhase phase, Hook hook) {
    const int id = _nextHook++;
    _hooks.push_back(std::make_unique<HookEntry>(HookEntry{id, phase, false, std::move(hook)}));
    return id;
}

void Runtime::RemoveHook(int id) {
    for (auto& h : _hooks) {
        if (h->id == id) h->removed = true;
    }
    if (_hookDepth > 0) {
        _hooksRemoved = true;
        return;
    }
    std::erase_if(_hooks, [](const std::unique_ptr<HookEntry>& h) { return h->removed; });
}

void Runtime::RunHooks(FramePhase phase, float unscaledDelta) {
    // A hook may add or remove hooks (a layer installing itself lazily): removed ones are only marked while hooks
    // run and freed once none runs, added ones run from the next pass over the hooks, and each entry lives on its
    // own, so that a growing list cannot move the running callable from under its own call.
    ++_hookDepth;
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        HookEntry& entry = *_hooks[i];
        if (entry.phase != phase || entry.removed) continue;
        try {
            entry.hook(unscaledDelta);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
    if (--_hookDepth == 0 && _hooksRemoved) {
        _hooksRemoved = false;
        std::erase_if(_hooks, [](const std::unique_ptr<HookEntry>& h) { return h->removed; });
    }
}

} // namespace Aeon
