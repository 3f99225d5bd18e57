// The offline earnings and vibration modules keep their settings in the configuration files: the scene names the
// file, the configuration loader reads it with its checks, and a file it refuses stops the scene with its line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "framework/modules/offlinebonus/OfflineBonusX.h"
#include "framework/modules/vibrations/VibrationsManager.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using Orvane::Common::Modules::OfflineBonus::OfflineBonusX;
using Orvane::Common::Modules::Vibrations::VibrationsManager;

// The two modules as the game scene places them, naming their files.
const char* const ModulesNode = R"({ "name": "Modules", "children": [
    { "name": "OfflineBonusX", "components": [ { "type": "OfflineBonusX",
        "fields": { "_config": { "asset": "Config/OfflineBonus.json" } } } ] },
    { "name": "VibrationsManager", "components": [ { "type": "VibrationsManager",
        "fields": { "_config": { "asset": "Config/Vibrations.json" } } } ] } ] })";

// The 60 seconds differ from the 300 of the shipped file, so a module that read the shipped
// settings instead of the scratch folder would fail the test.
const char* const TunedOfflineBonus =
    R"({ "maxWaitDays": 1, "limitMaxBonusAmount": true, "maxBonusAmount": 1000, "secondsForGenerateBonus": 60 })";
// The ids jump from 4 to 7, so that finding id 7 at the fifth place shows a search by id and not
// by position. Ids 1 to 4 are all present; a list that stops at id 1 is refused in the cases
// further down.
const char* const FiveVibrations = R"({ "Vibrations": [
    { "description": "a", "id": 1, "type": "Success" }, { "description": "b", "id": 2, "type": "LightImpact" },
    { "description": "c", "id": 3, "type": "MediumImpact" }, { "description": "d", "id": 4, "type": "Selection" },
    { "description": "e", "id": 7, "type": "Selection" } ] })";

// A resource folder of its own holding the two settings files, and a frame loop over it: the loader reads from the
// running game's resource folder.
class ModuleSettingsTest : public ::testing::Test {
protected:
    // Both files start out valid, so a test that wants a refusal has to spoil just one of them
    // before it calls Build. The folder name joins the process id, which keeps test programs
    // running side by side apart, and a counter, which keeps the tests within one process apart.
    ModuleSettingsTest() {
        static std::atomic<int> counter{0};
        _root = fs::temp_directory_path() /
                ("aeon_module_settings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(_root / "Config");
        Write("Config/OfflineBonus.json", TunedOfflineBonus);
        Write("Config/Vibrations.json", FiveVibrations);
    }
    // The overload that takes an error code reports a failed removal there instead of throwing,
    // which must not happen in a destructor.
    ~ModuleSettingsTest() override {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    // Replaces the whole content of the file. The stream is a temporary, so the text is flushed
    // and the file closed by the end of the statement, before Build reads it.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(_root / file, std::ios::trunc) << text;
    }

    // The modules built over the scratch folder, or null with the loader's lines in `error`.
    std::unique_ptr<Aeon::SceneObject> Build(std::string& error) {
        // A second runtime, rooted in the scratch folder and alive only for the length of the
        // build. The fixture's own runtime stays beside it.
        Aeon::Runtime scratch(_root);
        return Aeon::PrefabLoader::BuildFromJson(scratch, nlohmann::json::parse(ModulesNode), "Scenes/Test.json",
                                                 error);
    }

    Aeon::Testing::TestRuntime rt; // the component types and readers of every layer
    fs::path _root;
};

TEST_F(ModuleSettingsTest, TheModulesTakeTheirSettingsFromTheFilesTheSceneNames) {
    std::string error;
    auto modules = Build(error);
    // Stops here on a failed build, since everything below goes through this pointer; the loader's
    // own line is printed as the reason.
    ASSERT_NE(modules, nullptr) << error;

    const auto& offline = modules->Find("OfflineBonusX")->GetComponent<OfflineBonusX>()->Config();
    EXPECT_FLOAT_EQ(offline.maxWaitDays, 1.0f);
    EXPECT_TRUE(offline.limitMaxBonusAmount);
    EXPECT_FLOAT_EQ(offline.maxBonusAmount, 1000.0f);
    EXPECT_FLOAT_EQ(offline.secondsForGenerateBonus, 60.0f);

    const auto& vibrations = modules->Find("VibrationsManager")->GetComponent<VibrationsManager>()->Config();
    ASSERT_EQ(vibrations.Vibrations.size(), 5u);
    // Asserted before the next line reads through the same result, because Find gives null for an
    // id it does not have.
    ASSERT_NE(vibrations.Find(7), nullptr);
    EXPECT_EQ(vibrations.Find(7)->description, "e");
}

// One way to spoil a settings file and the piece of the loader's message it must lead to. The
// expected text is searched for inside the message, so it may be just the beginning of a line.
struct RefusedFile {
    const char* name;
    const char* file;
    const char* text; // null: the file is missing
    const char* expected;
};

// GoogleTest finds this overload through the parameter's type and prints the short name with a
// failure. Without it, the struct would be shown as raw bytes.
void PrintTo(const RefusedFile& c, std::ostream* out) {
    *out << c.name;
}

// The fixture's constructor runs anew for each case, so a case starts from two good files and no
// spoilt one carries over to the next.
class RefusedModuleSettings : public ModuleSettingsTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedModuleSettings, StopTheSceneWithTheLoadersLine) {
    const RefusedFile& c = GetParam();
    // The constructor has already written a good file under this name, so a missing file has to be
    // made by removing it.
    if (c.text)
        Write(c.file, c.text);
    else
        fs::remove(_root / c.file);
    std::string error;
    EXPECT_EQ(Build(error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find("field \"_config\""), std::string::npos) << "names the field that named the file: " << error;
}

// The cases cover a wrong type, an unknown key, a list lacking a needed id and a missing file. In
// the third the list holds only id 1, so the message names id 2. The expected texts for the
// misspelt key and the missing file end early, which leaves the rest of those messages free to
// change. The lambda turns each name into part of the test's name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedModuleSettings,
    ::testing::Values(RefusedFile{"SwitchIsNotABool", "Config/OfflineBonus.json",
                                  R"({ "maxWaitDays": 3, "limitMaxBonusAmount": "no", "maxBonusAmount": 0,
                         "secondsForGenerateBonus": 300 })",
                                  "Config/OfflineBonus.json: limitMaxBonusAmount: expected true or false"},
                      RefusedFile{"MisspeltSetting", "Config/OfflineBonus.json",
                                  R"({ "maxWaitDay": 3, "limitMaxBonusAmount": false, "maxBonusAmount": 0,
                         "secondsForGenerateBonus": 300 })",
                                  "Config/OfflineBonus.json: maxWaitDay"},
                      RefusedFile{"RequestedIdMissing", "Config/Vibrations.json",
                                  R"({ "Vibrations": [ { "description": "a", "id": 1, "type": "Success" } ] })",
                                  "Config/Vibrations.json: Vibrations: id 2 is missing"},
                      RefusedFile{"NoFile", "Config/Vibrations.json", nullptr, "Config/Vibrations.json: "}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return info.param.name; });

// The shipped scene holds no settings of its own for the modules: they are the files', read through the loader.
TEST(ShippedModuleSettingsTest, TheGameScenesModulesHoldTheShippedFilesValues) {
    Aeon::Testing::TestRuntime rt;
    rt.LoadScene("GameProd");
    Aeon::Scene* scene = rt.Engine().ActiveScene();
    ASSERT_NE(scene, nullptr);
    auto* offline = scene->Find("App/Modules/OfflineBonusX")->GetComponent<OfflineBonusX>();
    auto* vibrations = scene->Find("App/Modules/VibrationsManager")->GetComponent<VibrationsManager>();
    ASSERT_NE(offline, nullptr);
    ASSERT_NE(vibrations, nullptr);

    // The file is parsed here directly, without the configuration loader, and serves as the
    // measure. Entries can be added or reworded in it without touching this test.
    std::ifstream in(std::filesystem::path(AEON_RESOURCES_DIR) / "Config" / "Vibrations.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    // The sizes must agree before the loop, which uses one index for both lists. It also means
    // that the module has to keep the file's order.
    ASSERT_EQ(vibrations->Config().Vibrations.size(), file["Vibrations"].size());
    for (std::size_t i = 0; i < file["Vibrations"].size(); ++i) {
        EXPECT_EQ(vibrations->Config().Vibrations[i].id, file["Vibrations"][i]["id"].get<int>());
        EXPECT_EQ(vibrations->Config().Vibrations[i].description,
                  file["Vibrations"][i]["description"].get<std::string>());
    }
    // Unlike the vibrations, this value is fixed in the test, so a change to it in the shipped
    // file has to be made here too.
    EXPECT_EQ(offline->Config().secondsForGenerateBonus, 300.0f);
}

} // namespace
