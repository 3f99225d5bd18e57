/*
 * Turns a JSON file into typed values, with a default for what is absent or of the wrong kind.
 * Load reads and parses the file once and ends with an object as the root, an empty one after a
 * failure. The getters share one path: Find walks the tree by dotted key, then the getter checks
 * the kind, converts the value or warns through WrongKind. Attribution is built on those getters,
 * so it inherits their defaults and warnings.
 */
#include "engine/services/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace Aeon::Services {

Settings::Settings(std::filesystem::path file, nlohmann::json root, Os::LogSink log)
    : _file(std::move(file)), _root(std::make_shared<const nlohmann::json>(std::move(root))), _log(std::move(log)) {}

Settings Settings::Empty() {
    return Settings({}, nlohmann::json::object(), {});
}

std::filesystem::path Settings::DefaultPath(const std::filesystem::path& dataDir) {
    return dataDir / "settings.json";
}

Settings Settings::Load(const std::filesystem::path& file, Os::LogSink log) {
    std::error_code code;
    // A failed check is reported through code instead of thrown; code is not read, so a false
    // answer from whatever cause means defaults.
    if (!std::filesystem::exists(file, code)) {
        // Logging comes before the return because log is moved into the result.
        Os::Emit(log, Os::LogLevel::Info, "No settings file at " + file.string() + "; services use their defaults");
        return Settings(file, nlohmann::json::object(), std::move(log));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        Os::Emit(log, Os::LogLevel::Error, "Cannot read settings file " + file.string() + "; using defaults");
        return Settings(file, nlohmann::json::object(), std::move(log));
    }
    std::stringstream text;
    // An empty file gives an empty text, which is not valid JSON and ends in the parse_error
    // handler.
    text << in.rdbuf();

    nlohmann::json root;
    // parse_error derives from json::exception, so its handler must stand first or the byte
    // position would not be told.
    try {
        root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        // The parser's own message quotes the text it stopped at, which may be a secret: only the place is told.
        Os::Emit(log, Os::LogLevel::Error,
                 "Settings file " + file.string() + " is not valid JSON near byte " + std::to_string(error.byte) +
                     "; using defaults");
        return Settings(file, nlohmann::json::object(), std::move(log));
    } catch (const nlohmann::json::exception&) {
        // A number beyond a double's range; the message would quote it, so only the kind of fault is told.
        Os::Emit(log, Os::LogLevel::Error,
                 "Settings file " + file.string() + " holds a number out of range; using defaults");
        return Settings(file, nlohmann::json::object(), std::move(log));
    }
    // Text such as [1] parses without error but has no keys to look up.
    if (!root.is_object()) {
        Os::Emit(log, Os::LogLevel::Error,
                 "Settings file " + file.string() + " does not hold an object; using defaults");
        root = nlohmann::json::object();
    }
    return Settings(file, std::move(root), std::move(log));
}

// For "attribution.appToken" the first pass finds the dot at 11, steps into "attribution" and sets
// start to 12; the second finds no dot and returns the member "appToken". A name that itself
// contains a dot cannot be reached. The pointer leads into the shared tree and is valid while a
// Settings holding that tree lives.
const nlohmann::json* Settings::Find(std::string_view key) const {
    const nlohmann::json* node = _root.get();
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t dot = key.find('.', start);
        const std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // A path through a plain value, such as "a.b" where a is 5, counts as absent, so the
        // getters give the default without a warning.
        if (!node->is_object()) {
            return nullptr;
        }
        const auto found = node->find(part);
        if (found == node->end()) {
            return nullptr;
        }
        node = &*found;
        if (dot == std::string_view::npos) {
            return node;
        }
        start = dot + 1;
    }
    return nullptr;
}

void Settings::WrongKind(std::string_view key, const char* wanted) const {
    Os::Emit(_log, Os::LogLevel::Warning,
             "Setting \"" + std::string(key) + "\" in " + _file.string() + " should be " + wanted +
                 "; using the default");
}

// A member set to null counts as present here, though the getters refuse it as the wrong kind.
bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return std::string(fallback);
    }
    if (!value->is_string()) {
        WrongKind(key, "a text");
        return std::string(fallback);
    }
    return value->get<std::string>();
}

Secret Settings::GetSecret(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return {};
    }
    if (value->is_string()) {
        return Secret(value->get<std::string>());
    }
    // The number 12 becomes "12", but 12.0 is parsed as a floating-point value and refused.
    if (value->is_number_integer()) {
        return Secret(value->dump());
    }
    WrongKind(key, "a text or a whole number");
    return {};
}

double Settings::GetNumber(std::string_view key, double fallback) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // Whole numbers pass too: 3 is returned as 3.0.
    if (!value->is_number()) {
        WrongKind(key, "a number");
        return fallback;
    }
    return value->get<double>();
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        WrongKind(key, "true or false");
        return fallback;
    }
    return value->get<bool>();
}

AttributionSettings Settings::Attribution() const {
    AttributionSettings settings;
    settings.appToken = GetSecret("attribution.appToken");
    // A token is needed, and "disabled" can still switch the service off. A "disabled" of the
    // wrong kind, such as the text "yes", is warned about and read as false, so a token then
    // leaves it enabled.
    settings.enabled = !settings.appToken.Empty() && !GetBool("attribution.disabled", false);
    settings.environment = GetString("attribution.environment", settings.environment);
    // The comparison is exact: "Production" with a capital falls back to "sandbox".
    if (settings.environment != "sandbox" && settings.environment != "production") {
        Os::Emit(_log, Os::LogLevel::Warning,
                 "Setting \"attribution.environment\" should be \"sandbox\" or \"production\"; using \"sandbox\"");
        settings.environment = "sandbox";
    }
    settings.logLevel = GetString("attribution.logLevel", settings.logLevel);
    settings.secretId = GetSecret("attribution.secretId");
    const char* infoKeys[4] = {"attribution.info1", "attribution.info2", "attribution.info3", "attribution.info4"};
    // The bound comes from secretInfo, so infoKeys must hold at least as many names as that array
    // has places.
    for (std::size_t i = 0; i < settings.secretInfo.size(); ++i) {
        settings.secretInfo[i] = GetSecret(infoKeys[i]);
    }
    return settings;
}

} // namespace Aeon::Services
