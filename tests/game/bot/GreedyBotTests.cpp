#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/bot/PlayerBot.h"
#include "game/bot/PlayerHands.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HumanInfo.h"
#include "game/data/GameData.h"
#include "game/managers/CGame.h"
#include "game/managers/CUserData.h"
#include "game/managers/MSave.h"
#include "game/ui/CUIStormReward.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace Tessel::Aeonfold::Bot {
namespace {

using Aeon::Testing::TestRuntime;
using Aeon::Testing::TestScreen;

// The events of a run, counted by kind and by their first word: "purchase upgrade-human" and "claim storm".
std::map<std::string, int> CountEvents(const BotReport& report) {
    std::map<std::string, int> counts;
    for (const auto& row : report.Rows()) {
        const std::string first = row.detail.substr(0, row.detail.find(' '));
        ++counts[row.event + " " + first];
    }
    return counts;
}

// The real game scene from a fresh store, played by a bot the way the program's headless mode plays it.
class BotRun {
public:
    explicit BotRun(Strategy strategy, double calendarSeconds) {
        EXPECT_TRUE(PlayerBot::PrepareFirstStart());
        screen = std::make_unique<TestScreen>(rt);
        rt.LoadScene("GameProd");
        bot = std::make_unique<PlayerBot>(rt.Engine(), strategy, rt.Fakes().deviceClock, calendarSeconds);
    }
    void Play() {
        while (!bot->Done() && !rt.Engine().QuitRequested()) {
            if (!bot->InSession()) {
                bot->SkipToNextSession();
                continue;
            }
            bot->BeforeFrame(TestRuntime::FrameSeconds);
            rt.Engine().Tick(TestRuntime::FrameSeconds);
            bot->AfterFrame();
        }
        bot->Finish();
    }

    TestRuntime rt;
    std::unique_ptr<TestScreen> screen;
    std::unique_ptr<PlayerBot> bot;
};

TEST(GreedyBot, ThirtyMinutesFromAFreshStartBuyInEveryWindowClaimEveryRewardAndOpenTheVikings) {
    auto run = std::make_unique<BotRun>(Strategy::Greedy, 30 * 60);
    run->Play();
    const auto counts = CountEvents(run->bot->Report());
    auto count = [&counts](const std::string& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    };

    // Every kind of window and lock panel was used.
    for (const char* kind :
         {"unlock-human", "upgrade-human", "upgrade-house", "unlock-house", "unlock-building", "upgrade-building",
          "advance-building", "upgrade-town-hall", "advance-town-hall", "unlock-civilization"})
        EXPECT_GE(count(std::string("purchase ") + kind), 1) << kind;
    // Every reward that comes within the half hour, and the offers that lead to them.
    for (const char* reward : {"claim level", "claim storm", "claim bird", "claim ruler", "offer booster"})
        EXPECT_GE(count(reward), 1) << reward;
    EXPECT_GE(count("civilization Vikings"), 1);
    EXPECT_EQ(run->rt.Logs().Count(Aeon::LogLevel::Exception), 0);
    EXPECT_EQ(run->rt.Logs().Count(Aeon::LogLevel::Error), 0);
    // No purchase the bot started came to nothing.
    EXPECT_FALSE(run->rt.Logs().Contains(Aeon::LogLevel::Warning, "Bot: could not"));

    // The game goes to the background, which saves; the save holds the Vikings.
    run->rt.Engine().Pause(true);
    auto saved = Managers::MSave::LoadWithStatus<Data::GameData>(Managers::MSave::GameDataKey);
    ASSERT_EQ(saved.status, Managers::LoadStatus::Loaded);
    bool vikings = false;
    for (const auto& civ : saved.record->CivilizationsRx)
        vikings = vikings || (civ && civ->CivilizationTypeRx.Value() == Civilizations::Vikings);
    EXPECT_TRUE(vikings);
    const int level = saved.record->LevelRx.Value();
    EXPECT_GE(level, 6);
    const auto text = run->rt.Fakes().store.Get(Managers::MSave::GameDataKey);
    ASSERT_TRUE(text.has_value());
    run.reset();

    // And the next start of the game plays on from it: the Vikings stand unlocked in the world.
    TestRuntime again;
    again.Fakes().store.Set(Managers::MSave::GameDataKey, *text);
    TestScreen screen(again);
    again.LoadScene("GameProd");
    std::shared_ptr<CGame> game;
    for (int frame = 0; frame < 240 && !(game && game->SystemsIsInitialized.Value()); ++frame) {
        again.Frames(1);
        game = App::Managers.Resolve<CGame>();
    }
    ASSERT_TRUE(game && game->SystemsIsInitialized.Value());
    const World world = World::Find(*again.Engine().ActiveScene());
    bool vikingsUnlocked = false;
    for (const auto* civ : world.civilizations)
        if (civ->CivilizationType() == Civilizations::Vikings) vikingsUnlocked = civ->IsUnlocked.Value();
    EXPECT_TRUE(vikingsUnlocked);
    EXPECT_EQ(again.Logs().Count(Aeon::LogLevel::Error), 0);
}

// A reward window that comes up by itself while the fingers are in the middle of a purchase (the storm's reward a
// moment after its last tap) is answered first, and the purchase goes on where it was: at any step of the row.
class InterruptedPurchaseTest : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedPurchaseTest, TheWindowIsAnsweredAndThePurchaseGoesThrough) {
    TestRuntime rt;
    ASSERT_TRUE(PlayerBot::PrepareFirstStart());
    TestScreen screen(rt);
    rt.LoadScene("GameProd");
    std::shared_ptr<CGame> game;
    for (int frame = 0; frame < 240 && !(game && game->SystemsIsInitialized.Value()); ++frame) {
        rt.Frames(1);
        game = App::Managers.Resolve<CGame>();
    }
    ASSERT_TRUE(game && game->SystemsIsInitialized.Value());
    rt.Step(2); // the start's offline check has run and the main screen is up
    auto userData = App::Managers.Resolve<CUserData>();
    userData->AddResourcesWithoutExp.Execute(1e6);

    const World world = World::Find(*rt.Engine().ActiveScene());
    std::vector<Goal> goals;
    CollectGoals(world, goals);
    const auto goal = std::find_if(goals.begin(), goals.end(), [&](const Goal& g) {
        return g.kind == Goal::Kind::UpgradeHuman && g.requiredLevel <= userData->Level.Value();
    });
    ASSERT_NE(goal, goals.end());
    const int levelBefore = goal->human->Level.Value();

    PlayerHands hands(rt.Engine());
    std::vector<std::string> claims;
    hands.SetInterruptionListener([&](const std::string& what) { claims.push_back(what); });
    int result = -1;
    ASSERT_TRUE(hands.Buy(*goal, [&](bool done) { result = done ? 1 : 0; }));
    auto reward = Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIStormReward>();
    ASSERT_NE(reward, nullptr);
    bool opened = false;
    for (int frame = 0; frame < 60 * 30 && hands.Busy(); ++frame) {
        if (frame == GetParam()) {
            reward->Open.Execute();
            opened = true;
        }
        hands.Step();
        rt.Frames(1);
    }
    ASSERT_TRUE(opened) << "the row was over before the window came";
    EXPECT_FALSE(hands.Busy());
    EXPECT_EQ(result, 1) << "the purchase went through";
    EXPECT_EQ(goal->human->Level.Value(), levelBefore + 1);
    EXPECT_EQ(claims, std::vector<std::string>{"storm x2"}) << "the window was answered, doubled";
    EXPECT_FALSE(rt.Logs().Contains(Aeon::LogLevel::Warning, "Bot:"));
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0);
}

// Frames after the start of the row: before the window opener is pressed, while the house window opens, inside
// it, while it closes.
INSTANTIATE_TEST_SUITE_P(AtEveryStep, InterruptedPurchaseTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6));

} // namespace
} // namespace Tessel::Aeonfold::Bot
