// The game's enumeration of civilizations follows the one list the generators and tools read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Enums.h"

namespace Tessel::Aeonfold {
namespace {

// One civilization as a name and its stored number, filled from the enumeration or from the JSON
// list, so that both sides compare as plain vectors in which order counts too.
struct Listed {
    std::string name;
    int value = 0;
    bool operator==(const Listed&) const = default;
};

// GoogleTest finds this by its name and argument type, and prints a mismatch as "name = value"
// instead of raw bytes.
void PrintTo(const Listed& l, std::ostream* out) {
    *out << l.name << " = " << l.value;
}

std::vector<Listed> ListedCivilizations() {
    std::ifstream in(std::filesystem::path(AEON_RESOURCES_DIR) / "Config" / "CivilizationList.json");
    EXPECT_TRUE(in.good()) << "Config/CivilizationList.json is missing";
    if (!in) return {};
    // With exceptions off, broken JSON gives a discarded value; it is not an object, so the shape
    // check below reports it.
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    // The order matters: the key is looked up in a const object, which requires that it exists.
    const bool isList = list.is_object() && list.contains("civilizations") && list["civilizations"].is_array();
    EXPECT_TRUE(isList);
    if (!isList) return {};
    std::vector<Listed> listed;
    for (const auto& entry : list["civilizations"]) {
        Listed& l = listed.emplace_back();
        // An entry without a name or value gets a placeholder, so it shows up as a difference in
        // the comparison instead of throwing.
        l.name = entry.value("name", std::string("(no name)"));
        l.value = entry.value("value", -1);
    }
    return listed;
}

// The enumeration is written from the list by the configuration generator; a build from a stale one fails here.
TEST(CivilizationListTest, TheEnumerationHasTheListsCivilizationsInItsOrderWithTheirStoredValues) {
    std::vector<Listed> enumerated;
    for (Civilizations c : AllCivilizations)
        enumerated.push_back({std::string(NameOf(c)), static_cast<int>(c)});
    EXPECT_EQ(enumerated, ListedCivilizations());
    for (size_t i = 0; i < AllCivilizations.size(); ++i) {
        const std::string& name = enumerated[i].name;
        EXPECT_EQ(OrderNumberOf(AllCivilizations[i]), static_cast<int>(i) + 1) << name;
        EXPECT_EQ(CivilizationByOrderNumber(static_cast<int>(i) + 1), AllCivilizations[i]) << name;
        EXPECT_EQ(ParseCivilization(name), AllCivilizations[i]) << name;
        EXPECT_EQ(CivilizationFromInt(enumerated[i].value), AllCivilizations[i]) << name;
    }
    EXPECT_EQ(CivilizationByOrderNumber(static_cast<int>(AllCivilizations.size()) + 1), Civilizations::None);
    int unused = 0;
    // One more than the greatest stored value is surely free, even when the values have gaps: 3
    // and 5 would give 6.
    for (const Listed& l : enumerated)
        unused = std::max(unused, l.value + 1);
    EXPECT_EQ(CivilizationFromInt(unused), std::nullopt) << "a stored value that no civilization has";
}

} // namespace
} // namespace Tessel::Aeonfold
