// Malformed assets are rejected with a line that names the file and the row. Each case copies the shipped Config/
// folder into a temporary resource folder, breaks one thing and loads the whole configuration.

#include "game/configs/ConfigLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Tessel::Aeonfold;
using namespace Tessel::Aeonfold::Configs;
using nlohmann::json;
namespace fs = std::filesystem;

// Joins the loader's problem lines for a failure message, one to a row and indented by two spaces.
// An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& line : errors) {
        text += "  " + line + "\n";
    }
    return text;
}

// A resource folder holding a copy of the shipped Config/, removed again at the end of the test.
class ScratchResources {
public:
    // Builds the folder in steps that can throw, so a failed copy ends the test before anything is
    // loaded from a half-filled folder. The name joins the process id and a running number, which
    // keeps test processes running side by side, and several instances in one process, out of each
    // other's files.
    ScratchResources() {
        // One counter serves all instances in the process. Being atomic, it hands out a different
        // number even if two threads construct at once.
        static std::atomic<int> counter{0};
        _root = fs::temp_directory_path() /
                ("aeon_configs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a folder left behind by a run that ended before its
        // destructor may still be here. Removing a path that does not exist is not an error.
        fs::remove_all(_root);
        fs::create_directories(_root);
        // Keeps the Config folder level, so the same relative path, such as Config/Core.json,
        // works for the loader and for the edits below. The shipped originals are just read.
        fs::copy(DefaultResourcesRoot() / "Config", _root / "Config", fs::copy_options::recursive);
    }
    // Uses the overload that reports through an error code: an exception leaving a destructor
    // would end the whole test program.
    ~ScratchResources() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    ScratchResources(const ScratchResources&) = delete;
    ScratchResources& operator=(const ScratchResources&) = delete;

    const fs::path& Root() const { return _root; }

    // Returns the whole asset as text. A file that cannot be opened gives an empty string, which
    // EditJson then fails to parse with an exception.
    std::string Text(const std::string& asset) const {
        std::ifstream in(_root / asset);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end
    // of the statement, before a caller can load the asset.
    void Write(const std::string& asset, const std::string& text) const { std::ofstream(_root / asset) << text; }
    // Parses the asset, lets the caller change the document and writes it back. The result is
    // still well-formed JSON, so faults in the syntax itself have to go through Text and Write.
    // Each call starts from the file on disk, so edits to the same asset add up.
    void EditJson(const std::string& asset, const std::function<void(json&)>& edit) const {
        json document = json::parse(Text(asset));
        edit(document);
        Write(asset, document.dump(2));
    }

private:
    fs::path _root;
};

// An asset path, not the enumerator Civilizations::Vikings used in the last test. It serves both
// as the file to break and as the start of the expected problem line.
const std::string Vikings = "Config/Civilizations/Vikings.json";

// One way to break one asset, and the line the loader must answer with. At most one of the two
// edits is set; if both were, the test would apply editJson and ignore editText.
struct MalformedCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    std::string asset;
    std::function<void(json&)> editJson;        // or
    std::function<void(std::string&)> editText; // or neither: the file is removed
    std::string expectedStart;                  // the problem line begins with the file and the place
    std::string expectedText;                   // and says what is wrong
};

// Row numbers count from 0 both in the edits and in the expected lines: breaking rows[3] is
// reported as HUMANS[3]. The file to break and the file named in the answer can differ: removing
// Config/Sound.json is reported against Config/Core.json, which refers to it. A lost closing brace
// and 1e400 are made by text edits, because a parsed document could not be written back with
// either fault.
std::vector<MalformedCase> Cases() {
    return {
        {"BadJson", "Config/Core.json", nullptr, [](std::string& text) { text.erase(text.rfind('}')); },
         "Config/Core.json: ", "not valid JSON"},
        {"NumberBeyondADouble", "Config/Core.json", nullptr,
         [](std::string& text) { text.insert(text.find('{') + 1, "\"Huge\": 1e400, "); },
         "Config/Core.json: ", "not valid JSON"},
        {"MissingReferencedFile", "Config/Sound.json", nullptr, nullptr,
         "Config/Core.json: SoundConfig: ", "refers to \"Config/Sound.json\", which is not there"},
        {"MissingFile", "Config/Vibrations.json", nullptr, nullptr, "Config/Vibrations.json: ", "cannot be opened"},
        {"MissingField", "Config/Core.json", [](json& j) { j.erase("BaseMoveSpeed"); }, nullptr,
         "Config/Core.json: BaseMoveSpeed: ", "missing"},
        {"MisspeltField", "Config/Core.json", [](json& j) { j["BaseMoveSped"] = 0.5; }, nullptr,
         "Config/Core.json: BaseMoveSped: ", "unknown field"},
        {"WholeNumberExpected", "Config/Core.json", [](json& j) { j["StormClicksToDestroy"] = 6.5; }, nullptr,
         "Config/Core.json: StormClicksToDestroy: ", "expected a whole number, found 6.5"},
        {"NumberExpected", "Config/Core.json", [](json& j) { j["RulerDuration"] = "30"; }, nullptr,
         "Config/Core.json: RulerDuration: ", "expected a number, found \"30\""},
        {"ZeroReleasePeriod", "Config/Core.json", [](json& j) { j["CooldownForDequeue"] = 0; }, nullptr,
         "Config/Core.json: CooldownForDequeue: ", "must be above 0"},
        {"ReferenceIsNotAnAsset", "Config/Core.json", [](json& j) { j["LevelsData"] = "Config/PlayerLevels.json"; },
         nullptr, "Config/Core.json: LevelsData: ", "expected an object"},
        {"ShortRow", Vikings, [](json& j) { j["HUMANS"]["rows"][3].erase(17); }, nullptr,
         Vikings + ": HUMANS[3]: ", "has 17 values, expected 18"},
        {"TextInANumberCell", Vikings, [](json& j) { j["HUMANS"]["rows"][3][2] = "ten"; }, nullptr,
         Vikings + ": HUMANS[3]: house1man2cost: ", "expected a number, found \"ten\""},
        {"MissingColumn", Vikings,
         [](json& j) {
             // Drops the last of the 18 columns from the header and from every row. Cutting the
             // header alone would leave rows longer than the header, a different fault from the
             // missing column meant here.
             j["HUMANS"]["columns"].erase(17);
             for (json& row : j["HUMANS"]["rows"]) {
                 row.erase(17);
             }
         },
         nullptr, Vikings + ": HUMANS: columns: ", "missing \"house3man3income\""},
        {"UnknownColumn", Vikings, [](json& j) { j["BUILDINGS"]["columns"][9] = "roofCost"; }, nullptr,
         Vikings + ": BUILDINGS: columns: ", "unknown column \"roofCost\""},
        {"HumanLevelsDoNotMatchHouseLevels", "Config/Civilizations/Aztecs.json",
         [](json& j) { j["HUMANS"]["rows"].erase(14); }, nullptr,
         "Config/Civilizations/Aztecs.json: HUMANS: ", "has 14 rows, expected 15"},
        {"TooFewBuildingLevels", "Config/Civilizations/Chinese.json",
         [](json& j) {
             // Keeps rows 0 to 14, which is 15 rows, one short of the required 16.
             json& rows = j["BUILDINGS"]["rows"];
             rows.erase(rows.begin() + 15, rows.end());
         },
         nullptr, "Config/Civilizations/Chinese.json: BUILDINGS: ", "has 15 rows, expected at least 16"},
        {"NegativePrice", "Config/Civilizations/Romans.json", [](json& j) { j["BUILDINGS"]["rows"][7][2] = -5; },
         nullptr, "Config/Civilizations/Romans.json: BUILDINGS[7]: bottomBuildingCost: ", "must not be negative"},
        {"ZeroIncomeFactor", "Config/Civilizations/Romans.json", [](json& j) { j["HUMANS"]["rows"][0][1] = 0; },
         nullptr, "Config/Civilizations/Romans.json: HUMANS[0]: house1man1income: ", "must be above 0"},
        {"HouseBeforeItsCivilization", "Config/Civilizations/Indians.json",
         [](json& j) { j["LEVEL_REQUIREMENTS_AND_INCOME"]["rows"][0][4] = 1; }, nullptr,
         "Config/Civilizations/Indians.json: LEVEL_REQUIREMENTS_AND_INCOME[0]: ",
         "house2UnlockLevel is 1, below the civilization's own unlock level 21"},
        {"WrongOrderNumber", "Config/Civilizations/Egyptians.json",
         [](json& j) { j["LEVEL_REQUIREMENTS_AND_INCOME"]["rows"][0][11] = 3; }, nullptr,
         "Config/Civilizations/Egyptians.json: LEVEL_REQUIREMENTS_AND_INCOME[0]: ",
         "civilizationLocalizationID is 3, expected 4"},
        {"UnlocksBeforeTheCivilizationBelow", "Config/Civilizations/Arabs.json",
         [](json& j) {
             // Column 0 is the civilization's own unlock level and column 4 that of its second
             // house. All the listed cells get the same 30, so none falls below the civilization's
             // own level, which is the fault of HouseBeforeItsCivilization. What remains wrong is
             // that 30 is not above the 31 of Chinese.
             json& row = j["LEVEL_REQUIREMENTS_AND_INCOME"]["rows"][0];
             for (std::size_t column : {0, 4, 6, 8, 9, 10}) {
                 row[column] = 30;
             }
         },
         nullptr, "Config/Civilizations/Arabs.json: LEVEL_REQUIREMENTS_AND_INCOME[0]: ",
         "civilizationUnlockLevel is 30, expected above the 31 of Chinese"},
        {"UnlockAboveTheTopLevel", "Config/PlayerLevels.json",
         [](json& j) {
             // Row i holds level i + 1, so keeping 30 rows makes 30 the top level, one below the
             // 31 at which Chinese unlocks. The cut is in the level table, but the problem is
             // reported against the civilization's file.
             json& rows = j["Levels"]["rows"];
             rows.erase(rows.begin() + 30, rows.end());
         },
         nullptr, "Config/Civilizations/Chinese.json: LEVEL_REQUIREMENTS_AND_INCOME[0]: ",
         "civilizationUnlockLevel is 31, above the highest player level 30"},
        {"LevelRowsOutOfOrder", "Config/PlayerLevels.json", [](json& j) { j["Levels"]["rows"][4][0] = 6; }, nullptr,
         "Config/PlayerLevels.json: Levels[4]: ", "level is 6, expected 5"},
        {"MisspeltTutorialEvent", "Config/Tutorial.json",
         [](json& j) { j["stages"][3]["eventNameForComplete"] = "TutorialStage4Complete"; }, nullptr,
         "Config/Tutorial.json: stages[3]: eventNameForComplete: ",
         "stage 4 completes by the event \"TutorialStage4Completed\""},
        {"MissingTutorialStage", "Config/Tutorial.json", [](json& j) { j["stages"].erase(6); }, nullptr,
         "Config/Tutorial.json: stages: ", "stage 7 is missing"},
        {"UnknownHelperType", "Config/Tutorial.json", [](json& j) { j["stages"][0]["helperType"] = "WithButtonYes"; },
         nullptr, "Config/Tutorial.json: stages[0]: helperType: ", "expected one of"},
        {"MissingVibration", "Config/Vibrations.json", [](json& j) { j["Vibrations"].erase(2); }, nullptr,
         "Config/Vibrations.json: Vibrations: ", "id 3 is missing"},
        {"LoudSound", "Config/Sound.json", [](json& j) { j["BirdQuack"]["Volume"] = 1.5; }, nullptr,
         "Config/Sound.json: BirdQuack: Volume: ", "must be between 0 and 1"},
        {"UnknownBuildingInAPreview", "Config/View.json",
         [](json& j) {
             // Replaces the whole array, so the bad entry has index 0 whatever previews the
             // shipped file lists.
             j["BuildingPreviews"] = json::array({{{"Template", "Windows/Previews/X.json"},
                                                   {"CivilizationType", "Vikings"},
                                                   {"BuildingType", "Roof"}}});
         },
         nullptr, "Config/View.json: BuildingPreviews[0]: BuildingType: ", "expected one of Bottom, Center, Upper"},
        {"SwitchIsNotABool", "Config/OfflineBonus.json", [](json& j) { j["limitMaxBonusAmount"] = "no"; }, nullptr,
         "Config/OfflineBonus.json: limitMaxBonusAmount: ", "expected true or false"},
    };
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MalformedCase& broken, std::ostream* out) {
    *out << broken.name;
}

// Holds no state: each case makes its own ScratchResources in the test body, so one case's damage
// cannot reach another.
class MalformedAsset : public ::testing::TestWithParam<MalformedCase> {};

// Breaks the copy in the way the case asks, loads everything and looks for one fitting problem
// line. Further lines are tolerated, since one fault may upset more than one check.
TEST_P(MalformedAsset, IsRejectedWithTheFileAndTheRow) {
    const MalformedCase& broken = GetParam();
    ScratchResources resources;
    // An empty std::function tests as false, so the case picks its branch by which edit it sets.
    // With both left as nullptr, the asset is deleted.
    if (broken.editJson) {
        resources.EditJson(broken.asset, broken.editJson);
    } else if (broken.editText) {
        std::string text = resources.Text(broken.asset);
        broken.editText(text);
        resources.Write(broken.asset, text);
    } else {
        fs::remove(resources.Root() / broken.asset);
    }

    // Loads the whole configuration rather than the broken asset alone, because some cases show up
    // only when files are compared with each other.
    const LoadResult<GameConfig> loaded = LoadGameConfig(resources.Root());

    EXPECT_FALSE(loaded.Ok());
    bool found = false;
    for (const std::string& line : loaded.Errors) {
        // A backward search limited to position 0 can match nowhere but at the start, so this is a
        // prefix test. Both parts must be in the same line; a right place in one line and a right
        // reason in another do not count.
        found =
            found || (line.rfind(broken.expectedStart, 0) == 0 && line.find(broken.expectedText) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected a line starting with \"" << broken.expectedStart << "\" and saying \""
                       << broken.expectedText << "\", got:\n"
                       << Lines(loaded.Errors);
}

// Uses the case name as the suffix, so a case is listed as
// Configs/MalformedAsset.IsRejectedWithTheFileAndTheRow/BadJson and can be run alone by a filter.
INSTANTIATE_TEST_SUITE_P(Configs, MalformedAsset, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// The first half is the baseline for the cases above: the copy loads before an edit, so a
// rejection comes from the edit and not from the copying.
TEST(AssetLoading, TheUntouchedCopyLoadsAndEveryProblemOfAPassIsReported) {
    ScratchResources resources;
    ASSERT_TRUE(LoadGameConfig(resources.Root()).Ok()) << Lines(LoadGameConfig(resources.Root()).Errors);

    // Three separate faults in two files: a missing field, text in a number cell and a negative
    // number. The second Vikings edit reads the file the first one wrote, so both faults are there
    // at the load.
    resources.EditJson("Config/Core.json", [](json& j) { j.erase("FadeDuration"); });
    resources.EditJson(Vikings, [](json& j) { j["HUMANS"]["rows"][2][0] = "x"; });
    resources.EditJson(Vikings, [](json& j) { j["HUMANS"]["rows"][9][5] = -1; });
    const LoadResult<GameConfig> loaded = LoadGameConfig(resources.Root());
    EXPECT_FALSE(loaded.Ok());
    // The count is exact on purpose. A loader that stopped at its first problem would give fewer
    // than 3 lines, and one that repeated a fault in later checks would give more.
    EXPECT_EQ(loaded.Errors.size(), 3u) << Lines(loaded.Errors);
}

// The counterpart of the malformed cases: unusual but valid input that a stricter loader might
// refuse.
TEST(AssetLoading, AcceptsReorderedColumnsDecimalWholeNumbersUnauthoredSoundsAndAHelperWithoutButton) {
    ScratchResources resources;
    // Must be read before the edits below, as it is the reference the reordered table is compared
    // with.
    const LoadResult<CivilizationData> original = LoadCivilizationData(resources.Root(), Vikings);
    ASSERT_TRUE(original.Ok()) << Lines(original.Errors);

    resources.EditJson(Vikings, [](json& j) {
        // Swap the first two columns of HUMANS in the header and in every row.
        json& table = j["HUMANS"];
        // Header and cells move together, so each value stays under its own column name. A loader
        // that went by position would exchange cost and income.
        std::swap(table["columns"][0], table["columns"][1]);
        for (json& row : table["rows"]) {
            std::swap(row[0], row[1]);
        }
        // Is written to the file as 6.0, a decimal number with no fraction. It must load as the
        // whole number 6, while the 6.5 of WholeNumberExpected is refused.
        j["LEVEL_REQUIREMENTS_AND_INCOME"]["rows"][0][0] = 6.0;
    });
    resources.EditJson("Config/Sound.json", [](json& j) { j["StormOnTap"] = nullptr; });
    resources.EditJson("Config/Tutorial.json", [](json& j) { j["stages"][0]["helperType"] = "None"; });

    const LoadResult<GameConfig> loaded = LoadGameConfig(resources.Root());
    // Has to be an assertion that stops the test, because the value is dereferenced from the next
    // line on.
    ASSERT_TRUE(loaded.Ok()) << Lines(loaded.Errors);
    const CivilizationData& vikings = loaded.Value->CivilizationTable(Civilizations::Vikings);
    for (std::size_t k = 0; k < original.Value->HUMANS.size(); ++k) {
        EXPECT_FLOAT_EQ(vikings.HUMANS[k].house1man1cost, original.Value->HUMANS[k].house1man1cost);
        EXPECT_FLOAT_EQ(vikings.HUMANS[k].house1man1income, original.Value->HUMANS[k].house1man1income);
    }
    EXPECT_EQ(vikings.CivilizationRow().civilizationUnlockLevel, 6);
    // The null written above must arrive as an empty optional, while a sound that was not touched
    // keeps its value.
    EXPECT_FALSE(loaded.Value->Core.SoundConfig.StormOnTap.has_value());
    EXPECT_TRUE(loaded.Value->Core.SoundConfig.StormOnDeath.has_value());
    // Stage numbers count from 1, so number 1 is the stages[0] edited above.
    EXPECT_EQ(loaded.Value->Tutorial.GetStageDataByNumber(1)->helperType, HelperTypeEnum::None);
}

} // namespace
