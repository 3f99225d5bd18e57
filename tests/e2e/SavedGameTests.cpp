/*
 * Runs the built game headless for five seconds on a scratch data folder and checks what it leaves
 * in the store. The tests differ in what the game finds at its start: no record, a valid record
 * edited between two runs, or a broken one. Records are planted with PutStoreKey while no game is
 * running, and read back with StoreContents after the game has exited. The log in the same folder
 * shows which way the load went.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/ProgramRun.h"

using namespace Aeon::Testing;

namespace {

// The caller owns the folder, so two calls with the same one act as a first and a second start on
// one save.
ProgramResult RunFiveSeconds(const ScratchFolder& data) {
    return RunProgram({"--headless", "--seconds", "5", "--data-dir", data.Path().string()});
}

TEST(SavedGame, AFirstRunLeavesTheFirstRunRecordAndAllTrueSettings) {
    ScratchFolder data;
    ASSERT_EQ(RunFiveSeconds(data).exitCode, 0);
    auto store = StoreContents(data.Path());
    // Stops here on a missing key, because operator[] below would insert an empty entry and the
    // parse would throw.
    ASSERT_TRUE(store.count("GameData"));
    auto g = nlohmann::json::parse(store["GameData"]);
    // Member order is part of the format.
    std::vector<std::string> members;
    // Plain nlohmann::json sorts members by name, so only ordered_json can show the order in the
    // stored text.
    const auto ordered = nlohmann::ordered_json::parse(store["GameData"]);
    for (auto& [k, _] : ordered.items())
        members.push_back(k);
    EXPECT_EQ(members, (std::vector<std::string>{"PlayerNameRx", "ExperienceRx", "LevelRx", "LastOpenedCivRx",
                                                 "AllResourcesAmountRx", "ViewedPrivacyNoticeRx", "LastPlayTimeRx",
                                                 "CivilizationsRx", "BuildingsRx", "HousesRx", "HumansRx", "AppVersion",
                                                 "UnfocusedBonusTimeRx", "BonusTimerLeftRx", "TutorialDataRx",
                                                 "LastPlayWallTimeRx", "LastPlayBootIdRx", "UnclaimedOfflineBonusRx",
                                                 "UnclaimedStormRewardRx"}));
    EXPECT_EQ(g["PlayerNameRx"]["Value"], "Player");
    EXPECT_EQ(g["LevelRx"]["Value"], 1);
    EXPECT_EQ(g["AllResourcesAmountRx"]["Value"], 1);
    EXPECT_EQ(g["LastOpenedCivRx"]["Value"], 1);
    EXPECT_EQ(g["CivilizationsRx"].size(), 1u);
    EXPECT_EQ(g["HousesRx"].size(), 1u);
    EXPECT_EQ(g["HumansRx"].size(), 1u);
    EXPECT_TRUE(g["BuildingsRx"].empty());
    // Once the world is bound the tutorial starts its first run afresh: an empty list of completed stages.
    EXPECT_EQ(g["TutorialDataRx"]["Value"],
              nlohmann::json::parse(R"({"tutorialStage":1,"tutorialIsCompleted":false,"completedStages":[]})"));
    // Compared as raw text, so spacing and member order count here too.
    EXPECT_EQ(store["SettingsData"],
              R"({"MusicRx":{"Value":true},"SoundRx":{"Value":true},"VibrationRx":{"Value":true}})");
}

TEST(SavedGame, ASecondRunKeepsTheProgressWrittenIntoTheRecord) {
    ScratchFolder data;
    ASSERT_EQ(RunFiveSeconds(data).exitCode, 0);
    // Parsed as ordered_json so that dump() writes the members back in the order the game stored
    // them.
    auto g = nlohmann::ordered_json::parse(StoreContents(data.Path())["GameData"]);
    g["AllResourcesAmountRx"]["Value"] = 98765.5;
    g["LevelRx"]["Value"] = 7;
    g["ExperienceRx"]["Value"] = 4321;
    g["CivilizationsRx"].push_back(nlohmann::ordered_json::parse(
        R"({"CivilizationTypeRx":{"Value":1},"LevelRx":{"Value":1},"PrestigeRx":{"Value":0}})"));
    PutStoreKey(data.Path(), "GameData", g.dump());

    auto second = RunFiveSeconds(data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string log = ReadFile(data.Path() / "aeonfold.log");
    // The first run created the record; the second one must not have.
    const auto firstNotFound = log.find("Not found Tessel.Aeonfold.Data.GameData");
    // The search resumes one character past the first hit, so a second occurrence is what fails
    // it.
    EXPECT_EQ(log.find("Not found Tessel.Aeonfold.Data.GameData", firstNotFound + 1), std::string::npos) << log;
    auto after = nlohmann::json::parse(StoreContents(data.Path())["GameData"]);
    // Exact equality works because 98765.5 has an exact binary form; it also requires that the
    // second run neither earns nor spends.
    EXPECT_EQ(after["AllResourcesAmountRx"]["Value"], 98765.5);
    EXPECT_EQ(after["LevelRx"]["Value"], 7);
    EXPECT_EQ(after["ExperienceRx"]["Value"], 4321);
    ASSERT_EQ(after["CivilizationsRx"].size(), 2u);
    EXPECT_EQ(after["CivilizationsRx"][1]["CivilizationTypeRx"]["Value"], 1);
}

TEST(SavedGame, ADamagedRecordIsKeptAsideAndTheGamePlaysOnAFreshOne) {
    ScratchFolder data;
    // The text breaks off inside a member name, so no parser can accept it.
    const std::string damaged = R"({"PlayerNameRx":{"Value":"Player"},"LevelRx":{"Val)";
    PutStoreKey(data.Path(), "GameData", damaged);
    auto r = RunFiveSeconds(data);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(data.Path() / "aeonfold.log");
    EXPECT_NE(log.find(" ERROR Stored GameData is damaged"), std::string::npos) << log;
    auto store = StoreContents(data.Path());
    std::string keptKey;
    // The key's ending is not known here, so it is found by prefix; rfind with position 0 matches
    // only at the start of the key.
    for (auto& [k, v] : store) {
        if (k.rfind("GameData.damaged.", 0) == 0) keptKey = k;
    }
    ASSERT_FALSE(keptKey.empty());
    EXPECT_EQ(store[keptKey], damaged) << "the damaged text is kept byte for byte";
    // The damaged text names the same player, so it is the successful parse that shows a fresh
    // record took its place.
    EXPECT_EQ(nlohmann::json::parse(store["GameData"])["PlayerNameRx"]["Value"], "Player");
}

} // namespace
