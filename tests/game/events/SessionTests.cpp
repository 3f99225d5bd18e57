/*
 * Plays twenty simulated minutes in quarter-second steps, once with a scripted player who answers
 * whatever is on the screen and once with nobody touching it. Both runs share a fixture that loads
 * a save, keeps the humans found at the start and follows the storms. After each step a test calls
 * WatchStorms, which compares the storm flag with the previous look to count storms and spot
 * humans still slowed afterwards. The verdicts come after the loop, from reported events, log
 * counts and, for the active player, the saved JSON.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/components/HumanMovement.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UILevelBonus.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIOfflineBonus.h"
#include "game/ui/UIStormReward.h"
#include "tests/game/events/EventsGame.h"

namespace EventsTesting {
namespace {

constexpr double SessionSeconds = 20 * 60;
constexpr double Look = 0.25; // how often the player looks at the screen

// Twenty minutes of play on a game past its tutorial, saved a minute ago (nothing to pay for the time away).
class SessionTest : public EventsGame {
protected:
    void SetUp() override {
        SavedPlayer save;
        save.level = 1;
        save.resources = 20;
        save.lastPlayTime = 9'940;
        Start(save, 10'000);
        // The list is taken once, so humans created later are not watched. It must not be empty,
        // or AnyHumanSlowed would always answer false and the slowdown counter would pass without
        // having checked anything.
        humans = rt.Engine().ActiveScene()->FindObjectsOfType<Components::HumanMovement>();
        ASSERT_FALSE(humans.empty());
    }
    bool AnyHumanSlowed() const {
        for (auto* h : humans)
            if (h->IsSlowedByStorm()) return true;
        return false;
    }
    bool Shown(const char* path) {
        Aeon::SceneObject* o = MainScreen().Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The storms as they came and went: humans slowed while one is up, back at full speed once it is gone.
    void WatchStorms() {
        // Call this once per step of Look, because it adds Look to the time since the storm by
        // itself. At the first look after a storm the time is 0 + 0.25, at the second 0.5, and at
        // the third 0.75, which is the first one past the 0.5 s grace.
        const bool up = storm->IsActive.Value();
        if (up && !stormUp) ++storms;
        if (!up && stormUp) sinceStormEnd = 0;
        if (up) slowedDuringStorm = slowedDuringStorm || AnyHumanSlowed();
        if (!up) {
            sinceStormEnd += Look;
            // A human in mid-step keeps its pace for at most a frame or two after the storm.
            if (sinceStormEnd > 0.5 && AnyHumanSlowed()) ++slowAfterStorm;
        }
        stormUp = up;
    }

    std::vector<Components::HumanMovement*> humans;
    bool stormUp = false;
    int storms = 0;
    // Starts far beyond the grace time, so that a human slowed before the first storm is counted
    // too.
    double sinceStormEnd = 100;
    bool slowedDuringStorm = false;
    // Counts looks, not humans: several slowed humans at one look add one.
    int slowAfterStorm = 0;
};

TEST_F(SessionTest, APlayerTapsEveryOfferAndTheStormAndClaimsTheLevelBonus) {
    std::vector<bool> stormRewards;
    auto stormWatch = userData->AddStormBonus.Subscribe([&](const bool& doubled) { stormRewards.push_back(doubled); });
    int levelUps = 0;
    auto levelWatch = userData->IncreaseLevel.Subscribe([&](const bool&) { ++levelUps; });
    double birdSeenFor = 0;
    for (double t = 0; t < SessionSeconds; t += Look) {
        rt.Step(Look);
        WatchStorms();
        Orvane::Common::Modules::UI::UIBaseX* current = CurrentWindow();
        // The branches are tried from top to bottom and at most one acts per look. Windows come
        // first, so nothing on the main screen is tapped while another window is current.
        if (auto* confirm = Window<UI::UIConfirmBonus>(); current == confirm) {
            TapIn(*confirm, "Panel/AcceptButton");
        } else if (auto* reward = Window<UI::UIStormReward>(); current == reward) {
            TapIn(*reward, "Panel/RewardedButton");
        } else if (auto* level = Window<UI::UILevelBonus>(); current == level) {
            TapIn(*level, "Panel/RewardedButton");
        } else if (current != Window<UI::UIMain>()) {
            // Windows without a branch of their own are closed with the back key, so they cannot
            // hold up the session.
            PressBack();
        } else if (Shown("BonusX2/Offer/ActivateButton")) {
            TapElement(*MainScreen().Find("BonusX2/Offer/ActivateButton"));
        } else if (Shown("BonusX2/Extend/IncreaseButton")) {
            TapElement(*MainScreen().Find("BonusX2/Extend/IncreaseButton"));
        } else if (ruler->Suggesting.Value() && ruler->SuggestingProgress.Value() > 0.2f) {
            TapElement(*MainScreen().Find("RulerOffer/Button"));
        } else if (birdInfo->Flying() && (birdSeenFor += Look) > 3) {
            // Wherever it is on its path now.
            Tap(OnScreen(birdInfo->BirdButton()->GetTransform().Position()));
        } else if (stormInfo->Drifting()) {
            Tap(OnScreen(stormInfo->CloudButton()->GetTransform().Position()));
        } else if (Shown("TopBar/LevelUpButton")) {
            TapElement(*MainScreen().Find("TopBar/LevelUpButton"));
        }
        if (!birdInfo->Flying()) birdSeenFor = 0;
    }

    EXPECT_EQ(Reported("Booster_5min_active"), 1) << "booster activated";
    EXPECT_EQ(Reported("Booster_15min_active"), 1) << "booster extended";
    EXPECT_GE(Reported("Bonus_Alfa_activated"), 1) << "ruler accepted";
    EXPECT_GE(Reported("Bonus_Bird_activated"), 1) << "bird tapped and accepted";
    EXPECT_GE(LoggedCount("Storm destroyed!"), 1);
    ASSERT_FALSE(stormRewards.empty());
    EXPECT_TRUE(stormRewards.front()) << "the doubled storm reward";
    EXPECT_GE(levelUps, 1);
    EXPECT_GE(Reported("Player_get_level_x2"), 1);
    EXPECT_EQ(slowAfterStorm, 0);

    // The saved game holds what was won.
    rt.Engine().Pause(true);
    const auto text = rt.Fakes().store.Get("GameData");
    ASSERT_TRUE(text.has_value());
    const auto saved = nlohmann::json::parse(*text);
    EXPECT_GE(saved["LevelRx"]["Value"].get<int>(), 2);
    EXPECT_DOUBLE_EQ(saved["AllResourcesAmountRx"]["Value"].get<double>(), Resources());
    EXPECT_GT(Resources(), 20 + 2 * userData->LevelsData[0].levelUpBonus);
    rt.Engine().Pause(false);
}

TEST_F(SessionTest, LeftAloneEveryOfferAndStormEndsByItselfAndTheQueueKeepsTurning) {
    for (double t = 0; t < SessionSeconds; t += Look) {
        rt.Step(Look);
        WatchStorms();
    }
    EXPECT_GE(LoggedCount("BonusQueue called."), 15);
    EXPECT_GE(LoggedCount("Ruler suggested."), 7);
    EXPECT_GE(LoggedCount("Bird suggested."), 7);
    EXPECT_EQ(LoggedCount("Bird finished flight."), LoggedCount("Bird suggested."));
    EXPECT_GE(storms, 10);
    // A storm still up when the loop ends has been released but has not finished, so it is taken
    // off the expected count.
    EXPECT_EQ(LoggedCount("Storm finished flight."), LoggedCount("Release storm.") - (storm->IsActive.Value() ? 1 : 0));
    EXPECT_TRUE(slowedDuringStorm);
    EXPECT_EQ(slowAfterStorm, 0) << "the humans are back at full speed after every storm";
    EXPECT_EQ(Reported("Bonus_Alfa_activated") + Reported("Bonus_Bird_activated"), 0);
}

} // namespace
} // namespace EventsTesting
