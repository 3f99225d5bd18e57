#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace Aeon {

// The stages of one frame that other engine layers hook into (input, tweens, camera visibility, drawing).
enum class FramePhase { Input, AfterUpdate, Tweens, Visibility, Draw, EndOfFrame };

// The engine: owns the clock, the scheduler, the loaded scene and the frame loop. One frame (Tick) does, in order:
// advance time; deliver input; Update every live component, then every-frame streams; due timers, then posted
// continuations; tweens, then camera visibility; draw; then objects destroyed this frame are freed and a requested
// scene load happens.
class Runtime {
public:
    explicit Runtime(std::filesystem::path resourcesDir);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime* Current();

    const std::filesystem::path& ResourcesDir() const { return _resourcesDir; }
    Scheduler& GetScheduler() { return _scheduler; }
    TimeState& Clock() { return _time; }

    // One frame that lasted `unscaledDelta` seconds of real (or virtual) time.
    void Tick(double unscaledDelta);

    // The active scene, or null before the first load.
    Scene* ActiveScene() const { return _scene.get(); }
    // Objects that survive scene loads live here.
    Scene& PersistentScene() { return *_persistent; }
    void MarkDontDestroyOnLoad(SceneObject& root);

    // Loads "Scenes/<name>.json" at the end of the current frame (as engines do: a scene never changes mid-frame).
    void LoadScene(const std::string& name);
    // Replaces the active scene at once; false (with an ERROR in the log) when the file cannot be loaded.
    bool LoadSceneNow(const std::string& name);
    // Makes `scene` the active scene at once (tests and tools build scenes in code).
    Scene& SetActiveScene(std::unique_ptr<Scene> scene);
    bool HasPendingSceneLoad() const { return !_pendingScene.empty(); }

    // The application lost or regained focus (a phone's pause); every live component hears it.
    void Pause(bool paused);
    // The quit event: every live component hears OnApplicationQuit, then IsQuitting() is true.
    void Quit();
    bool IsQuitting() const { return _quitting; }
    bool QuitRequested() const { return _quitRequested; }
    // Asks the shell to quit at the end of the frame (the game's exit button, the window's close box). A non-zero
    // exit code says the game could not go on (the shell exits with it).
    void RequestQuit(int exitCode = 0) {
        _quitRequested = true;
        if (exitCode != 0) _exitCode = exitCode;
    }
    int ExitCode() const { return _exitCode; }

    using Hook = std::function<void(float unscaledDelta)>;
    int AddHook(FramePhase phase, Hook hook);
    void RemoveHook(int id);

    // Started for developers and testers (the shell's --dev): developer windows and debug tools show.
    bool DeveloperMode() const { return _developerMode; }
    void SetDeveloperMode(bool on) { _developerMode = on; }

    std::mt19937& Random() { return _random; }
    void Seed(uint32_t seed) { _random.seed(seed); }

    // How many frames have run.
    int64_t FrameCount() const { return _time.frameCount; }

    // A component is being freed: the walks over live components in progress must skip it.
    void ForgetComponent(const Component* component);
    // A component started or stopped running: the live lists hear of it.
    void LiveChanged(Component& component);

    // Numbers every object of the two scenes in tree order when their shape changed since the last numbering.
    void NumberTrees();
    uint64_t TreeEpoch() const { return _treeEpoch; }

private:
    friend class LiveList;
    void AddLiveList(LiveList& list) { _liveLists.push_back(&list); }
    void RemoveLiveList(LiveList& list);
    void RunHooks(FramePhase phase, float unscaledDelta);
    void UpdateComponents();
    void ForEachLive(const std::function<void(Component&)>& fn);
    void DropUpdateList();

    std::filesystem::path _resourcesDir;
    TimeState _time;
    Scheduler _scheduler;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _scene;
    std::string _pendingScene;
    std::vector<LiveList*> _liveLists;
    LiveList _updates;      // what takes frame calls
    LiveList _fixedUpdates; // what takes the fixed-rate steps
    uint64_t _treeEpoch = 0;
    uint64_t _treeShape = 0;
    std::vector<SceneObject*> _numberStack;
    std::vector<std::vector<Component*>*> _walks; // broadcasts (pause, quit) in progress

    struct HookEntry {
        int id;
        FramePhase phase;
        bool removed;
        Hook hook;
    };
    // Each entry on its own: a hook runs in place while hooks added by it grow the list.
    std::vector<std::unique_ptr<HookEntry>> _hooks;
    int _hookDepth = 0;
    bool _hooksRemoved = false; // some entry is marked and waits to be freed
    int _nextHook = 1;
    std::mt19937 _random{12345u};
    bool _developerMode = false;
    bool _quitting = false;
    bool _quitRequested = false;
    int _exitCode = 0;
    Runtime* _previous = nullptr;
};

} // namespace Aeon
