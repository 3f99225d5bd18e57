#pragma once
#include <memory>

#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"
#include "game/configs/GameConfig.h"

namespace Tessel::Aeonfold::Managers {

// The designer's tuning, published by MConfig. The two values are set once and never replaced.
class CConfig : public Orvane::Common::Contract<CConfig> {
public:
    Aeon::Rx::ReactiveProperty<std::shared_ptr<const Configs::CoreConfig>> CoreConfigRx;
    Aeon::Rx::ReactiveProperty<std::shared_ptr<const Configs::ViewConfig>> ViewConfigRx;
    // Every asset of the configuration folder: the civilization tables and the module, vibration and tutorial
    // settings besides the two above.
    std::shared_ptr<const Configs::GameConfig> Game;

    const Configs::CoreConfig& CoreConfig() const { return *CoreConfigRx.Value(); }
    const Configs::ViewConfig& ViewConfig() const { return *ViewConfigRx.Value(); }
};

} // namespace Tessel::Aeonfold::Managers
