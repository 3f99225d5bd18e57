/*
 * Checks an address in stages: length, then every character and percent escape, then the scheme,
 * then the host. The first broken rule ends the check and supplies the reason. The text is judged
 * as written: nothing is decoded, normalised or looked up.
 */
#include "engine/os/WebAddress.h"

#include <utility>

namespace Aeon::Os {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Spaces, control characters, quotes, backslashes and bytes outside ASCII all fall to the default
// and are refused.
bool IsAddressCharacter(char c) {
    if (IsAsciiLetter(c) || IsDigit(c)) {
        return true;
    }
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~': // unreserved
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@': // general delimiters
    case '!':
    case '&':
    case '+':
    case ',':
    case '=': // sub-delimiters a shell ignores
    case '%': // escapes, checked below
        return true;
    default:
        return false;
    }
}

// The colon admits a port or an IPv6 address, and the brackets enclose the latter.
bool IsHostCharacter(char c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']';
}

// Only `text` is folded, so `lower` must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

WebAddressCheck Refuse(std::string reason) {
    return {false, std::move(reason)};
}

} // namespace

WebAddressCheck CheckWebAddress(std::string_view address) {
    if (address.empty()) {
        return Refuse("the address is empty");
    }
    if (address.size() > MaxWebAddressLength) {
        return Refuse("the address is longer than " + std::to_string(MaxWebAddressLength) + " characters");
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if (!IsAddressCharacter(c)) {
            return Refuse("the address holds a character that is not allowed at position " + std::to_string(i));
        }
        if (c == '%' && (i + 2 >= address.size() || !IsHexDigit(address[i + 1]) || !IsHexDigit(address[i + 2]))) {
            return Refuse("the address holds a broken percent escape at position " + std::to_string(i));
        }
    }

    const std::size_t colon = address.find(':');
    // Without a colon, substr takes the whole text; the npos test below then refuses even a bare
    // "http".
    const std::string_view scheme = address.substr(0, colon);
    if (colon == std::string_view::npos ||
        !(EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https"))) {
        return Refuse("only http and https addresses are allowed");
    }
    if (address.substr(colon + 1, 2) != "//") {
        return Refuse("the address has no host");
    }

    const std::size_t hostStart = colon + 3;
    std::size_t hostEnd = address.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos) {
        hostEnd = address.size();
    }
    const std::string_view authority = address.substr(hostStart, hostEnd - hostStart);
    // A leading ':' would be a port with no host name before it.
    if (authority.empty() || authority.front() == ':') {
        return Refuse("the address has no host");
    }
    // Percent escapes, valid later in the address, are refused here too.
    for (const char c : authority) {
        if (!IsHostCharacter(c)) {
            // '@' lands here: a user name before the host is a classic way to disguise where a link goes.
            return Refuse("the host part holds a character that is not allowed");
        }
    }
    return {true, {}};
}

} // namespace Aeon::Os
