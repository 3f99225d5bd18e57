#pragma once

#include <ostream>
#include <string>
#include <utility>

#if __has_include(<format>)
#include <format>
#endif

namespace Aeon::Services {

// A key or token that must never reach a log. Streaming or formatting it prints "***"; the value itself is only
// handed out by Reveal, which is meant to be called where the value goes to the service that needs it.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : _value(std::move(value)) {}

    const std::string& Reveal() const { return _value; }
    bool Empty() const { return _value.empty(); }

    bool operator==(const Secret&) const = default;

private:
    std::string _value;
};

inline std::ostream& operator<<(std::ostream& out, const Secret&) {
    return out << "***";
}

} // namespace Aeon::Services

#if defined(__cpp_lib_format)
template <> struct std::formatter<Aeon::Services::Secret> : std::formatter<std::string_view> {
    auto format(const Aeon::Services::Secret&, std::format_context& context) const {
        return std::formatter<std::string_view>::format("***", context);
    }
};
#endif
