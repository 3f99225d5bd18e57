/*
 * Checks which event names and parameters the two analytics helpers send, each to its own fake
 * sink in the runtime. Two tables pair a call with its expected report, and a shared loop clears
 * the sink, makes the call and compares the single event found. The remaining tests cover the
 * mapping from enum values to ids, one player action reported to both services, the console switch
 * of each helper, and a platform with no sink.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "tests/support/TestRuntime.h"

namespace {

using Aeon::LogLevel;
using Aeon::Services::AnalyticsEvent;
using Aeon::Services::AnalyticsParameters;
using Aeon::Testing::TestRuntime;
using Tessel::Aeonfold::Buildings;
using Tessel::Aeonfold::Houses;
using Tessel::Aeonfold::Humans;
using Tessel::Aeonfold::Analytics::GamepulseHelper;
using Tessel::Aeonfold::Analytics::StatbeamHelper;
using G = GamepulseHelper::Track;
using S = StatbeamHelper::Track;

// One table row. The call is stored as a function so that the loop can clear the sink just before
// running it, and the label names the row in a failure message, since all rows share the same
// checks.
struct Expected {
    const char* call;
    std::function<void()> track;
    std::string event;
    AnalyticsParameters parameters;
};

// Ids are widened to int64_t, the integer type in which the expected parameters are written
// throughout these tables.
AnalyticsParameters Civ(int civ, int build) {
    return {{"civ_id", int64_t{civ}}, {"build_id", int64_t{build}}};
}
AnalyticsParameters CivLevel(int civ, int build, int level) {
    return {{"civ_id", int64_t{civ}}, {"build_id", int64_t{build}}, {"level", int64_t{level}}};
}
// Here the human id is text made of a house number and a human number, such as 1_2, and not an
// integer like the other ids.
AnalyticsParameters Human(int civ, const char* human) {
    return {{"civ_id", int64_t{civ}}, {"human_id", human}};
}
AnalyticsParameters Id(int id) {
    return {{"id", int64_t{id}}};
}

void ExpectEachSendsOneReport(TestRuntime& rt, Aeon::Services::RecordingAnalyticsSink& sink,
                              const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        SCOPED_TRACE(e.call);
        // Cleared for each row, so the count below belongs to this call alone.
        sink.Clear();
        e.track();
        // Stops the helper before Events()[0] is read from an empty list. The rows after a failed
        // one are then not run.
        ASSERT_EQ(sink.Events().size(), 1u);
        EXPECT_EQ(sink.Events()[0].name, e.event);
        EXPECT_EQ(sink.Events()[0].parameters, e.parameters);
    }
    // Checked once after the loop, so a line logged by any row makes it fail.
    EXPECT_TRUE(rt.Logs().Lines().empty()) << "nothing is logged while LogToConsole is off";
}

TEST(GamepulseHelperTest, EveryEventWithItsParameters) {
    TestRuntime rt;
    // Houses, buildings and the main building share one range of build ids: houses take 1 to 3,
    // buildings 4 to 6 and the main building 7. So UnlockedNewHouse with Houses::Right sends
    // NEW_BUILDING with build_id 3. Overloads that take a type and those that take an id must send
    // the same event. A paid reset differs from a free one by its event name, not by its
    // parameters.
    const std::vector<Expected> table = {
        {"PlayerLeveledUp", [] { G::PlayerLeveledUp(5); }, GamepulseHelper::LevelUpEvent, {{"level", int64_t{5}}}},
        {"PassedTutorialStep", [] { G::PassedTutorialStep(4); }, "TUTORIAL_STEP", Id(4)},
        {"UnlockedNewCivilization", [] { G::UnlockedNewCivilization(2); }, "NEW_CIVILIZATION", Id(2)},
        {"UnlockedNewBuilding(type)", [] { G::UnlockedNewBuilding(1, Buildings::Center); }, "NEW_BUILDING", Civ(1, 5)},
        {"UnlockedNewBuilding(id)", [] { G::UnlockedNewBuilding(1, 6); }, "NEW_BUILDING", Civ(1, 6)},
        {"UnlockedNewHouse", [] { G::UnlockedNewHouse(0, Houses::Right); }, "NEW_BUILDING", Civ(0, 3)},
        {"UpgradeBuilding(type)", [] { G::UpgradeBuilding(2, Buildings::Upper, 9); }, "BUILDING_UPDATE",
         CivLevel(2, 6, 9)},
        {"UpgradeBuilding(id)", [] { G::UpgradeBuilding(2, 4, 3); }, "BUILDING_UPDATE", CivLevel(2, 4, 3)},
        {"UpgradeMainBuilding", [] { G::UpgradeMainBuilding(5, 6); }, "BUILDING_UPDATE", CivLevel(5, 7, 6)},
        {"UnlockedNewHuman(types)", [] { G::UnlockedNewHuman(3, Houses::Left, Humans::Center); }, "NEW_HUMAN",
         Human(3, "1_2")},
        {"UnlockedNewHuman(id)", [] { G::UnlockedNewHuman(3, "3_3"); }, "NEW_HUMAN", Human(3, "3_3")},
        {"UpgradeHuman(types)",
         [] { G::UpgradeHuman(7, Houses::Center, Humans::Bottom, 12); },
         "HUMAN_UPDATE",
         {{"civ_id", int64_t{7}}, {"human_id", "2_3"}, {"level", int64_t{12}}}},
        {"UpgradeHuman(id)",
         [] { G::UpgradeHuman(7, "1_1", 2); },
         "HUMAN_UPDATE",
         {{"civ_id", int64_t{7}}, {"human_id", "1_1"}, {"level", int64_t{2}}}},
        {"ResetBuilding free", [] { G::ResetBuilding(1, Buildings::Bottom, false); }, "BUILDING_RESET", Civ(1, 4)},
        {"ResetBuilding paid", [] { G::ResetBuilding(1, 5, true); }, "BUILDING_RESET_PEARL", Civ(1, 5)},
        {"ResetHouse free", [] { G::ResetHouse(8, Houses::Center, false); }, "BUILDING_RESET", Civ(8, 2)},
        {"ResetHouse paid", [] { G::ResetHouse(8, 1, true); }, "BUILDING_RESET_PEARL", Civ(8, 1)},
        {"ResetMainBuilding", [] { G::ResetMainBuilding(6, false); }, "BUILDING_RESET", Civ(6, 7)},
        {"ActivatedX2BonusFor5", [] { G::ActivatedX2BonusFor5(); }, "ACTIVATE_BOOSTER_X2_5_MIN", {}},
        {"ActivatedX2BonusFor15", [] { G::ActivatedX2BonusFor15(); }, "ACTIVATE_BOOSTER_X2_15_MIN", {}},
        {"ActivatedRulerBonus", [] { G::ActivatedRulerBonus(); }, "ACTIVATE_BOOSTER_KING", {}},
        {"ActivatedBirdBonus", [] { G::ActivatedBirdBonus(); }, "ACTIVATE_BOOSTER_BIRD", {}},
        {"RemovedStormDebuff", [] { G::RemovedStormDebuff(); }, "REMOVE_STORM_DEBAFF", {}},
        {"PlayerGetStormRewardX2", [] { G::PlayerGetStormRewardX2(); }, "PLAYER_GET_STORM_X2", {}},
        {"ActivateX2Offline", [] { G::ActivateX2Offline(); }, "ACTIVATE_X2_OFFLINE", {}},
        {"ActivateX2LevelUp", [] { G::ActivateX2LevelUp(); }, "ACTIVATE_X2_LVL_UP", {}},
        {"Player1LevelTapRoad", [] { G::Player1LevelTapRoad(); }, "PLAYER_1_LEVEL_TAP_ROAD", {}},
        {"Player1LevelTapAnimal", [] { G::Player1LevelTapAnimal(); }, "PLAYER_1_LEVEL_TAP_ANIMAL", {}},
        {"Player1LevelOpenHut", [] { G::Player1LevelOpenHut(); }, "PLAYER_1_LEVEL_OPEN_HUT", {}},
        {"Player1LevelOpenCave", [] { G::Player1LevelOpenCave(); }, "PLAYER_1_LEVEL_OPEN_CAVE", {}},
    };
    ExpectEachSendsOneReport(rt, rt.Fakes().gamepulse, table);
    // This sink is not cleared between rows, so one stray report from any call in the table would
    // show up here.
    EXPECT_TRUE(rt.Fakes().statbeam.Events().empty()) << "one service per helper";
}

TEST(StatbeamHelperTest, EveryEventWithItsParameters) {
    TestRuntime rt;
    // This service gets less detail. A level-up is sent as a counter increment of 1, so the 9
    // passed in does not appear, and upgrades carry a single id without a level.
    const std::vector<Expected> table = {
        {"PlayerLeveledUp",
         [] { S::PlayerLeveledUp(9); },
         StatbeamHelper::ProfileReportEvent,
         {{"counter", std::string("Level")}, {"increment", int64_t{1}}}},
        {"UnlockedNewCivilization", [] { S::UnlockedNewCivilization(3); }, "Player_unlock_civilization", Id(3)},
        {"UpgradeBuilding", [] { S::UpgradeBuilding(5); }, "Player_upgrade_building", Id(5)},
        {"ResetBuilding", [] { S::ResetBuilding(1); }, "Player_reset_building", Id(1)},
        {"ResetHouse", [] { S::ResetHouse(2); }, "Player_reset_hut", Id(2)},
        {"UpgradeHuman", [] { S::UpgradeHuman(6); }, "Player_upgrade_human", Id(6)},
        {"UnlockHuman", [] { S::UnlockHuman(3); }, "Player_unlock_human", Id(3)},
        {"ActivatedX2BonusFor5", [] { S::ActivatedX2BonusFor5(); }, "Booster_5min_active", {}},
        {"ActivatedX2BonusFor15", [] { S::ActivatedX2BonusFor15(); }, "Booster_15min_active", {}},
        {"ActivatedRulerBonus", [] { S::ActivatedRulerBonus(); }, "Bonus_Alfa_activated", {}},
        {"ActivatedBirdBonus", [] { S::ActivatedBirdBonus(); }, "Bonus_Bird_activated", {}},
        {"GotOfflineBonusX2", [] { S::GotOfflineBonusX2(); }, "Player_get_offline_x2", {}},
        {"GotLevelBonusX2", [] { S::GotLevelBonusX2(); }, "Player_get_level_x2", {}},
        {"PlayerGetStormRewardX2", [] { S::PlayerGetStormRewardX2(); }, "PLAYER_GET_STORM_X2", {}},
    };
    ExpectEachSendsOneReport(rt, rt.Fakes().statbeam, table);
    EXPECT_TRUE(rt.Fakes().gamepulse.Events().empty());
}

TEST(AnalyticsIdsTest, BuildingAndHumanIds) {
    struct HouseCase {
        Houses house;
        int id;
    };
    // Naming the type in the first entry lets the compiler deduce the element type of the list;
    // the bare braces after it rely on that. None and a value outside the enum both give 0, which
    // is not the id of a house.
    for (const HouseCase c : {HouseCase{Houses::Left, 1},
                              {Houses::Center, 2},
                              {Houses::Right, 3},
                              {Houses::None, 0},
                              {static_cast<Houses>(5), 0}})
        EXPECT_EQ(GamepulseHelper::GetBuildingIdFromHouseType(c.house), c.id) << static_cast<int>(c.house);

    struct BuildingCase {
        Buildings building;
        int id;
    };
    // Buildings continue after the houses and count upwards from Bottom at 4 to Upper at 6. The
    // cast makes a value that matches no named building, and it gives 0 as None does.
    for (const BuildingCase c : {BuildingCase{Buildings::Bottom, 4},
                                 {Buildings::Center, 5},
                                 {Buildings::Upper, 6},
                                 {Buildings::None, 0},
                                 {static_cast<Buildings>(3), 0}})
        EXPECT_EQ(GamepulseHelper::GetBuildingIdFromBuildingType(c.building), c.id) << static_cast<int>(c.building);

    struct HumanCase {
        Houses house;
        Humans human;
        const char* id;
    };
    // The id is the house number, an underscore and the human number. Humans count from Upper at 1
    // to Bottom at 3, the reverse of the buildings. An unknown part becomes empty text instead of
    // 0, while the underscore stays: None with Center gives _2.
    for (const HumanCase c : {HumanCase{Houses::Left, Humans::Upper, "1_1"},
                              {Houses::Right, Humans::Bottom, "3_3"},
                              {Houses::Center, Humans::Upper, "2_1"},
                              {Houses::None, Humans::Center, "_2"},
                              {Houses::Left, static_cast<Humans>(3), "1_"},
                              {Houses::None, Humans::None, "_"}})
        EXPECT_EQ(GamepulseHelper::GetHumanIdFromTypes(c.house, c.human), c.id);
}

// What the game sends for one action, to both services in the caller's order.
TEST(AnalyticsHelpersTest, UnlockingAHumanAndUpgradingATownHall) {
    TestRuntime rt;
    // The first service learns the house and the human, 1_2 in civilization 3, while the second
    // gets just the number 3.
    G::UnlockedNewHuman(3, Houses::Left, Humans::Center);
    S::UnlockHuman(3);
    G::UpgradeMainBuilding(3, 6);
    S::UpgradeBuilding(3);

    const auto& gmp = rt.Fakes().gamepulse.Events();
    ASSERT_EQ(gmp.size(), 2u);
    EXPECT_EQ(gmp[0].name, "NEW_HUMAN");
    EXPECT_EQ(gmp[0].parameters, Human(3, "1_2"));
    EXPECT_EQ(gmp[1].name, "BUILDING_UPDATE");
    // The caller passed civilization 3 and level 6; the helper itself adds build id 7 for the main
    // building.
    EXPECT_EQ(gmp[1].parameters, CivLevel(3, 7, 6));
    const auto& sbm = rt.Fakes().statbeam.Events();
    ASSERT_EQ(sbm.size(), 2u);
    EXPECT_EQ(sbm[0].name, "Player_unlock_human");
    EXPECT_EQ(sbm[0].parameters, Id(3));
    EXPECT_EQ(sbm[1].name, "Player_upgrade_building");
}

TEST(AnalyticsHelpersTest, LogToConsoleWritesOneLinePerReportWithTheHelpersPrefix) {
    TestRuntime rt;
    // The switch is a static member with one copy per helper, so turning it on here leaves the
    // other helper silent.
    GamepulseHelper::LogToConsole = true;
    G::UnlockedNewHuman(3, "1_2");
    G::ActivatedBirdBonus();
    S::UnlockHuman(3); // its own switch is still off
    StatbeamHelper::LogToConsole = true;
    S::UnlockHuman(3);

    std::vector<std::string> lines;
    for (const auto& l : rt.Logs().Lines())
        lines.push_back(l.text);
    // A line is the helper's prefix, the event name and then key=value pairs split by spaces. An
    // event without parameters ends right after its name.
    EXPECT_EQ(lines, (std::vector<std::string>{"GMP NEW_HUMAN civ_id=3 human_id=1_2", "GMP ACTIVATE_BOOSTER_BIRD",
                                               "SBM Player_unlock_human id=3"}));
    EXPECT_EQ(rt.Fakes().gamepulse.Events().size(), 2u) << "logging does not replace the report";
    // Two reports but one logged line: the first was sent while this helper's switch was still
    // off.
    EXPECT_EQ(rt.Fakes().statbeam.Events().size(), 2u);
}

TEST(AnalyticsHelpersTest, MissingSinkDropsTheReportQuietly) {
    TestRuntime rt;
    // Empties the platform's own collection of sinks, so the helpers find nowhere to send. A
    // report must then neither throw nor log an error.
    Aeon::Platform::Current().analytics.clear();
    EXPECT_NO_THROW(G::ActivateX2Offline());
    EXPECT_NO_THROW(S::GotOfflineBonusX2());
    EXPECT_EQ(rt.Logs().Count(LogLevel::Error), 0);
}

} // namespace
