#pragma once

#include "engine/os/LogSink.h"
#include "engine/services/Secret.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Aeon::Services {

// What the install-attribution service is started with. The token and the secret parts are secrets.
struct AttributionSettings {
    bool enabled = false; // off unless the settings file gives a token
    Secret appToken;
    std::string environment = "sandbox"; // "sandbox" or "production"
    std::string logLevel = "info";
    Secret secretId;
    std::array<Secret, 4> secretInfo;
};

// The services' own settings: keys, tokens and switches that differ between builds and must stay out of the game's
// data. Read from a small JSON file, by default <data-dir>/settings.json:
//   { "attribution": { "appToken": "...", "environment": "production", "logLevel": "info",
//                      "secretId": "1", "info1": "...", "info2": "...", "info3": "...", "info4": "..." } }
// Keys are dotted paths into the file ("attribution.appToken"). A missing file gives the defaults; a damaged file
// or a value of the wrong kind is logged and gives the default too. Log lines name keys, never values.
class Settings {
public:
    static std::filesystem::path DefaultPath(const std::filesystem::path& dataDir);
    static Settings Load(const std::filesystem::path& file, Os::LogSink log = {});
    static Settings Empty();

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // A text or a whole number, as text; the empty secret when absent.
    Secret GetSecret(std::string_view key) const;
    double GetNumber(std::string_view key, double fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;

    AttributionSettings Attribution() const;

private:
    Settings(std::filesystem::path file, nlohmann::json root, Os::LogSink log);

    const nlohmann::json* Find(std::string_view key) const;
    void WrongKind(std::string_view key, const char* wanted) const;

    std::filesystem::path _file;
    // Shared between copies: the settings never change once read.
    std::shared_ptr<const nlohmann::json> _root;
    Os::LogSink _log;
};

} // namespace Aeon::Services
