/*
 * Holds the localization sheets in the resource folder to what the game needs from them. The first
 * test loads the folder into a LocalizationTable and looks up languages and keys, part of the key
 * list being worked out from the civilization count in a JSON config. The second goes round the
 * table and parses the CSV files one by one, so a failure can name the file and line of an empty
 * field. The third formats two texts in each language with a number.
 */
#include "engine/localization/CsvParser.h"
#include "engine/localization/LocalizationTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Aeon::LocalizationSeverity;
using Aeon::LocalizationTable;

const std::filesystem::path SheetsFolder = std::filesystem::path(AEON_RESOURCES_DIR) / "Localization";
const std::vector<std::string> Languages = {"English", "Russian", "French"};

// How many civilizations the configuration's list has: the game builds their keys from the order numbers 1 to that.
int ListedCivilizationCount() {
    std::ifstream in(std::filesystem::path(AEON_RESOURCES_DIR) / "Config" / "CivilizationList.json");
    // With exceptions switched off, a missing file or broken JSON gives a discarded value, which
    // the next check turns into a test failure.
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.contains("civilizations") || !list["civilizations"].is_array()) {
        ADD_FAILURE() << "Config/CivilizationList.json is not a list of civilizations";
        return 0;
    }
    return static_cast<int>(list["civilizations"].size());
}

// The keys the game asks for by name, and those it builds per civilization from its order number.
std::vector<std::string> NamedKeys() {
    std::vector<std::string> keys = {
        "KEY_LEVEL",
        "KEY_SPEED",
        "KEY_UNLOCK",
        "KEY_UPGRADE",
        "KEY_BONUS_FOR",
        "KEY_BONUS_ADD",
        "KEY_BONUS_BIRD_TITLE",
        "KEY_BONUS_RULER_TITLE",
        "KEY_SETTINGS_SOUNDS",
        "KEY_SETTINGS_MUSIC",
        "KEY_SETTINGS_VIBRATION",
        "KEY_ON",
        "KEY_OFF",
        "KEY_GDPR_TEXT",
        "KEY_NOTIFICATION_TITLE",
    };
    for (int stage = 1; stage <= 12; ++stage) {
        keys.push_back("KEY_TUTORIAL_STAGE_" + std::to_string(stage));
    }
    // A broken list gives 0, which fails the check below and leaves out the civilization keys
    // instead of stopping the test.
    const int civilizations = ListedCivilizationCount();
    EXPECT_GT(civilizations, 0);
    // Each civilization adds 19 keys: 4 with fixed suffixes, 3 buildings with a name and a
    // description each, and 9 humans.
    for (int id = 1; id <= civilizations; ++id) {
        const std::string civ = "KEY_CIVA_" + std::to_string(id);
        for (const char* suffix : {"_NAME", "_MAIN_BUILDING", "_MAIN_BUILDING_DESC", "_HOUSE"}) {
            keys.push_back(civ + suffix);
        }
        for (int building = 1; building <= 3; ++building) {
            keys.push_back(civ + "_BUILDING_" + std::to_string(building));
            keys.push_back(civ + "_BUILDING_" + std::to_string(building) + "_DESC");
        }
        for (int human = 1; human <= 9; ++human) {
            keys.push_back(civ + "_HUMAN_" + std::to_string(human));
        }
    }
    return keys;
}

TEST(ShippedSheets, LoadCleanlyWithEveryNamedKey) {
    std::vector<std::string> reports;
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFolder(
        SheetsFolder, [&](LocalizationSeverity, std::string_view message) { reports.emplace_back(message); }));
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
    for (const auto& language : Languages) {
        EXPECT_TRUE(table.HasLanguage(language)) << language;
    }
    for (const auto& key : NamedKeys()) {
        EXPECT_TRUE(table.HasKey(key)) << key;
    }
}

TEST(ShippedSheets, EveryTextIsTranslated) {
    int sheets = 0;
    for (const auto& item : std::filesystem::directory_iterator(SheetsFolder)) {
        if (item.path().extension() != ".csv") {
            continue;
        }
        ++sheets;
        std::ifstream file(item.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const Aeon::CsvDocument document = Aeon::ParseCsv(text);
        EXPECT_TRUE(document.errors.empty()) << item.path();
        // This has to stop the test, because the next line reads the first record.
        ASSERT_FALSE(document.records.empty()) << item.path();
        EXPECT_EQ(document.records[0].fields, (std::vector<std::string>{"key", "English", "Russian", "French"}));
        // The header record goes through the same loop, so a column without a name fails too.
        for (const auto& record : document.records) {
            for (const auto& field : record.fields) {
                EXPECT_FALSE(field.empty()) << item.path().filename() << ":" << record.line;
            }
        }
    }
    // Without this, a folder holding no CSV files would pass with nothing checked.
    EXPECT_GE(sheets, 1);
}

TEST(ShippedSheets, BoosterTextsCarryTheMinutesInEveryLanguage) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFolder(SheetsFolder));
    for (const auto& language : Languages) {
        ASSERT_TRUE(table.SetLanguage(language));
        for (const char* key : {"KEY_BONUS_FOR", "KEY_BONUS_ADD"}) {
            // The number must appear in the text and no brace may remain, which catches a
            // translation that lost its placeholder or has it misspelt.
            const std::string text = table.Format(key, 15);
            EXPECT_NE(text.find("15"), std::string::npos) << language << " " << key << ": " << text;
            EXPECT_EQ(text.find('{'), std::string::npos) << language << " " << key << ": " << text;
        }
    }
}

} // namespace
