#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Aeon {

// Reads one environment variable; returns null when it is not set (std::getenv has this shape).
using EnvironmentReader = std::function<const char*(const char*)>;

// The display language for a POSIX locale name such as "ru_RU.UTF-8": "Russian" for the language code "ru",
// "French" for "fr", "English" for every other language, for "C", "POSIX" and for an empty name.
std::string LanguageForLocale(std::string_view locale);

// The device's display language: the locale of the first non-empty of LC_ALL, LC_MESSAGES and LANG (the order in
// which the C library itself lets them override one another), mapped by LanguageForLocale.
std::string DeviceLanguage(const EnvironmentReader& getenvFn);

// The same, from this process's environment.
std::string DeviceLanguage();

} // namespace Aeon
