#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Aeon::Os {

struct WebAddressCheck {
    bool accepted = false;
    std::string reason; // why the address was refused; empty when accepted
};

constexpr std::size_t MaxWebAddressLength = 2048;

// Decides whether a text may be handed to the browser or the web client as an address. Only http and https
// addresses with a host pass. Characters outside the set web addresses are written in are refused, and so are the
// few that are legal but mean something to a shell ($ ' ; ( ) *): the browser helper on a desktop is often a shell
// script, so such characters must arrive percent-encoded. The reason never repeats the address, which may hold
// anything.
WebAddressCheck CheckWebAddress(std::string_view address);

} // namespace Aeon::Os
