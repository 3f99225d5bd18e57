#include <gtest/gtest.h>

#include <memory>

#include "game/data/GameData.h"
#include "game/managers/MSave.h"
#include "tests/game/bonuses/BonusScene.h"

namespace BonusTests {
namespace {

using BoosterTest = BonusSceneTest;

// A countdown subtracts one frame at a time in single precision.
constexpr float Frame = 0.05f;

TEST_F(BoosterTest, ABoosterRunsFiveMinutesAndIsExtendedOnce) {
    Load();
    ClearEvents();
    ResetEventClock();
    int extensionOffers = 0;
    auto offers = booster->SuggestingIncrease.Subscribe([&](const bool& v) { extensionOffers += v ? 1 : 0; });

    booster->Suggest.Execute(0);
    EXPECT_TRUE(booster->Suggesting.Value());
    EXPECT_EQ(Count("sound X2IconAppearance"), 1);

    StepTo(1);
    booster->Activate.Execute();
    EXPECT_TRUE(booster->IsActive.Value());
    EXPECT_FALSE(booster->Suggesting.Value());
    EXPECT_EQ(booster->BonusTimer.Value(), 300.0f);
    EXPECT_EQ(Count("sound X2Apply"), 1);
    booster->Suggest.Execute(0);
    EXPECT_FALSE(booster->Suggesting.Value()) << "no offer while it runs";

    // The extension is offered once 290 s are left.
    StepTo(1 + 9.9);
    EXPECT_FALSE(booster->SuggestingIncrease.Value());
    StepTo(1 + 10.1);
    EXPECT_TRUE(booster->SuggestingIncrease.Value());
    EXPECT_NEAR(booster->BonusTimer.Value(), 289.9f, Frame);

    StepTo(1 + 20);
    booster->IncreaseDuration.Execute();
    EXPECT_TRUE(booster->IsIncreased.Value());
    EXPECT_FALSE(booster->SuggestingIncrease.Value());
    EXPECT_NEAR(booster->BonusTimer.Value(), 280.0f + 900.0f, Frame);
    booster->IncreaseDuration.Execute();
    EXPECT_NEAR(booster->BonusTimer.Value(), 1180.0f, Frame) << "one extension per booster";

    StepTo(1 + 1199.8);
    EXPECT_TRUE(booster->IsActive.Value());
    StepTo(1 + 1200.2);
    EXPECT_FALSE(booster->IsActive.Value());
    EXPECT_FALSE(booster->IsIncreased.Value());
    EXPECT_EQ(extensionOffers, 1) << "the extension offer never returns for this booster";

    // The cool-down: no offer before it is over, then one without being asked.
    booster->Suggest.Execute(0);
    EXPECT_FALSE(booster->Suggesting.Value());
    StepTo(1 + 1200 + 179.7);
    EXPECT_FALSE(booster->Suggesting.Value());
    StepTo(1 + 1200 + 180.3);
    EXPECT_TRUE(booster->Suggesting.Value());
    EXPECT_EQ(Count("sound X2IconAppearance"), 2);
    offers.Dispose();
}

TEST_F(BoosterTest, AnUnextendedBoosterEndsAfterFiveMinutesAndALateExtensionStartsAFreshOne) {
    Load();
    ResetEventClock();
    booster->Activate.Execute();
    StepTo(299.8);
    EXPECT_TRUE(booster->IsActive.Value());
    EXPECT_TRUE(booster->SuggestingIncrease.Value());
    StepTo(300.2);
    EXPECT_FALSE(booster->IsActive.Value());
    EXPECT_FALSE(booster->SuggestingIncrease.Value()) << "the extension offer goes with the booster";

    // The extension button pressed too late.
    booster->IncreaseDuration.Execute();
    EXPECT_TRUE(booster->IsActive.Value());
    EXPECT_FALSE(booster->IsIncreased.Value());
    EXPECT_EQ(booster->BonusTimer.Value(), 300.0f);
}

TEST_F(BoosterTest, ADelayedOfferComesOnTimeAndALaterOneReplacesIt) {
    Load();
    ClearEvents();
    ResetEventClock();
    booster->Suggest.Execute(50); // a first start
    StepTo(10);
    booster->Suggest.Execute(20);
    StepTo(29.9);
    EXPECT_FALSE(booster->Suggesting.Value());
    StepTo(30.1);
    EXPECT_TRUE(booster->Suggesting.Value());
    StepTo(60);
    EXPECT_EQ(Count("sound X2IconAppearance"), 1) << "the replaced offer never fires";

    // Starting the booster drops an offer still waiting for its delay.
    booster->Suggest.Execute(30);
    booster->Activate.Execute();
    StepTo(100);
    EXPECT_FALSE(booster->Suggesting.Value());
    EXPECT_NEAR(booster->BonusTimer.Value(), 260.0f, Frame);
}

// The game left with the booster running and resumed: the time away is charged against the remaining time and
// paid at twice the income per second, at once.
struct ResumeCase {
    const char* name;
    float clockAtResume; // the device clock was at 1000 s when the game was left with 200 s of booster
    float timerAfter;    // what the booster shows right after the resume
    double paidSeconds;
    const char* logLine;
};

class BoosterResumeTest : public BonusSceneTest, public ::testing::WithParamInterface<ResumeCase> {};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(BoosterResumeTest, TheTimeAwayIsChargedAndPaidDoubled) {
    const ResumeCase& c = GetParam();
    Load();
    booster->Activate.Execute();
    rt.Frames(1);
    booster->BonusTimer.SetValue(200);
    rt.Fakes().deviceClock.Set(1'000'000);
    rt.Engine().Pause(true);
    const double before = userData->AllResourcesAmount.Value();
    rt.Fakes().deviceClock.Set(static_cast<int64_t>(c.clockAtResume * 1000));
    rt.Engine().Pause(false);

    EXPECT_EQ(booster->BonusTimer.Value(), c.timerAfter);
    EXPECT_DOUBLE_EQ(userData->AllResourcesAmount.Value() - before,
                     c.paidSeconds * game->TotalResourcesPerSec.Value() * 2);
    if (c.paidSeconds > 0)
        EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Info, c.logLine)) << c.logLine;
    else
        EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Warning, c.logLine)) << c.logLine;

    // A booster that ran out while away ends on the next frame and its cool-down starts.
    ResetEventClock();
    StepTo(0.1);
    EXPECT_EQ(booster->IsActive.Value(), c.timerAfter > 0);
    if (c.timerAfter <= 0) {
        StepTo(180.2);
        EXPECT_TRUE(booster->Suggesting.Value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Away, BoosterResumeTest,
    ::testing::Values(
        ResumeCase{"OneMinute", 1060, 140, 60, "Check duration bonus X2. Time: 1060, diff: 60, added resources: 1500"},
        ResumeCase{"AnHour", 4600, 0, 200, "Check duration bonus X2. Time: 4600, diff: 200, added resources: 5000"},
        ResumeCase{"DeviceRestarted", 30, 170, 30, "Check duration bonus X2. Time: 30, diff: 30, added resources: 750"},
        ResumeCase{"NoTime", 1000, 200, 0, "MBonusX2. SecondsDiff == 0."}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(BoosterTest, AResumeWithoutARunningBoosterSettlesNothing) {
    Load();
    rt.Fakes().deviceClock.Set(1'000'000);
    rt.Engine().Pause(true);
    rt.Fakes().deviceClock.Set(2'000'000);
    rt.Engine().Pause(false);
    rt.Frames(60);
    EXPECT_FALSE(rt.Logs().Contains(Aeon::LogLevel::Info, "Check duration bonus X2."));
    EXPECT_FALSE(booster->IsActive.Value());
}

// The game closed with 200 s of booster at device clock 1000 s and started again later.
struct ColdStartCase {
    const char* name;
    float clockAtStart;
    bool runs;          // the booster runs again after the start
    float timerAtStart; // what it shows right after the start
    double paidSeconds; // paid for the time away
    bool paidHalfASecondLater;
    const char* logLine;
};

class BoosterColdStartTest : public BonusSceneTest, public ::testing::WithParamInterface<ColdStartCase> {};

void PrintTo(const ColdStartCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(BoosterColdStartTest, TheTimeAwayIsSettledAtStart) {
    const ColdStartCase& c = GetParam();
    {
        Data::GameData saved;
        saved.PlayerNameRx.SetValue(std::string("Player"));
        saved.LevelRx.SetValue(1);
        saved.LastOpenedCivRx.SetValue(1);
        saved.TutorialDataRx.SetValue(std::make_shared<Data::TutorialData>());
        saved.LastPlayTimeRx.SetValue(1000);
        saved.UnfocusedBonusTimeRx.SetValue(1000);
        saved.BonusTimerLeftRx.SetValue(200);
        Managers::MSave::SaveGameData(saved);
    }
    rt.Fakes().deviceClock.Set(static_cast<int64_t>(c.clockAtStart * 1000));
    Load(); // a few frames: the settlement has started
    const double rate = game->TotalResourcesPerSec.Value();

    EXPECT_EQ(booster->IsActive.Value(), c.runs);
    EXPECT_NEAR(booster->BonusTimer.Value(), c.timerAtStart, 0.1f);
    const double paidAtOnce = c.paidHalfASecondLater ? 0 : c.paidSeconds * rate * 2;
    EXPECT_DOUBLE_EQ(userData->AllResourcesAmount.Value(), paidAtOnce);
    rt.Step(0.5);
    EXPECT_DOUBLE_EQ(userData->AllResourcesAmount.Value(), c.paidSeconds * rate * 2);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Info, c.logLine)) << c.logLine;

    // The offline earnings check offers the booster; one that ran out while away can be offered again.
    booster->Suggest.Execute(0);
    EXPECT_EQ(booster->Suggesting.Value(), !c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Away, BoosterColdStartTest,
    ::testing::Values(ColdStartCase{"OneMinute", 1060, true, 140, 60, true,
                                    "Check duration bonus X2. Time: 1060, diff: 60, added resources: 1500"},
                      ColdStartCase{"AnHour", 4600, false, -200, 200, false,
                                    "Check duration bonus X2. Time: 4600, diff: 200, added resources: 5000"},
                      ColdStartCase{"DeviceRestarted", 30, true, 170, 30, true,
                                    "Check duration bonus X2. Time: 30, diff: 30, added resources: 750"}),
    [](const ::testing::TestParamInfo<ColdStartCase>& info) { return std::string(info.param.name); });

// The doubled pay needs the world's income per second, which is known once the world is bound.
TEST_F(BoosterTest, TheStartSettlementWaitsForTheWorld) {
    {
        Data::GameData saved;
        saved.PlayerNameRx.SetValue(std::string("Player"));
        saved.LevelRx.SetValue(1);
        saved.UnfocusedBonusTimeRx.SetValue(1000);
        saved.BonusTimerLeftRx.SetValue(200);
        Managers::MSave::SaveGameData(saved);
    }
    rt.Fakes().deviceClock.Set(4'600'000);
    systemsReady.SetValue(false);
    Load();
    rt.Step(2);
    EXPECT_DOUBLE_EQ(userData->AllResourcesAmount.Value(), 0);
    systemsReady.SetValue(true);
    rt.Frames(1);
    EXPECT_DOUBLE_EQ(userData->AllResourcesAmount.Value(), 200.0 * game->TotalResourcesPerSec.Value() * 2);
}

} // namespace
} // namespace BonusTests
