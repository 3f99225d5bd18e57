/*
 * Loads the configuration once and publishes it through CConfig. OnEnable reads the standard set,
 * swaps in other core or view assets if their paths differ, and then either logs the errors and
 * asks the runtime to quit or fills the contract. Registration comes last, so whoever resolves
 * CConfig finds the values set.
 */
#include "game/managers/MConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/extensions/ContractExtension.h"
#include "game/app/App.h"
#include "game/configs/ConfigLoader.h"

namespace Tessel::Aeonfold::Managers {

void MConfig::OnEnable() {
    _contract = Orvane::Common::Extensions::ContractExtension::Get<CConfig>(this, "");
    // Set only after a success, so a refused load is tried again at the next enabling.
    if (_registered) return;

    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    const auto root = runtime ? runtime->ResourcesDir() : Configs::DefaultResourcesRoot();
    auto loaded = Configs::LoadGameConfig(root);
    // The scene may point at other core or view assets than the standard ones.
    if (loaded.Ok() && _coreConfig.path != Configs::AssetPaths::Core) {
        auto core = Configs::LoadCoreConfig(root, _coreConfig.path);
        if (core.Ok()) loaded.Value->Core = std::move(*core.Value);
        // A failed replacement leaves the standard part in place, but its errors still refuse the
        // whole configuration below.
        loaded.Errors.insert(loaded.Errors.end(), core.Errors.begin(), core.Errors.end());
    }
    if (loaded.Ok() && _viewConfig.path != Configs::AssetPaths::View) {
        auto view = Configs::LoadViewConfig(root, _viewConfig.path);
        if (view.Ok()) loaded.Value->View = std::move(*view.Value);
        loaded.Errors.insert(loaded.Errors.end(), view.Errors.begin(), view.Errors.end());
    }
    if (!loaded.Ok() || !loaded.Errors.empty()) {
        for (const std::string& e : loaded.Errors)
            Aeon::Log::Error("Configuration: " + e);
        Aeon::Log::Error("The configuration assets were refused; the game cannot start on them.");
        if (runtime) runtime->RequestQuit(1);
        return;
    }

    auto game = std::make_shared<const Configs::GameConfig>(std::move(*loaded.Value));
    _contract->Game = game;
    // These pointers share ownership of the whole GameConfig, so holding one part keeps everything
    // alive.
    _contract->CoreConfigRx.SetValue(std::shared_ptr<const Configs::CoreConfig>(game, &game->Core));
    _contract->ViewConfigRx.SetValue(std::shared_ptr<const Configs::ViewConfig>(game, &game->View));
    App::Managers.Register(_contract);
    _registered = true;
}

} // namespace Tessel::Aeonfold::Managers
