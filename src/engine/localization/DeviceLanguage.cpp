#include "engine/localization/DeviceLanguage.h"

#include <cstdlib>

namespace Aeon {

namespace {

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The language code of a locale name: everything before the territory, the code set or the modifier
// ("ru" in "ru_RU.UTF-8@euro"), in lower case. A dash counts too, as some systems write "fr-CA".
std::string LanguageCode(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') {
            break;
        }
        code += ToLowerAscii(c);
    }
    return code;
}

} // namespace

std::string LanguageForLocale(std::string_view locale) {
    const std::string code = LanguageCode(locale);
    if (code == "ru") {
        return "Russian";
    }
    if (code == "fr") {
        return "French";
    }
    return "English";
}

std::string DeviceLanguage(const EnvironmentReader& getenvFn) {
    if (!getenvFn) {
        return "English";
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenvFn(name);
        if (value != nullptr && value[0] != '\0') {
            return LanguageForLocale(value);
        }
    }
    return "English";
}

std::string DeviceLanguage() {
    return DeviceLanguage([](const char* name) -> const char* { return std::getenv(name); });
}

} // namespace Aeon
