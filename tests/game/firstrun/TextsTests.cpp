/*
 * Checks that the texts used by the first-run windows and the tutorial exist in all three
 * languages. It reads the localization sheets into a map, gathers keys from the window templates,
 * a fixed list and the tutorial's stages, and then looks up each key. No game runtime is needed,
 * just the resource files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/localization/CsvParser.h"

namespace {

namespace fs = std::filesystem;
const fs::path Resources = AEON_RESOURCES_DIR;

// Reads the bytes unchanged, line ends included. A file that cannot be opened gives an empty
// string and no error here.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every "_key" of a localized label in a template.
void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    // Walks the whole tree, since labels may sit at any depth among children and components; the
    // set drops keys that are used twice.
    if (node.is_object()) {
        if (node.value("type", "") == "LocalizedCaption" && node.contains("fields"))
            keys.insert(node["fields"]["_key"]);
        for (const auto& [name, value] : node.items())
            CollectKeys(value, keys);
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectKeys(value, keys);
    }
}

TEST(FirstRunTexts, EveryTextOfTheFirstRunScreensIsWrittenInEnglishRussianAndFrench) {
    // key -> the texts of the three languages, from every sheet.
    std::map<std::string, std::vector<std::string>> sheets;
    for (const auto& entry : fs::directory_iterator(Resources / "Localization")) {
        const auto doc = Aeon::ParseCsv(ReadText(entry.path()));
        ASSERT_TRUE(doc.errors.empty()) << entry.path();
        ASSERT_FALSE(doc.records.empty());
        ASSERT_EQ(doc.records[0].fields, (std::vector<std::string>{"key", "English", "Russian", "French"}));
        // Row 0 is the header checked above. The key column is cut off, leaving the three texts in
        // header order, and a key that occurs again keeps the row read last.
        for (size_t i = 1; i < doc.records.size(); ++i) {
            const auto& f = doc.records[i].fields;
            sheets[f[0]] = std::vector<std::string>(f.begin() + 1, f.end());
        }
    }

    std::set<std::string> keys;
    for (const char* file : {"Windows/UIPrivacyNotice.json", "Windows/UISettings.json", "Windows/UIExitFromGame.json",
                             "Windows/UIDev.json"})
        CollectKeys(nlohmann::json::parse(ReadText(Resources / file)), keys);
    // Without this floor, a walk that found no labels would leave the templates unchecked and the
    // test would still pass.
    EXPECT_GE(keys.size(), 15u) << "the templates' captions were found";
    // The texts the windows and the helper write themselves.
    for (const char* key : {"KEY_GDPR_TEXT", "KEY_SETTINGS_SOUNDS", "KEY_SETTINGS_MUSIC", "KEY_SETTINGS_VIBRATION",
                            "KEY_ON", "KEY_OFF", "KEY_OK", "KEY_THANKS", "KEY_LEVEL"})
        keys.insert(key);
    const nlohmann::json tutorial = nlohmann::json::parse(ReadText(Resources / "Config/Tutorial.json"));
    for (const auto& stage : tutorial["stages"])
        keys.insert(stage["helperMessageKey"].get<std::string>());

    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        auto it = sheets.find(key);
        ASSERT_NE(it, sheets.end()) << "no sheet has the key";
        // Catches a row with too few or too many columns, which the check for empty texts would
        // miss.
        ASSERT_EQ(it->second.size(), 3u);
        for (const std::string& text : it->second)
            EXPECT_FALSE(text.empty());
    }
}

} // namespace
