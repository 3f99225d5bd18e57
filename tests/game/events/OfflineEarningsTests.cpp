#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/ui/CUILevelBonus.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIOfflineBonus.h"
#include "tests/game/events/EventsGame.h"

namespace EventsTesting {
namespace {

constexpr double Now = 500'000; // device clock seconds at the start of every case
constexpr float ThreeDays = 259'200;

// What the game pays for `away` seconds at `perSecond`: the module's whole amount, then the window's fifth of it.
float OfflineAmount(float away, float perSecond) {
    const float passed = std::min(away, ThreeDays);
    return std::floor(std::floor(passed * perSecond) * 0.2f);
}

class OfflineEarningsTest : public EventsGame {
protected:
    void StartAway(double awaySeconds, bool tutorialCompleted = true) {
        SavedPlayer save;
        save.tutorialCompleted = tutorialCompleted;
        save.lastPlayTime = static_cast<float>(Now - awaySeconds);
        Start(save, Now);
        rt.Step(0.6); // the check waits half a second
    }
    UI::UIOfflineBonus* OfflineWindow() { return Window<UI::UIOfflineBonus>(); }
    // Taps a button of the offline window with the world's time stopped, so that no trip lands meanwhile.
    void TapFrozen(const char* button) {
        Aeon::Time::SetTimeScale(0);
        TapIn(*OfflineWindow(), button);
        Aeon::Time::SetTimeScale(1);
    }
    void PressBackFrozen() {
        Aeon::Time::SetTimeScale(0);
        PressBack();
        Aeon::Time::SetTimeScale(1);
    }
};

struct AwayCase {
    const char* name;
    double away;
};

class OfflineAmountTest : public OfflineEarningsTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineAmountTest, TheWindowOffersAFifthOfTheTimeAwayAndTheDoubledClaimPaysTwiceThatWithoutExperience) {
    StartAway(GetParam().away);
    const float perSecond = game->TotalResourcesPerSec.Value();
    ASSERT_GT(perSecond, 0);
    const float amount = OfflineAmount(static_cast<float>(GetParam().away), perSecond);
    ASSERT_GT(amount, 0);

    ASSERT_EQ(CurrentWindow(), OfflineWindow());
    EXPECT_FLOAT_EQ(OfflineWindow()->GeneratedBonus(), amount);
    EXPECT_TRUE(Logged("OfflineBonus. Current time: 500000, last play time: "));
    EXPECT_FALSE(bonuses->BonusQueueInited.Value()) << "the queue waits for the window";
    EXPECT_FALSE(booster->Suggesting.Value());

    // The amount counts up over one second and then stands at the whole amount.
    const std::string early = TextIn(OfflineWindow()->GameObject(), "Panel/Amount/Value");
    rt.Step(1.1);
    EXPECT_NE(early, App::FormatFloat(amount));
    EXPECT_EQ(TextIn(OfflineWindow()->GameObject(), "Panel/Amount/Value"), App::FormatFloat(amount));

    const double before = Resources();
    const double experience = userData->Experience.Value();
    TapFrozen("Panel/RewardedButton");
    EXPECT_DOUBLE_EQ(Resources() - before, 2.0 * amount);
    EXPECT_EQ(userData->Experience.Value(), experience);
    EXPECT_EQ(Reported("Player_get_offline_x2"), 1);
    EXPECT_EQ(Reported("ACTIVATE_X2_OFFLINE"), 1);
    EXPECT_NE(CurrentWindow(), OfflineWindow());
    EXPECT_TRUE(bonuses->BonusQueueInited.Value());
    EXPECT_TRUE(Logged("Bonus suggestions initialized with delay = 50"));
    EXPECT_TRUE(booster->Suggesting.Value()) << "the claim offers the booster";
}

INSTANTIATE_TEST_SUITE_P(Absences, OfflineAmountTest,
                         ::testing::Values(AwayCase{"OneHour", 3600}, AwayCase{"ThreeDays", 259'200},
                                           AwayCase{"FiveDaysCountAsThree", 5 * 86'400.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEarningsTest, ThePlainClaimPaysTheAmountAndReportsNothing) {
    StartAway(3600);
    const float amount = OfflineWindow()->GeneratedBonus();
    const double before = Resources();
    TapFrozen("Panel/ClaimButton");
    EXPECT_DOUBLE_EQ(Resources() - before, amount);
    EXPECT_EQ(Reported("Player_get_offline_x2"), 0);
    EXPECT_EQ(Reported("ACTIVATE_X2_OFFLINE"), 0);
    EXPECT_TRUE(booster->Suggesting.Value());
    EXPECT_TRUE(bonuses->BonusQueueInited.Value());
}

TEST_F(OfflineEarningsTest, TheBackKeyPaysThePlainAmountStartsTheQueueButOffersNoBooster) {
    StartAway(3600);
    const float amount = OfflineWindow()->GeneratedBonus();
    const double before = Resources();
    PressBackFrozen();
    EXPECT_DOUBLE_EQ(Resources() - before, amount);
    EXPECT_NE(CurrentWindow(), OfflineWindow());
    EXPECT_TRUE(bonuses->BonusQueueInited.Value());
    EXPECT_FALSE(booster->Suggesting.Value());
    // Pressed again on the main screen, the back key pays nothing more.
    const double after = Resources();
    Aeon::Time::SetTimeScale(0);
    PressBack();
    EXPECT_DOUBLE_EQ(Resources(), after);
    Aeon::Time::SetTimeScale(1);
}

TEST_F(OfflineEarningsTest, AClockBehindTheLastPlayTimePaysNothingAndSaysSo) {
    StartAway(-7200); // stamped two hours "later" than the clock reads now: the device restarted
    EXPECT_EQ(OfflineWindow()->State(), Orvane::Common::Modules::UI::VisibilityState::Closed);
    EXPECT_NE(CurrentWindow(), OfflineWindow());
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Warning, "is behind the last play time"));
    // Nothing to pay, but a game that was saved before: the queue and the booster start at once.
    EXPECT_TRUE(bonuses->BonusQueueInited.Value());
    EXPECT_TRUE(Logged("Bonus suggestions initialized with delay = 50"));
    EXPECT_TRUE(booster->Suggesting.Value());
}

TEST_F(OfflineEarningsTest, AShortAbsencePaysNothingAndStartsTheQueueAtOnce) {
    StartAway(240);
    EXPECT_NE(CurrentWindow(), OfflineWindow());
    EXPECT_TRUE(Logged("Bonus suggestions initialized with delay = 50"));
    EXPECT_TRUE(booster->Suggesting.Value());
}

TEST_F(OfflineEarningsTest, AFirstStartWithNothingSavedWaitsTheFirstTimeDelays) {
    SavedPlayer save;
    save.lastPlayTime = 0;
    Start(save, Now);
    rt.Step(0.6);
    EXPECT_TRUE(Logged("Bonus suggestions initialized with delay = 150"));
    EXPECT_FALSE(booster->Suggesting.Value());
    rt.Step(50);
    EXPECT_TRUE(booster->Suggesting.Value()) << "offered 50 s after the start";
}

TEST_F(OfflineEarningsTest, DuringTheTutorialTheAmountIsDroppedWithAWarning) {
    StartAway(3600, false);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Warning, "OfflineBonus. Tutorial not completed."));
    EXPECT_NE(CurrentWindow(), OfflineWindow());
    EXPECT_FALSE(bonuses->BonusQueueInited.Value());
}

TEST_F(OfflineEarningsTest, EveryResumeRunsTheCheckAgainOnTheTimeThePauseStamped) {
    StartAway(240); // nothing to pay at start
    ASSERT_NE(CurrentWindow(), OfflineWindow());
    const float perSecond = game->TotalResourcesPerSec.Value();

    // A short pause: checked, nothing paid.
    rt.Engine().Pause(true);
    rt.Fakes().deviceClock.AdvanceSeconds(120);
    rt.Engine().Pause(false);
    rt.Step(0.6);
    EXPECT_EQ(LoggedCount("OfflineBonus. Current time: "), 2);
    EXPECT_NE(CurrentWindow(), OfflineWindow());

    // Two hours in the background: the window offers the fifth of those two hours.
    rt.Engine().Pause(true);
    rt.Fakes().deviceClock.AdvanceSeconds(7200);
    rt.Engine().Pause(false);
    rt.Step(0.6);
    ASSERT_EQ(CurrentWindow(), OfflineWindow());
    EXPECT_FLOAT_EQ(OfflineWindow()->GeneratedBonus(), OfflineAmount(7200, perSecond));

    // Another hour away with the window still open: the old one is closed and pays its amount, the new one opens.
    const float first = OfflineWindow()->GeneratedBonus();
    std::vector<double> paidWithoutExperience;
    auto watch =
        userData->AddResourcesWithoutExp.Subscribe([&](const double& a) { paidWithoutExperience.push_back(a); });
    rt.Engine().Pause(true);
    rt.Fakes().deviceClock.AdvanceSeconds(3600);
    rt.Engine().Pause(false);
    rt.Step(0.6);
    EXPECT_EQ(CurrentWindow(), OfflineWindow());
    EXPECT_EQ(OfflineWindow()->State(), Orvane::Common::Modules::UI::VisibilityState::Opened);
    EXPECT_FLOAT_EQ(OfflineWindow()->GeneratedBonus(), OfflineAmount(3600, perSecond));
    ASSERT_EQ(paidWithoutExperience.size(), 1u);
    EXPECT_DOUBLE_EQ(paidWithoutExperience[0], first);
}

TEST_F(OfflineEarningsTest, AnAmountLeftUnderAnotherWindowIsPaidOnceWhenANewOneComes) {
    StartAway(3600);
    const float first = OfflineWindow()->GeneratedBonus();
    Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUILevelBonus>()->Open.Execute();
    ASSERT_NE(CurrentWindow(), OfflineWindow()) << "another window stands over the offline one";
    std::vector<double> paid;
    auto watch = userData->AddResourcesWithoutExp.Subscribe([&](const double& a) { paid.push_back(a); });

    rt.Engine().Pause(true);
    rt.Fakes().deviceClock.AdvanceSeconds(3600);
    rt.Engine().Pause(false);
    rt.Step(0.6);
    ASSERT_EQ(CurrentWindow(), OfflineWindow());
    const float second = OfflineWindow()->GeneratedBonus();
    EXPECT_EQ(paid, std::vector<double>{first}) << "the first amount, paid plain";

    TapIn(*OfflineWindow(), "Panel/ClaimButton");
    // Whatever else is closed on the way back, neither amount is paid again.
    for (int i = 0; i < 4 && CurrentWindow() != Window<UI::UIMain>(); ++i)
        PressBack();
    EXPECT_EQ(paid, (std::vector<double>{first, second}));
}

} // namespace
} // namespace EventsTesting
