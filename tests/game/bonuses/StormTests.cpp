/*
 * Drives the storm bonus in a loaded scene through its signals: a test sets the starting values,
 * executes StormQueueTime, Finished or ClaimReward, then reads back the values and the recorded
 * events. Load comes first in each test, because the storm, the bonuses and the user data are used
 * right after it. Only the scheduling test steps time; the others expect the whole effect as soon
 * as Execute returns.
 */
#include <gtest/gtest.h>

#include "framework/container/Contract.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/ui/CUIStormReward.h"
#include "tests/game/bonuses/BonusScene.h"

namespace BonusTests {
namespace {

using Orvane::Common::Modules::UI::UIManagerX;
using StormTest = BonusSceneTest;

// Every queue turn schedules its own storm 30 s later; one falling due while a storm is present changes nothing.
TEST_F(StormTest, EveryTurnSchedulesItsOwnStorm) {
    struct Case {
        bool firstDriftsOffAt35;
        std::vector<Event> expected;
    };
    const Case cases[] = {
        {true, {{30, "storm on"}, {35, "storm off"}, {40, "storm on"}}},
        {false, {{30, "storm on"}}},
    };
    Load();
    EXPECT_EQ(storm->FlightDuration, 20.0f);
    EXPECT_EQ(storm->StormTemplate.path, "Scenes/Templates/Storm.json") << "the scene's templates, for the cloud";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDriftsOffAt35 ? "first storm drifts off" : "first storm still there");
        // Each case ends with a storm present, so it is removed before the events are cleared; the
        // other way round its "storm off" would stand in the next timeline.
        storm->IsActive.SetValue(false);
        ClearEvents();
        ResetEventClock();
        bonuses->StormQueueTime.Execute();
        StepTo(10);
        bonuses->StormQueueTime.Execute();
        // The turns at 0 and 10 fall due at 30 and 40. Ending the first storm at 35 makes room for
        // the one due at 40; otherwise that one finds a storm present and adds no event.
        if (c.firstDriftsOffAt35) {
            StepTo(35);
            storm->Finished.Execute();
        }
        StepTo(45);
        EXPECT_TRUE(SameTimeline(Only({"storm on", "storm off"}), c.expected));
        EXPECT_TRUE(
            SameTimeline(Only({"Storm queue activated with delay=30"}),
                         {{0, "Storm queue activated with delay=30"}, {10, "Storm queue activated with delay=30"}}));
        EXPECT_TRUE(storm->IsActive.Value());
    }
}

TEST_F(StormTest, AStormThatDriftsOffEndsTheOffer) {
    Load();
    storm->IsActive.SetValue(true);
    bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
    storm->Finished.Execute();
    EXPECT_FALSE(storm->IsActive.Value());
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
}

TEST_F(StormTest, ADestroyedStormClearsTheQueueAndOpensTheRewardWindowOnce) {
    Load();
    int owner = 0;
    auto window = Orvane::Common::Contract<UI::CUIStormReward>::GetForObject(&owner, "");
    int opened = 0;
    auto counting = window->Open.Subscribe([&opened] { ++opened; });
    UIManagerX::Windows.Register(window);

    storm->IsActive.SetValue(true);
    bonuses->ActiveBonus.SetValue(Bonuses::Bird);
    bonuses->SuggestingBonus.SetValue(Bonuses::Ruler);
    storm->ClaimReward.Execute();
    EXPECT_FALSE(storm->IsActive.Value());
    EXPECT_EQ(bonuses->ActiveBonus.Value(), Bonuses::None);
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
    EXPECT_EQ(opened, 1);
    // The subscription counts into a local by reference, so it is ended while that local still
    // exists.
    counting.Dispose();
}

TEST_F(StormTest, WithoutTheRewardWindowThePlainRewardIsPaidAtOnce) {
    Load();
    ASSERT_GT(userData->LevelsData.Count(), 0);
    const double before = userData->AllResourcesAmount.Value();
    storm->IsActive.SetValue(true);
    storm->ClaimReward.Execute();
    EXPECT_FALSE(storm->IsActive.Value());
    // Only the gain is compared, so the starting amount does not matter: a levelUpBonus of 10
    // would have to pay 5.
    EXPECT_NEAR(userData->AllResourcesAmount.Value() - before, userData->LevelsData[0].levelUpBonus * 0.5, 0.051);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Warning, "the storm reward window is not there"));
}

} // namespace
} // namespace BonusTests
