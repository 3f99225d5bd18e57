#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "game/managers/CGame.h"
#include "game/systems/EntitySystem.h"

namespace Tessel::Aeonfold::Managers {

// The game manager: owns CGame, switches the systems and the world on through the start-game scenario and tells
// when the four entity systems are initialized.
class MGame : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_systemsHolder", _systemsHolder);
        f("_worldHolder", _worldHolder);
        f("_buildingsSystem", _buildingsSystem);
        f("_civilizationsSystem", _civilizationsSystem);
        f("_housesSystem", _housesSystem);
        f("_humansSystem", _humansSystem);
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    Aeon::Async::Task InitializeSocialSdkNextFrame();

    Aeon::SceneObject* _systemsHolder = nullptr;
    Aeon::SceneObject* _worldHolder = nullptr;
    Systems::EntitySystem* _buildingsSystem = nullptr;
    Systems::EntitySystem* _civilizationsSystem = nullptr;
    Systems::EntitySystem* _housesSystem = nullptr;
    Systems::EntitySystem* _humansSystem = nullptr;

    std::shared_ptr<CGame> _contract;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _scenarioSubscribed = false;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
