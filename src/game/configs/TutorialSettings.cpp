/*
 * Turns names from the tutorial asset into enumeration values by scanning two fixed tables, one
 * for each enumeration.
 */
#include "game/configs/TutorialSettings.h"

#include <array>
#include <utility>

namespace Tessel::Aeonfold::Configs {

namespace {

// A new enumerator needs a row here and a larger array size; without the row its name is treated
// as unknown.
constexpr std::array<std::pair<HelperTypeEnum, std::string_view>, 4> HelperTypeNames = {{
    {HelperTypeEnum::None, "None"},
    {HelperTypeEnum::WithoutButton, "WithoutButton"},
    {HelperTypeEnum::WithButtonOk, "WithButtonOk"},
    {HelperTypeEnum::WithButtonThanks, "WithButtonThanks"},
}};

constexpr std::array<std::pair<HelperBubbleEnum, std::string_view>, 4> HelperBubbleNames = {{
    {HelperBubbleEnum::TopRight, "TopRight"},
    {HelperBubbleEnum::TopLeft, "TopLeft"},
    {HelperBubbleEnum::BottomRight, "BottomRight"},
    {HelperBubbleEnum::BottomLeft, "BottomLeft"},
}};

} // namespace

// The match is exact, case included: "WithButtonOk" gives a value, "withButtonOk" gives nothing.
std::optional<HelperTypeEnum> ParseHelperType(std::string_view name) {
    for (const auto& [value, valueName] : HelperTypeNames) {
        if (name == valueName) {
            return value;
        }
    }
    // An empty optional differs from HelperTypeEnum::None, which is the valid result for the name
    // "None".
    return std::nullopt;
}

std::optional<HelperBubbleEnum> ParseHelperBubble(std::string_view name) {
    for (const auto& [value, valueName] : HelperBubbleNames) {
        if (name == valueName) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Tessel::Aeonfold::Configs
