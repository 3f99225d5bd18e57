/*
 * Checks how the bird and the storm cloud cross the screen, take taps and pay out. Most tests
 * start a flight by setting SuggestingBonus or the storm's IsActive directly, then step the clock
 * and tap where the target is at that moment. A tapped bird leads to a confirmation window whose
 * answer starts the bonus or ends the offer; the sixth tap on a cloud leads, after an effect, to a
 * reward window. Signals, log lines and the current window show the outcome, so the order of
 * stepping and tapping matters throughout.
 */
#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/TutorialStage.h"
#include "game/managers/MLocalize.h"
#include "game/ui/CUIStormReward.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIStormReward.h"
#include "game/ui/UITutorial.h"
#include "tests/game/events/EventsGame.h"

namespace EventsTesting {
namespace {

using Orvane::Common::Modules::UI::VisibilityState;

// A game past its tutorial, an hour after its last save is not needed here: a short absence starts the queue.
class SkyTest : public EventsGame {
protected:
    void SetUp() override {
        SavedPlayer save;
        save.level = 1;
        save.lastPlayTime = 1000;
        Start(save, 1100);
        // Takes the game past the half second that the offline check waits, so the check does not
        // fall into the middle of a test. The absence is 1100 - 1000 = 100 s.
        rt.Step(0.6);
    }
    float Tint() { return MainScreen().Find("GameTint")->GetComponent<Aeon::Image>()->Alpha(); }
    bool Raining() { return MainScreen().Find("Rain")->ActiveSelf() && rt.Logs().Count(Aeon::LogLevel::Error) == 0; }
    Aeon::Vec2 CloudOnScreen() { return OnScreen(stormInfo->CloudButton()->GetTransform().Position()); }
    Aeon::Vec2 BirdOnScreen() { return OnScreen(birdInfo->BirdButton()->GetTransform().Position()); }
    UI::UIConfirmBonus* Confirm() { return Window<UI::UIConfirmBonus>(); }

    // Wherever a flying thing shows on the screen, its middle takes the player's tap and no element of the main
    // screen covers it: checked at its middle and at the middles of the sides of the picture around it.
    void ExpectInTheOpen(Aeon::SceneObject& target, Aeon::Vec2 halfSize, const char* what) {
        const Aeon::Vec2 middle = OnScreen(target.GetTransform().Position());
        // Only the horizontal position decides. With a half width of 45, a middle at x = -46 is
        // skipped because its right side is at -1.
        if (middle.x + halfSize.x < 0 || middle.x - halfSize.x > 720) return; // not in sight
        // Lets the caller prove that checks took place; a target that stayed out of sight would
        // otherwise pass.
        ++pointsInSight;
        auto& input = screen->Input().System();
        input.RaycastAll(middle, hits);
        // The target may be anywhere in the list of hits here. Whether something lies over it is
        // decided below, by the topmost hit at each point.
        const bool under = std::any_of(hits.begin(), hits.end(), [&](const auto& h) { return h.object == &target; });
        EXPECT_TRUE(under) << what << " cannot be tapped at " << middle.x << "," << middle.y;
        const Aeon::Vec2 points[] = {middle,
                                     {middle.x - halfSize.x, middle.y},
                                     {middle.x + halfSize.x, middle.y},
                                     {middle.x, middle.y - halfSize.y},
                                     {middle.x, middle.y + halfSize.y}};
        // The corners of the picture are not probed. A point may have no object under it, hence
        // the null check in the message.
        for (const Aeon::Vec2 p : points) {
            const Aeon::RaycastHit top = input.Raycast(p);
            EXPECT_FALSE(top.overlay) << what << " at " << middle.x << "," << middle.y << " is hidden at " << p.x << ","
                                      << p.y << " by " << (top.object ? top.object->Name() : "?");
        }
    }
    std::vector<Aeon::RaycastHit> hits;
    int pointsInSight = 0;
};

TEST_F(SkyTest, AStormLeftAloneDarkensTheWorldForItsDriftAndThenEndsItself) {
    storm->IsActive.SetValue(true); // as the storm manager does, 30 s after a turn of the queue
    EXPECT_TRUE(Logged("Release storm."));
    ASSERT_TRUE(stormInfo->Drifting());
    rt.Step(1.05);
    EXPECT_NEAR(Tint(), 0.5f, 0.01f);
    EXPECT_TRUE(MainScreen().Find("Rain")->ActiveSelf());
    // The steps so far add up to 1.05 + 18.5 = 19.55 s and the next one makes 20.55 s, so the
    // drift has to end between the two.
    rt.Step(18.5);
    EXPECT_TRUE(storm->IsActive.Value()) << "still drifting at 19.5 s";
    rt.Step(1);
    EXPECT_FALSE(storm->IsActive.Value()) << "a storm nobody taps ends when its cloud has drifted off";
    EXPECT_TRUE(Logged("Storm finished flight."));
    EXPECT_FALSE(stormInfo->Cloud()->ActiveSelf());
    rt.Step(1.05);
    EXPECT_NEAR(Tint(), 0.0f, 0.01f);
}

TEST_F(SkyTest, SixTapsOnTheCloudDestroyItAndTheRewardWindowPaysHalfTheLevelBonus) {
    storm->IsActive.SetValue(true);
    rt.Step(2);
    // Read before the first tap, since each tap shrinks the cloud and the later comparison needs
    // the full size.
    const float defaultScale = stormInfo->Cloud()->GetTransform().LocalScale().x;
    for (int tap = 1; tap <= 5; ++tap) {
        Tap(CloudOnScreen());
        EXPECT_EQ(stormInfo->ClicksLeft(), 6 - tap);
    }
    EXPECT_TRUE(Logged("Storm clicked. Clicks left = 1"));
    // With one click of six left, the cloud's size and the tint have fallen by the same factor,
    // 0.5833 or 7/12. For the tint that gives 0.5833 x 0.5, about 0.29.
    EXPECT_NEAR(stormInfo->Cloud()->GetTransform().LocalScale().x, defaultScale * 0.5833f, 0.001f);
    EXPECT_NEAR(Tint(), 0.5833f * 0.5f, 0.01f);
    Tap(CloudOnScreen());
    EXPECT_TRUE(Logged("Storm destroyed!"));
    EXPECT_FALSE(stormInfo->Cloud()->ActiveSelf());
    auto* reward = Window<UI::UIStormReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(CurrentWindow(), reward) << "the reward waits for the destruction effect";
    rt.Step(1.05);
    ASSERT_EQ(CurrentWindow(), reward);
    EXPECT_FALSE(storm->IsActive.Value());
    EXPECT_EQ(Reported("REMOVE_STORM_DEBAFF"), 1);

    // At level 1 the reward is half of the first entry's level-up bonus.
    const float bonus = userData->LevelsData[0].levelUpBonus * 0.5f;
    EXPECT_EQ(TextIn(reward->GameObject(), "Panel/Amount/Value"), App::FormatFloat(bonus));
    std::vector<bool> stormBonuses;
    auto watch = userData->AddStormBonus.Subscribe([&](const bool& doubled) { stormBonuses.push_back(doubled); });
    TapIn(*reward, "Panel/RewardedButton");
    // Comparing the whole list checks two things at once: the reward was paid a single time, and
    // it was the doubled one.
    EXPECT_EQ(stormBonuses, std::vector<bool>{true});
    EXPECT_EQ(Reported("PLAYER_GET_STORM_X2"), 2);
    EXPECT_NE(CurrentWindow(), reward);
}

TEST_F(SkyTest, TheStormRewardWindowClosedByTheBackKeyPaysThePlainReward) {
    storm->IsActive.SetValue(true);
    rt.Step(1);
    for (int tap = 0; tap < 6; ++tap)
        Tap(CloudOnScreen());
    // The reward window becomes current only after the destruction effect. Without this wait the
    // back key would reach another window and no reward would be paid.
    rt.Step(1.05);
    ASSERT_EQ(CurrentWindow(), Window<UI::UIStormReward>());
    std::vector<bool> stormBonuses;
    auto watch = userData->AddStormBonus.Subscribe([&](const bool& doubled) { stormBonuses.push_back(doubled); });
    PressBack();
    EXPECT_EQ(stormBonuses, std::vector<bool>{false});
    EXPECT_EQ(Reported("PLAYER_GET_STORM_X2"), 0);
}

TEST_F(SkyTest, TheFirstStormIsTheTutorialsLastStageAndDestroyingItCompletesIt) {
    storm->IsActive.SetValue(true);
    // The stage is looked up a frame after the storm begins, so the tutorial has had time to react
    // to it.
    rt.Frames(1);
    ASSERT_NE(tutorial->CurrentStage.Value(), nullptr);
    EXPECT_EQ(&tutorial->CurrentStage.Value()->GameObject(), &stormInfo->CloudButton()->GameObject());
    // The hand points at the cloud on the screen and goes with it as it drifts.
    auto* overlay = rt.Engine().ActiveScene()->FindObjectOfType<UI::UITutorial>();
    ASSERT_NE(overlay, nullptr);
    // Looks twice, 4 s and 8 s after that first frame, because a hand that pointed well once but
    // stayed put would pass a single look.
    for (int check = 0; check < 2; ++check) {
        rt.Step(4);
        ASSERT_NE(overlay->Hand(), nullptr);
        auto* hand = dynamic_cast<Aeon::RectTransform*>(&overlay->Hand()->GameObject().GetTransform());
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->GameObject().ActiveInHierarchy());
        const Aeon::RectF r = hand->ScreenRect();
        const Aeon::Vec2 cloud = CloudOnScreen();
        // the hand's rectangle, with room for its tapping bounce, holds the cloud's middle
        EXPECT_TRUE(cloud.x > r.x - 60 && cloud.x < r.x + r.w + 60 && cloud.y > r.y - 60 && cloud.y < r.y + r.h + 60)
            << "cloud at " << cloud.x << "," << cloud.y << "; hand " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    for (int tap = 0; tap < 6; ++tap)
        Tap(CloudOnScreen());
    rt.Step(1.05);
    const auto& done = *tutorial->CompletedStages;
    EXPECT_NE(std::find(done.begin(), done.end(), 12), done.end());
}

TEST_F(SkyTest, TheBirdPathsAreTheTemplatesAndTheirMirroredTwinsAndEveryOneIsFlown) {
    const auto& paths = birdInfo->FlightPaths();
    ASSERT_EQ(paths.size(), 6u);
    int mirrored = 0;
    for (auto* path : paths) {
        const std::string& name = path->GameObject().Name();
        // The suffix has nine characters. The length test comes first because size() - 9 would
        // wrap around for a shorter name and compare would throw. "Path mirrored" has 13
        // characters, so the comparison starts at index 4. The condition adds 1 or 0.
        mirrored += name.size() > 9 && name.compare(name.size() - 9, 9, " mirrored") == 0;
    }
    EXPECT_EQ(mirrored, 3);
    std::set<const Aeon::Fx::BezierPath*> flown;
    // The game picks the path, so offers are repeated until the set holds all six. The bound of 60
    // makes a path that is never picked fail the test instead of hanging it.
    for (int offer = 0; offer < 60 && flown.size() < paths.size(); ++offer) {
        bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
        flown.insert(birdInfo->CurrentPath());
        // Ends the offer at once, so the next round can start a new flight without waiting out
        // this one.
        bird->SuggestingFinished.Execute();
    }
    EXPECT_EQ(flown.size(), paths.size());
}

TEST_F(SkyTest, TheBirdAndTheCloudFlyClearOfTheMainScreensWidgetsOnEveryPath) {
    // The booster's column is on the screen in both its looks: offered, then running with its extension offered.
    for (int look = 0; look < 2; ++look) {
        if (look == 1) {
            booster->Activate.Execute();
            // Waits up to 120 s for the extension to be offered. If it does not come, the
            // assertions below stop the test.
            for (int second = 0; second < 120 && !booster->SuggestingIncrease.Value(); ++second)
                rt.Step(1);
            rt.Step(0.5);
            ASSERT_TRUE(MainScreen().Find("BonusX2/Running")->ActiveInHierarchy());
            ASSERT_TRUE(MainScreen().Find("BonusX2/Extend")->ActiveInHierarchy());
        } else {
            ASSERT_TRUE(MainScreen().Find("BonusX2/Offer")->ActiveInHierarchy());
        }
        ASSERT_TRUE(MainScreen().Find("BonusX2/Duration")->ActiveInHierarchy());
        // Starts again for each look of the column, so the second round cannot pass on points
        // counted in the first.
        pointsInSight = 0;
        std::set<const Aeon::Fx::BezierPath*> flown;
        for (int offer = 0; offer < 200 && flown.size() < birdInfo->FlightPaths().size(); ++offer) {
            bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
            ASSERT_TRUE(birdInfo->Flying());
            // A path already checked is cut short, which saves simulated time; a new one is
            // followed to the end of its flight.
            if (!flown.insert(birdInfo->CurrentPath()).second) {
                bird->SuggestingFinished.Execute();
                continue;
            }
            while (birdInfo->Flying()) {
                ExpectInTheOpen(birdInfo->BirdButton()->GameObject(), {45, 45}, "the bird");
                rt.Step(0.2);
            }
        }
        EXPECT_EQ(flown.size(), birdInfo->FlightPaths().size());
        // A flight is over within 15.1 s, so steps of 0.2 s give about 75 checks each and 450 for
        // six paths. The bound of 300 asks for about two thirds of them. It is tested before the
        // clouds add their own points.
        EXPECT_GT(pointsInSight, 6 * 50) << "most of every flight is in sight";

        std::set<const Aeon::Fx::BezierPath*> drifted;
        for (int storms = 0; storms < 40 && drifted.size() < stormInfo->FlightPaths().size(); ++storms) {
            // A storm has to be over before the flag is set again, since setting it to true while
            // it is already true would start nothing new. This loop also waits out a drift on a
            // path already seen, which the inner loop skips.
            while (stormInfo->Drifting())
                rt.Step(0.5);
            storm->IsActive.SetValue(true);
            ASSERT_TRUE(stormInfo->Drifting());
            const bool newPath = drifted.insert(stormInfo->CurrentPath()).second;
            while (newPath && stormInfo->Drifting()) {
                ExpectInTheOpen(stormInfo->CloudButton()->GameObject(), {130, 70}, "the storm cloud");
                rt.Step(0.25);
            }
        }
        EXPECT_EQ(drifted.size(), stormInfo->FlightPaths().size());
    }
}

TEST_F(SkyTest, AnUntappedBirdCrossesTheSkyInItsFlightTimeAndTheOfferEnds) {
    bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
    ASSERT_TRUE(birdInfo->Flying());
    const Aeon::Vec2 start = BirdOnScreen();
    // About half of the flight; the second step brings the total to 7.5 + 7.6 = 15.1 s, just past
    // its end.
    rt.Step(7.5);
    const Aeon::Vec2 middle = BirdOnScreen();
    EXPECT_GT(middle.x, 0);
    EXPECT_LT(middle.x, 720);
    EXPECT_GT(middle.y, 0);
    // The y axis grows upwards here, so being below the top bar means being under 1280 - 230 =
    // 1050.
    EXPECT_LT(middle.y, 1280 - 230) << "below the top bar";
    EXPECT_GT(std::abs(middle.x - start.x), 200) << "it crosses the screen";
    rt.Step(7.6);
    EXPECT_FALSE(birdInfo->Flying());
    EXPECT_TRUE(Logged("Bird finished flight."));
    // The end of the flight has to clear both the bird's own flag and the queue's current bonus.
    EXPECT_FALSE(bird->Suggesting.Value());
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
}

TEST_F(SkyTest, ATappedBirdAsksWithTheBirdsTitleAndPictureAndAcceptedItBurstsAndPays) {
    bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
    rt.Step(2);
    Tap(BirdOnScreen());
    ASSERT_EQ(CurrentWindow(), Confirm());
    EXPECT_EQ(Confirm()->WindowVariant(), 1);
    EXPECT_EQ(TextIn(Confirm()->GameObject(), "Panel/Header/Title"),
              Managers::MLocalize::Table().Get("KEY_BONUS_BIRD_TITLE"));
    EXPECT_TRUE(Confirm()->GameObject().Find("Panel/Bird")->ActiveSelf());
    EXPECT_FALSE(Confirm()->GameObject().Find("Panel/Ruler")->ActiveSelf());
    EXPECT_FALSE(birdInfo->Bird()->ActiveSelf()) << "the bird has left the sky";
    EXPECT_TRUE(bird->Suggesting.Value()) << "the offer stands until the answer";

    int ticks = 0;
    // Subscribed before the accept button is tapped, because the first tick comes during that tap.
    // The other four follow within the next 5.1 s.
    auto watch = bird->Tick.Subscribe([&] { ++ticks; });
    TapIn(*Confirm(), "Panel/AcceptButton");
    EXPECT_NE(CurrentWindow(), Confirm());
    EXPECT_TRUE(bird->IsActive.Value());
    EXPECT_EQ(ticks, 1) << "the first tick at once";
    EXPECT_TRUE(birdInfo->Bird()->ActiveSelf()) << "it bursts where it was";
    EXPECT_EQ(Reported("Bonus_Bird_activated"), 1);
    rt.Step(5.1);
    EXPECT_FALSE(bird->IsActive.Value());
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(birdInfo->Bird()->ActiveSelf()) << "the burst is over";
}

TEST_F(SkyTest, ABirdOfferedAgainDuringABurstFliesAtItsOwnSize) {
    bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
    rt.Step(2);
    Tap(BirdOnScreen());
    TapIn(*Confirm(), "Panel/AcceptButton");
    rt.Step(0.7); // growing as it bursts
    // Makes sure the burst really has enlarged the bird; otherwise the size checks at the end
    // would prove nothing.
    ASSERT_GT(std::abs(birdInfo->Bird()->GetTransform().LocalScale().y), 1.1f);
    // The value goes through None so that setting Bird again is a change and starts a new offer.
    // The running bonus is switched off before that.
    bonuses->SuggestingBonus.SetValue(Bonuses::None);
    bird->IsActive.SetValue(false);
    bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
    ASSERT_TRUE(birdInfo->Flying());
    rt.Step(1.5); // past the moment the burst would have hidden it
    EXPECT_TRUE(birdInfo->Bird()->ActiveSelf());
    // The absolute value allows a bird flipped by a negative x scale. The y scale has to be +1
    // itself, so an upside-down bird would fail.
    EXPECT_FLOAT_EQ(std::abs(birdInfo->Bird()->GetTransform().LocalScale().x), 1);
    EXPECT_FLOAT_EQ(birdInfo->Bird()->GetTransform().LocalScale().y, 1);
}

TEST_F(SkyTest, EachOpeningOfTheStormRewardWindowPaysOnceAndOnlyOnce) {
    auto window = Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIStormReward>();
    std::vector<bool> stormBonuses;
    auto watch = userData->AddStormBonus.Subscribe([&](const bool& doubled) { stormBonuses.push_back(doubled); });
    // Opening the window directly leaves out the storm and its effect. Two openings before any
    // closing show whether the second payment is kept while the first is still on the screen.
    window->Open.Execute(); // two storms destroyed, two rewards due
    window->Open.Execute();
    PressBack();
    EXPECT_EQ(stormBonuses.size(), 1u);
    // The first back key paid for one opening and left the window due for the other, so this press
    // pays the second and uncovers the main screen.
    PressBack();
    EXPECT_EQ(stormBonuses.size(), 2u);
    EXPECT_EQ(CurrentWindow(), Window<UI::UIMain>());
    PressBack(); // the main screen's back asks to leave and pays nothing
    EXPECT_EQ(stormBonuses.size(), 2u);
}

struct CloseCase {
    const char* name;
    bool backKey;
};

// Each case runs as a test of its own with a fresh SetUp, so the first way of closing leaves
// nothing behind for the second.
class ConfirmationCloseTest : public SkyTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ConfirmationCloseTest, ClosingTheBirdsConfirmationWithoutAcceptingEndsTheOffer) {
    bonuses->SuggestingBonus.SetValue(Bonuses::Bird);
    rt.Step(2);
    Tap(BirdOnScreen());
    ASSERT_EQ(CurrentWindow(), Confirm());
    if (GetParam().backKey)
        PressBack();
    else
        TapIn(*Confirm(), "Panel/NoButton");
    EXPECT_NE(CurrentWindow(), Confirm());
    EXPECT_FALSE(bird->Suggesting.Value());
    EXPECT_FALSE(bird->IsActive.Value());
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
    // The panel may still be visible while it closes; what must not hold is a visible panel
    // together with the Opened state.
    EXPECT_FALSE(Confirm()->GameObject().Find("Panel")->ActiveInHierarchy() &&
                 Confirm()->State() == VisibilityState::Opened);
    // Compares two truth values, so the log line is required after the back key and forbidden
    // after the No button, which is an answer in itself.
    EXPECT_EQ(GetParam().backKey, Logged("Bonus confirmation closed without an answer; the offer is declined."));
}

// The case's name becomes the end of the test's name, so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ways, ConfirmationCloseTest,
                         ::testing::Values(CloseCase{"NoButton", false}, CloseCase{"BackKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace EventsTesting
