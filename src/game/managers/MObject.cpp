/*
 * Publishes the object contract once per component, however often that is enabled, then waits for
 * the configuration; disabling clears the holder of that wait, and enabling starts a new one.
 */
#include "game/managers/MObject.h"

#include "framework/extensions/ContractExtension.h"
#include "game/app/App.h"
#include "game/managers/CConfig.h"

namespace Tessel::Aeonfold::Managers {

void MObject::OnEnable() {
    _contract = Orvane::Common::Extensions::ContractExtension::Get<CObject>(this, "");
    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }
    _lifetimeDisposables.Add(WaitForConfig());
}

Aeon::Async::Task MObject::WaitForConfig() { _config = co_await App::Managers.ResolveAsync<CConfig>(); }

} // namespace Tessel::Aeonfold::Managers
