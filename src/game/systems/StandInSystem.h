#pragma once
#include "engine/async/Task.h"
#include "game/systems/EntitySystem.h"

namespace Tessel::Aeonfold::Systems {

// Holds an entity system's place in a scene whose world has no entities to bind yet: it reports initialized one
// frame after it is enabled, as a real system does once it has collected its entities, so that everything waiting
// for the world to be bound (the main screen's cover, the tutorial, the offline check) goes on.
class StandInSystem : public EntitySystem {
public:
    void OnEnable() override { _task = Run(); }
    void OnDisable() override {
        _task.Cancel();
        IsInitialized.SetValue(false);
    }

private:
    Aeon::Async::Task Run() {
        co_await Aeon::Async::NextFrame();
        IsInitialized.SetValue(true);
    }
    Aeon::Async::Task _task;
};

} // namespace Tessel::Aeonfold::Systems
