/*
 * Loads the real GameProd scene in a TestRuntime whose store, clocks and notifications are fakes,
 * then drives CUserData through its commands and checks the outcome in its reactive values, in the
 * JSON under "GameData" and in the logs. Tests on the fixture begin from an empty store, so they
 * start at level 1 with one resource. Tests of a later start build their own runtime, because the
 * stored record has to be in place before the scene loads. Frames must run between loading and
 * resolving, since the managers register while the scene is running. Saves are set off by pausing,
 * by an explicit command, by elapsed play time or by a change that asks for one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/offlinebonus/COfflineBonusX.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/app/App.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CConfig.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "tests/support/TestRuntime.h"

using namespace Tessel::Aeonfold;
using Aeon::LogLevel;
using Aeon::Testing::TestRuntime;

namespace {

// The game scene with the real managers, the booster contract played by the test where it is needed.
class UserDataTest : public ::testing::Test {
protected:
    // A fatal assertion in Start, reached from SetUp, makes the test framework skip the test body,
    // so the tests use userData and tutorial without checking them for null.
    void SetUp() override { Start(); }

    void Start() {
        rt.LoadScene("GameProd");
        rt.Frames(2);
        userData = App::Managers.Resolve<CUserData>();
        ASSERT_NE(userData, nullptr) << "CUserData registers once the configuration and vibration are there";
        tutorial = App::Managers.Resolve<CTutorial>();
        ASSERT_NE(tutorial, nullptr) << "the tutorial registers once it has read the saved game";
        // Registration and initialization are separate steps: the manager can be resolved before
        // IsInitialized turns true, hence one more frame.
        rt.Frames(1);
        ASSERT_TRUE(userData->IsInitialized.Value());
    }

    // Records the tutorial's stages as the player would pass them, up to its completion.
    void CompleteTutorial() {
        // The target stage itself has to be recorded too, so the loop includes it. The target
        // comes from the settings, which lets the helper follow a change of configuration.
        const int target = tutorial->Settings.Value()->stageTargetForComplete;
        for (int stage = 1; stage <= target; ++stage)
            tutorial->StageCompleted.Execute(stage);
        ASSERT_TRUE(tutorial->IsCompleted.Value());
    }

    // Reads and parses the store anew on each call, so a result is a snapshot that later saves
    // don't change. A missing key gives a null JSON value, on which get<double>() throws.
    nlohmann::json Saved(const char* key = "GameData") {
        auto text = rt.Fakes().store.Get(key);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    double Resources() const { return userData->AllResourcesAmount.Value(); }
    // Rows count from zero while levels count from one: Row(0) belongs to level 1, and Row(3)
    // holds the bonus for reaching level 4.
    const CommonLevelData& Row(int i) const { return userData->LevelsData[i]; }
    int Rows() const { return userData->LevelsData.Count(); }
    // The command takes a difference, not a level: from level 1, SetLevel(3) executes it with 2.
    void SetLevel(int level) {
        // The developer command is the only other way a level is set; it leaves resources alone.
        userData->DevIncreaseLevel.Execute(level - userData->Level.Value());
        ASSERT_EQ(userData->Level.Value(), level);
    }

    // Declared first and therefore destroyed last: the two manager pointers below are released
    // while the runtime still exists.
    TestRuntime rt;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CTutorial> tutorial;
};

// No save is asked for here; the start alone must have written both records. The single starting
// resource is the 1 that the sums in the later tests carry.
TEST_F(UserDataTest, AFirstStartSavesTheFirstRunRecord) {
    const auto g = Saved();
    EXPECT_EQ(g["PlayerNameRx"]["Value"], "Player");
    EXPECT_EQ(g["LevelRx"]["Value"], 1);
    EXPECT_EQ(g["AllResourcesAmountRx"]["Value"], 1);
    EXPECT_EQ(g["LastOpenedCivRx"]["Value"], 1);
    EXPECT_EQ(g["ExperienceRx"]["Value"], 0);
    ASSERT_EQ(g["CivilizationsRx"].size(), 1u);
    // Compares the whole object, so a field added to the saved civilization fails here as well as
    // a changed value.
    EXPECT_EQ(
        g["CivilizationsRx"][0],
        nlohmann::json::parse(R"({"CivilizationTypeRx":{"Value":0},"LevelRx":{"Value":1},"PrestigeRx":{"Value":1}})"));
    EXPECT_TRUE(g["BuildingsRx"].empty());
    ASSERT_EQ(g["HousesRx"].size(), 1u);
    EXPECT_EQ(g["HousesRx"][0]["HouseTypeRx"]["Value"], 0);
    ASSERT_EQ(g["HumansRx"].size(), 1u);
    EXPECT_EQ(
        g["HumansRx"][0],
        nlohmann::json::parse(
            R"({"HumanTypeRx":{"Value":0},"CivilizationTypeRx":{"Value":0},"HouseTypeRx":{"Value":0},"LevelRx":{"Value":1}})"));
    EXPECT_EQ(g["TutorialDataRx"]["Value"]["tutorialStage"], 1);
    EXPECT_EQ(
        Saved("SettingsData"),
        nlohmann::json::parse(R"({"MusicRx":{"Value":true},"SoundRx":{"Value":true},"VibrationRx":{"Value":true}})"));
    EXPECT_EQ(userData->LevelsData.Count(),
              static_cast<int>(App::Managers.Resolve<Managers::CConfig>()->CoreConfig().LevelsData.Levels.size()));
}

// The same 12.7 is added before and after the tutorial. Resources grow both times, experience only
// the second time.
TEST_F(UserDataTest, ExperienceCountsWholeResourcesOnlyAfterTheTutorial) {
    userData->AddResources.Execute(12.7);
    EXPECT_DOUBLE_EQ(Resources(), 1 + 12.7);
    EXPECT_EQ(userData->Experience.Value(), 0);

    CompleteTutorial();
    userData->AddResources.Execute(12.7);
    EXPECT_DOUBLE_EQ(Resources(), 1 + 12.7 + 12.7);
    userData->SaveData.Execute();
    // The stored ExperienceRx is the running counter, not the experience shown to the player. A
    // value of 12 also proves that the addition made during the tutorial was not counted
    // afterwards.
    EXPECT_EQ(Saved()["ExperienceRx"]["Value"], 12) << "the counter took the whole part only";
}

// Ten counted resources make one point of experience. 95 and the whole part of 4.9 give 99, hence
// 9 points; rounding 4.9 up to 5 would already give 100 and 10 points. One more resource completes
// the tenth.
TEST_F(UserDataTest, ExperienceIsTheCounterOverResourcesForExperience) {
    CompleteTutorial();
    userData->AddResources.Execute(95);
    userData->AddResources.Execute(4.9);
    EXPECT_EQ(userData->Experience.Value(), 9) << "counter 99";
    userData->AddResources.Execute(1);
    EXPECT_EQ(userData->Experience.Value(), 10) << "counter 100";
}

TEST_F(UserDataTest, ResourcesWithoutExperienceRoundToATenthHalfToEven) {
    struct Case {
        double amount, added;
    };
    // 2.25 is 22.5 tenths and goes to the even 22, while 2.75 is 27.5 tenths and goes to the even
    // 28. The binary form of both is exact, so they are true ties. 0.04 is less than half a tenth
    // and adds nothing.
    for (const Case c : {Case{2.25, 2.2}, Case{2.75, 2.8}, Case{0.04, 0.0}, Case{1e12 + 0.05, 1e12}}) {
        const double before = Resources();
        userData->AddResourcesWithoutExp.Execute(c.amount);
        // The tolerance grows with the amount, because a double keeps a fixed number of
        // significant digits; for small amounts it stays at 1e-9.
        EXPECT_NEAR(Resources() - before, c.added, 1e-9 * std::max(1.0, c.added)) << c.amount;
    }
}

// However much is earned, the total stays a number the save can hold: it stops at the largest amount.
TEST_F(UserDataTest, TheLargestAmountsAddUpToTheLargestAmountAndAreSaved) {
    const double top = std::numeric_limits<double>::max();
    userData->AddResourcesWithoutExp.Execute(top * 0.6);
    EXPECT_DOUBLE_EQ(Resources(), 1 + top * 0.6) << "rounding to a tenth leaves such amounts alone";
    // The plain sum would be 1.2 times the largest double, which is infinity, and JSON has no way
    // to write infinity as a number. The total must stop at the largest finite value instead.
    userData->AddResourcesWithoutExp.Execute(top * 0.6);
    EXPECT_EQ(Resources(), top);
    userData->AddResourcesWithoutExp.Execute(1234.5);
    EXPECT_EQ(Resources(), top);
    // Pausing writes the save, and the exact comparison below shows that the largest double
    // survives being written as text and read back.
    rt.Engine().Pause(true);
    EXPECT_EQ(Saved()["AllResourcesAmountRx"]["Value"].get<double>(), top);
}

// A subtraction is carried out whole or not at all. With 1 + 9 = 10 resources, 10.5 is refused and
// logged without taking the 10 that are there, while exactly 10 is allowed and leaves zero.
TEST_F(UserDataTest, SubtractingMoreThanThePlayerHasChangesNothing) {
    userData->AddResourcesWithoutExp.Execute(9);
    userData->SubtractResources.Execute(10.5);
    EXPECT_DOUBLE_EQ(Resources(), 10);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "CAN'T SUBTRACT RESOURCES 10.5"));
    userData->SubtractResources.Execute(10);
    EXPECT_DOUBLE_EQ(Resources(), 0);
}

TEST_F(UserDataTest, LevelUpPaysTheNewLevelsBonusDoubledWhenClaimed) {
    ASSERT_GE(Rows(), 6);
    SetLevel(3);
    double before = Resources();
    // The argument tells whether the player claimed the reward: false pays the bonus once, true
    // pays it twice. The bonus comes from the row of the level just reached, not of the one left
    // behind.
    userData->IncreaseLevel.Execute(false);
    EXPECT_EQ(userData->Level.Value(), 4);
    // Slightly over half a tenth, the most that rounding to a tenth can move the amount.
    EXPECT_NEAR(Resources() - before, Row(3).levelUpBonus, 0.051);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Increased level, bonus resources: "));
    EXPECT_EQ(rt.Fakes().gamepulse.Events().size() > 0, true) << "the level-up is reported";

    before = Resources();
    userData->IncreaseLevel.Execute(true);
    EXPECT_EQ(userData->Level.Value(), 5);
    EXPECT_NEAR(Resources() - before, 2.0 * Row(4).levelUpBonus, 0.051);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Increased level, rewarded bonus resources: "));
}

// At the last row there is no next level to pay for, so even a claimed level-up leaves both the
// level and the resources as they were.
TEST_F(UserDataTest, TheTopLevelCannotBeRaised) {
    SetLevel(Rows());
    const double before = Resources();
    userData->IncreaseLevel.Execute(true);
    EXPECT_EQ(userData->Level.Value(), Rows());
    EXPECT_DOUBLE_EQ(Resources(), before);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Reached MAX LEVEL!"));
}

// The level stays at 1 throughout, so both payments come from Row(0): half its bonus unclaimed,
// and twice that half, the full bonus, when claimed.
TEST_F(UserDataTest, AStormPaysHalfOfTheCurrentLevelsBonus) {
    double before = Resources();
    userData->AddStormBonus.Execute(false);
    EXPECT_NEAR(Resources() - before, Row(0).levelUpBonus * 0.5, 0.051);
    before = Resources();
    userData->AddStormBonus.Execute(true);
    EXPECT_NEAR(Resources() - before, Row(0).levelUpBonus, 0.051);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Storm reward, bonus resources: "));
}

TEST_F(UserDataTest, TheDeveloperLevelStopsAtTheTopWithItsExperience) {
    const int n = Rows();
    SetLevel(n - 3);
    // Ten steps from n - 3 would pass the end of the table by seven; the level must stop at n.
    userData->DevIncreaseLevel.Execute(10);
    EXPECT_EQ(userData->Level.Value(), n);
    // Adds up the experience needed to climb from level 1 to the top. Row(0) is left out because
    // level 1 is where the player begins.
    double sum = 0;
    for (int r = 1; r <= n - 1; ++r)
        sum += Row(r).requiredExperience;
    const float perExp = App::Managers.Resolve<Managers::CConfig>()->CoreConfig().ResourcesForExperience;
    // Experience is kept as a whole counter of resources, so the sum is converted to resources,
    // cut to a whole number and converted back. With a sum of 5 and 1.5 resources per point, 7.5
    // becomes 7, and 7 / 1.5 gives 4 points, not 5.
    EXPECT_DOUBLE_EQ(userData->Experience.Value(), std::floor(std::floor(sum * perExp) / perExp));
}

TEST_F(UserDataTest, AfterAResetNothingIsSavedAndTheStoreIsEmpty) {
    userData->ResetGame.Execute();
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "RESET GAME TRIGGERED!"));
    EXPECT_EQ(rt.Fakes().store.Count(), 0u);
    // Pausing, the explicit command and quitting would each normally write the record. After a
    // reset none of them may, or the erased progress would come back at the next start.
    rt.Engine().Pause(true);
    userData->SaveData.Execute();
    rt.Engine().Quit();
    EXPECT_EQ(rt.Fakes().store.Count(), 0u);
}

// A reset erases the store, the pending reminder's id with it: the reminder is cancelled first, and none is scheduled
// after the reset, so the next start (a first start) leaves exactly one pending, not two.
TEST_F(UserDataTest, AResetCancelsThePendingReminder) {
    auto& service = rt.Fakes().notifications;
    // Long enough after the start for the reminder to be scheduled, which the next line makes sure
    // of before the reset is tried.
    rt.Step(2.5);
    ASSERT_EQ(service.Pending().size(), 1u);
    userData->ResetGame.Execute();
    EXPECT_TRUE(service.Pending().empty());
    // Twice the time the first reminder was given, so one scheduled again after the reset would
    // show up here.
    rt.Step(5);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_EQ(rt.Fakes().store.Count(), 0u);
}

TEST_F(UserDataTest, PausingStampsTheClockAndTheBoosterTime) {
    auto booster = App::Managers.Resolve<CBonusX2>();
    ASSERT_NE(booster, nullptr);
    // The booster is offered first and activated a frame later, as in play.
    booster->Suggest.Execute(0);
    rt.Frames(1);
    booster->Activate.Execute();
    // The booster lasts 300 seconds: 180 spent here leave the 120 checked below, and the later
    // step of 121 takes it past its end.
    rt.Step(180);
    ASSERT_TRUE(booster->IsActive.Value());

    rt.Fakes().deviceClock.Set(5'000'500); // 5000.5 s since boot: rounds to 5000
    rt.Engine().Pause(true);
    auto g = Saved();
    EXPECT_EQ(g["LastPlayTimeRx"]["Value"], 5000);
    EXPECT_NEAR(g["BonusTimerLeftRx"]["Value"].get<double>(), 120.0, 0.05);
    // While the booster runs, the moment of leaving is stored a second time for it. Once it has
    // ended, both the time left and this stamp are saved as zero.
    EXPECT_EQ(g["UnfocusedBonusTimeRx"]["Value"], g["LastPlayTimeRx"]["Value"]);
    rt.Engine().Pause(false);

    rt.Step(121); // the booster runs out
    ASSERT_FALSE(booster->IsActive.Value());
    rt.Engine().Pause(true);
    g = Saved();
    EXPECT_EQ(g["BonusTimerLeftRx"]["Value"], 0);
    EXPECT_EQ(g["UnfocusedBonusTimeRx"]["Value"], 0);
}

// Progress reaches the store while the game runs, not only on pause and quit: every 30 s of unscaled play (the
// privacy notice's stopped game time included), and at the next frame after a change the player must not lose.
TEST_F(UserDataTest, ProgressIsAutosavedDuringPlayAndRightAfterPurchases) {
    const auto savedResources = [&] { return Saved()["AllResourcesAmountRx"]["Value"].get<double>(); };
    rt.Engine().Clock().timeScale = 0; // game time stands still; the autosave does not
    userData->AddResourcesWithoutExp.Execute(500);
    // With the few frames of the setup this is still short of 30 seconds, so the store holds the
    // starting amount and not the 501 in memory. The next step crosses the mark.
    rt.Step(29);
    EXPECT_LT(savedResources(), 500);
    rt.Step(1.5);
    EXPECT_DOUBLE_EQ(savedResources(), Resources());
    rt.Engine().Clock().timeScale = 1;

    struct Change {
        const char* what;
        std::function<void()> execute;
    };
    // The changes run one after another on the same game, so each starts from what the previous
    // one left. The claim calls SaveSoon itself because adding resources does not ask for a save,
    // as the first half of the test shows.
    const Change changes[] = {
        {"a purchase", [&] { userData->SubtractResources.Execute(100); }},
        {"a level-up", [&] { userData->IncreaseLevel.Execute(false); }},
        {"a storm reward", [&] { userData->AddStormBonus.Execute(true); }},
        {"an unlocked civilization", [&] { userData->SetLastOpenedCiv.Execute(2); }},
        {"a claim",
         [&] {
             userData->AddResourcesWithoutExp.Execute(7);
             userData->SaveSoon.Execute();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Five steps of 3 seconds after the save at 30 end near 45, well before the next regular
        // save at 60. A write seen in this loop is therefore due to the change.
        rt.Step(3); // away from the autosave's moment
        c.execute();
        // Read after the change has run: the store must still hold the old record, since the write
        // comes with the next frame. Were it written at once, the comparison below would find no
        // difference.
        const std::string before = *rt.Fakes().store.Get("GameData");
        rt.Frames(1);
        const auto g = Saved();
        EXPECT_NE(g.dump(), nlohmann::json::parse(before).dump());
        EXPECT_DOUBLE_EQ(g["AllResourcesAmountRx"]["Value"].get<double>(), Resources());
        EXPECT_EQ(g["LevelRx"]["Value"], userData->Level.Value());
        EXPECT_EQ(g["LastOpenedCivRx"]["Value"], userData->LastOpenedCiv.Value());
    }
}

// No frame runs between the change and the check, so the setting has to reach the vibration
// manager immediately.
TEST_F(UserDataTest, TheVibrationSwitchFollowsTheSettings) {
    auto vibrations =
        Orvane::Common::Modules::Modules::All.Resolve<Orvane::Common::Modules::Vibrations::CVibrationsManager>();
    ASSERT_NE(vibrations, nullptr);
    EXPECT_TRUE(vibrations->VibrationsEnabled.Value());
    userData->SettingsData->Value()->VibrationRx.SetValue(false);
    EXPECT_FALSE(vibrations->VibrationsEnabled.Value());
}

TEST(UserDataStartTest, ASecondStartLoadsTheStoredProgress) {
    TestRuntime rt;
    // Houses, humans and the tutorial are absent from this record, so the test also covers loading
    // a save that has only some of its fields.
    rt.Fakes().store.Set("GameData", R"({"PlayerNameRx":{"Value":"Player"},"ExperienceRx":{"Value":40},
        "LevelRx":{"Value":3},"LastOpenedCivRx":{"Value":2},"AllResourcesAmountRx":{"Value":1234.5},
        "CivilizationsRx":[{"CivilizationTypeRx":{"Value":0},"LevelRx":{"Value":4},"PrestigeRx":{"Value":1}},
                           {"CivilizationTypeRx":{"Value":1},"LevelRx":{"Value":1},"PrestigeRx":{"Value":0}}]})");
    rt.LoadScene("GameProd");
    rt.Frames(2);
    auto userData = App::Managers.Resolve<CUserData>();
    ASSERT_NE(userData, nullptr);
    EXPECT_EQ(userData->Level.Value(), 3);
    EXPECT_EQ(userData->LastOpenedCiv.Value(), 2);
    // The exact amount shows that loading neither rounds the total nor adds a bonus to it.
    EXPECT_DOUBLE_EQ(userData->AllResourcesAmount.Value(), 1234.5);
    EXPECT_EQ(userData->Civilizations->Count(), 2);
    EXPECT_FALSE(rt.Logs().Contains(LogLevel::Info, "Not found Tessel.Aeonfold.Data.GameData"));
}

// A damaged or hand-edited save is played within the bounds of the configuration, like every other saved level:
// the player level within the level table, the booster's time left within one extended booster.
TEST(UserDataStartTest, TheSavedPlayerLevelAndBoosterTimeAreClamped) {
    struct Case {
        int level;
        float left;
        bool levelWarned;
        bool leftWarned;
    };
    // The first three rows break one or both bounds: a level below 1 or at the largest int, and a
    // time left that is negative or close to the largest float. The last row lies within both and
    // must be taken over without a warning.
    const Case cases[] = {{-5, 3.4e38f, true, true},
                          {0, -20.0f, true, true},
                          {2147483647, 100.0f, true, false},
                          {3, 1200.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A fresh runtime for each case keeps the store and the log lines of one case out of the
        // next, which the checks for absent warnings rely on.
        TestRuntime rt;
        nlohmann::json record = nlohmann::json::parse(R"({"PlayerNameRx":{"Value":"Player"},
            "AllResourcesAmountRx":{"Value":50}, "UnfocusedBonusTimeRx":{"Value":60},
            "LastPlayTimeRx":{"Value":60}})");
        record["LevelRx"]["Value"] = c.level;
        record["BonusTimerLeftRx"]["Value"] = c.left;
        rt.Fakes().store.Set("GameData", record.dump());
        rt.LoadScene("GameProd");
        rt.Frames(2);
        auto userData = App::Managers.Resolve<CUserData>();
        ASSERT_NE(userData, nullptr);
        const int rows = userData->LevelsData.Count();
        // -5 and 0 both become 1, the largest int becomes the number of rows, and 3 stays 3.
        EXPECT_EQ(userData->Level.Value(), std::clamp(c.level, 1, rows));
        const auto& core = App::Managers.Resolve<Managers::CConfig>()->CoreConfig();
        const float longest = core.BonusX2Duration + core.BonusX2IncreasedDuration;
        EXPECT_GE(userData->BonusTimerLeft.Value(), 0.0f);
        EXPECT_LE(userData->BonusTimerLeft.Value(), longest);
        // Compared with a flag rather than just expected, so a warning about a valid value fails
        // too.
        EXPECT_EQ(rt.Logs().Contains(LogLevel::Warning, "Saved player: level"), c.levelWarned);
        EXPECT_EQ(rt.Logs().Contains(LogLevel::Warning, "Saved booster:"), c.leftWarned);
        // A few seconds of the booster pay at most its own time left, doubled.
        rt.Step(5);
        EXPECT_LT(userData->AllResourcesAmount.Value(), 1e9);
    }
}

// The time away is measured on the boot clock within one boot, and on the wall clock across a restart of the
// device, where a clock set backwards pays nothing and one set far ahead pays at most the longest absence.
TEST(UserDataStartTest, TimeAwaySurvivesARebootAndAMovedWallClockPaysAtMostTheCap) {
    struct Case {
        const char* what;
        bool reboot;
        double bootAfter; // the boot clock at the new start, seconds
        double wallMoved; // the wall clock at the new start minus the one at the save, seconds
        double passed;    // what the offline module counts
        const char* logged;
    };
    // Within one boot only the boot clock counts: 5600 - 5000 = 600 seconds, whatever the wall
    // clock says. After a reboot the boot clock has restarted, so the wall clock decides: an hour
    // gives 3600, a negative difference gives 0, and ten days, 864000 seconds, are cut to 259200,
    // which is three days.
    const Case cases[] = {
        {"same boot, the wall clock set back a day", false, 5600, -86400, 600, nullptr},
        {"rebooted, an hour away", true, 100, 3600, 3600, "s away by the wall clock"},
        {"rebooted, away longer than the machine has been up", true, 30, 7200, 7200, nullptr},
        {"rebooted, the wall clock set backwards", true, 100, -500, 0, "s earlier than then"},
        {"rebooted, the wall clock ten days on", true, 100, 10 * 86400.0, 259200, "the time away counts as 259200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRuntime rt;
        auto& clock = rt.Fakes().deviceClock;
        clock.Set(5'000'000);
        nlohmann::json record = nlohmann::json::parse(R"({"PlayerNameRx":{"Value":"Player"},"LevelRx":{"Value":2},
            "AllResourcesAmountRx":{"Value":50},"LastPlayTimeRx":{"Value":5000}})");
        // The wall time and the boot id are taken before the clocks are moved below, so the record
        // describes the moment of the save. The boot id is what tells a restart apart from a
        // longer run of the same boot.
        record["LastPlayWallTimeRx"]["Value"] = static_cast<double>(clock.WallMilliseconds()) / 1000.0;
        record["LastPlayBootIdRx"]["Value"] = clock.BootId();
        rt.Fakes().store.Set("GameData", record.dump());
        if (c.reboot)
            clock.Reboot(static_cast<int64_t>(c.bootAfter * 1000));
        else
            clock.Set(static_cast<int64_t>(c.bootAfter * 1000));
        clock.SetWallMilliseconds(clock.WallMilliseconds() + static_cast<int64_t>(c.wallMoved * 1000));

        rt.LoadScene("GameProd");
        rt.Frames(2);
        auto userData = App::Managers.Resolve<CUserData>();
        auto offline =
            Orvane::Common::Modules::Modules::All.Resolve<Orvane::Common::Modules::OfflineBonus::COfflineBonusX>();
        ASSERT_NE(userData, nullptr);
        ASSERT_NE(offline, nullptr);
        // Starts at a value that no case expects, so a callback that is never called cannot pass
        // for a count of zero.
        double amount = -1;
        // With a factor of 1.0 the generated amount equals the seconds counted, so it can be
        // compared with them directly.
        offline->GenerateBonusDouble.Execute(
            {userData->LastPlayTime.Value(), 1.0, [&](double generated) { amount = generated; }});
        EXPECT_DOUBLE_EQ(amount, c.passed);
        if (c.logged) {
            EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, c.logged) ||
                        rt.Logs().Contains(LogLevel::Info, c.logged));
        }
    }
}

} // namespace

namespace {

TEST_F(UserDataTest, EnablingTheManagerAgainKeepsWhatWasEarnedSinceTheLastSave) {
    // These 500 exist only in memory; the store still has the 1 from the first start. Loading the
    // record again when the manager is enabled would bring the total back to 1 instead of 501.
    userData->AddResourcesWithoutExp.Execute(500);
    auto* manager = rt.Engine().ActiveScene()->Find("App/Managers/MUserData");
    ASSERT_NE(manager, nullptr);
    manager->SetActive(false);
    manager->SetActive(true);
    rt.Frames(2);
    EXPECT_DOUBLE_EQ(userData->AllResourcesAmount.Value(), 501);
}

} // namespace
