/*
 * Sorts each address by CheckWebAddress's verdict, storing a copy because the caller's view may
 * not outlast the call.
 */
#include "engine/os/RecordingUrlOpener.h"

#include "engine/os/WebAddress.h"

namespace Aeon::Os {

OpenUrlResult RecordingUrlOpener::Open(std::string_view address) {
    const WebAddressCheck check = CheckWebAddress(address);
    if (!check.accepted) {
        _refused.emplace_back(address);
        return {check.reason};
    }
    _opened.emplace_back(address);
    return {};
}

} // namespace Aeon::Os
