/*
 * Checks how locale variables become a language name. Each case supplies its own small environment
 * through a lookup function, so the real process environment plays no part.
 */
#include "engine/localization/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Aeon::DeviceLanguage;

struct EnvironmentCase {
    std::map<std::string, std::string> variables;
    std::string expected;
};

TEST(DeviceLanguage, PicksTheFirstSetLocaleAndMapsItsLanguage) {
    // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty variable is passed over, but
    // C is a set value and ends the search: LC_ALL=C gives English even with LC_MESSAGES=ru_RU.
    const std::vector<EnvironmentCase> cases = {
        {{{"LANG", "ru_RU.UTF-8"}}, "Russian"},
        {{{"LANG", "fr_CA"}}, "French"},
        {{{"LANG", "fr_FR.UTF-8@euro"}}, "French"},
        {{{"LANG", "FR-be"}}, "French"},
        {{{"LANG", "ru"}}, "Russian"},
        {{{"LANG", "de_DE"}}, "English"},
        {{{"LANG", "en_US.UTF-8"}}, "English"},
        {{{"LANG", "rup_RO"}}, "English"}, // Aromanian, not Russian
        {{{"LANG", "C"}}, "English"},
        {{{"LANG", "POSIX"}}, "English"},
        {{{"LANG", "C.UTF-8"}}, "English"},
        {{{"LANG", ""}}, "English"},
        {{}, "English"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "French"},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "ru_RU"}}, "English"},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "fr_FR"}}, "Russian"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_UA.UTF-8"}}, "Russian"},
    };
    for (const auto& c : cases) {
        // Behaves like getenv, with null for an unset name. The returned pointer stays valid
        // because the map outlives the call.
        const auto getenvFn = [&](const char* name) -> const char* {
            const auto it = c.variables.find(name);
            return it == c.variables.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        for (const auto& [name, value] : c.variables) {
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(DeviceLanguage(getenvFn), c.expected) << described;
    }
}

} // namespace
