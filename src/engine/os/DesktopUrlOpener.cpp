/*
 * Hands an address to the browser helper only after CheckWebAddress accepts it. A refusal or a
 * failed start is logged and its reason returned; success means that the helper started, not that
 * a page was shown.
 */
#include "engine/os/DesktopUrlOpener.h"

#include "engine/os/WebAddress.h"

namespace Aeon::Os {

OpenUrlResult DesktopUrlOpener::Open(std::string_view address) {
    const WebAddressCheck check = CheckWebAddress(address);
    if (!check.accepted) {
        Emit(_log, LogLevel::Warning, "Refused to open a web address: " + check.reason);
        return {check.reason};
    }
    const SpawnResult spawned = _spawner.Spawn({HelperProgram, std::string(address)});
    if (!spawned.Started()) {
        Emit(_log, LogLevel::Error, "Cannot open a web address: " + spawned.error);
        return {spawned.error};
    }
    Emit(_log, LogLevel::Info, "Opening " + std::string(address));
    return {};
}

} // namespace Aeon::Os
