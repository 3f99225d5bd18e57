#pragma once
#include <charconv>
#include <cmath>
#include <string>

namespace Tessel::Aeonfold::Managers {

// A number as the log lines show it: the shortest text that reads back as the same value ("150", "0.5",
// "12.25"), without an exponent below 10^15.
template <typename T> std::string LogNumber(T value) {
    char buffer[64];
    const bool plain = std::fabs(value) < static_cast<T>(1e15);
    auto [end, ec] = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace Tessel::Aeonfold::Managers
