#pragma once
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

namespace Tessel::Aeonfold::Systems {

// What the game manager needs of each of the four entity systems: whether it has bound all its entities. Each
// system starts up while enabled and lets go of everything it bound when switched off.
class EntitySystem : public Aeon::Component {
public:
    Aeon::Rx::ReactiveProperty<bool> IsInitialized{false};

    void OnEnable() override { _lifetimeDisposables.Add(StartUp()); }
    void OnDisable() override {
        _lifetimeDisposables.Clear();
        IsInitialized.SetValue(false);
    }

protected:
    // Binds the system's entities and raises IsInitialized once they all are.
    virtual Aeon::Async::Task StartUp() = 0;

    // Every entity of kind T in the system's scene, found anew.
    template <typename T> void CollectFromScene(Aeon::Rx::ReactiveCollection<T*>& infos) {
        infos.Clear();
        if (Aeon::Scene* scene = GameObject().GetScene()) {
            for (T* info : scene->FindObjectsOfType<T>())
                infos.Add(info);
        }
    }

    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Systems
