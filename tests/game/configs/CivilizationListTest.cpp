// The game's enumeration of civilizations follows the one list the generators and tools read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Enums.h"

namespace Tessel::Aeonfold {
namespace {

std::vector<std::string> ListedCivilizations() {
    std::ifstream in(std::filesystem::path(AEON_RESOURCES_DIR) / "Config" / "CivilizationList.json");
    EXPECT_TRUE(in.good()) << "Config/CivilizationList.json is missing";
    if (!in) return {};
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(list.is_object() && list.contains("civilizations") && list["civilizations"].is_array());
    if (!list.is_object() || !list.contains("civilizations") || !list["civilizations"].is_array()) return {};
    std::vector<std::string> names;
    for (const auto& name : list["civilizations"])
        names.push_back(name.is_string() ? name.get<std::string>() : std::string("(not a name)"));
    return names;
}

TEST(CivilizationListTest, TheEnumerationHasTheListsCivilizationsInItsOrder) {
    std::vector<std::string> enumerated;
    for (Civilizations c : AllCivilizations)
        enumerated.emplace_back(NameOf(c));
    EXPECT_EQ(enumerated, ListedCivilizations());
    for (size_t i = 0; i < AllCivilizations.size(); ++i) {
        EXPECT_EQ(OrderNumberOf(AllCivilizations[i]), static_cast<int>(i) + 1) << enumerated[i];
        EXPECT_EQ(ParseCivilization(enumerated[i]), AllCivilizations[i]) << enumerated[i];
    }
}

} // namespace
} // namespace Tessel::Aeonfold
