#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "game/managers/CConfig.h"

namespace Tessel::Aeonfold::Managers {

// Loads the configuration assets and publishes them through CConfig as soon as it is enabled. Assets that fail
// their checks are refused whole, with every problem in the log, and the game does not start on them.
class MConfig : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_coreConfig", _coreConfig);
        f("_viewConfig", _viewConfig);
    }
    void OnEnable() override;
    void OnDisable() override {}

private:
    Aeon::AssetPath _coreConfig{"Config/Core.json"};
    Aeon::AssetPath _viewConfig{"Config/View.json"};
    std::shared_ptr<CConfig> _contract;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
