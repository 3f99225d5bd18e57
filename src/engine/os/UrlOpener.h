#pragma once

#include <string>
#include <string_view>

namespace Aeon::Os {

struct OpenUrlResult {
    std::string error; // empty when the address was handed to the browser

    bool Opened() const { return error.empty(); }
};

// Opens a web address in the player's browser (the privacy policy, the store page). Only http and https addresses
// are opened; anything else is refused with an error (see CheckWebAddress).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual OpenUrlResult Open(std::string_view address) = 0;
};

} // namespace Aeon::Os
