#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/rx/Disposable.h"
#include "game/managers/CObject.h"

namespace Tessel::Aeonfold::Managers {

class CConfig;

// The object manager: publishes its (empty) contract and keeps the configuration at hand.
class MObject : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }

private:
    Aeon::Async::Task WaitForConfig();

    std::shared_ptr<CObject> _contract;
    std::shared_ptr<CConfig> _config;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
