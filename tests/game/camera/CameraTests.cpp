#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "game/Enums.h"
#include "game/app/App.h"
#include "game/components/VisibilityComponent.h"
#include "game/configs/TutorialSettings.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CCamera.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/managers/MCamera.h"
#include "tests/support/FirstRunScreens.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace {

using namespace Tessel::Aeonfold;
using Aeon::Vec2;

constexpr float Civ = 10.08f;
// The last civilization: the highest the camera goes.
constexpr int LastCiv = static_cast<int>(AllCivilizations.size());
constexpr float Top = (LastCiv - 1) * Civ;

// The real game scene of a first run: the camera over the world, the drag surface on the world's root and the
// main screen's input blocker. Fingers go down in the middle of the screen, where only the world lies under them.
class CameraTest : public ::testing::Test {
protected:
    void Start(bool tutorialDone = true) {
        rt.LoadScene("GameProd");
        Aeon::Testing::SkipFirstRunScreens(rt);
        rt.Step(1.2); // the main screen's cover has lifted
        tutorial = App::Managers.Resolve<CTutorial>();
        bonuses = App::Managers.Resolve<CBonuses>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(bonuses, nullptr);
        if (tutorialDone) CompleteTutorial();
        camera = rt.Engine().ActiveScene()->FindObjectOfType<Managers::MCamera>();
        contract = App::Managers.Resolve<CCamera>();
        userData = App::Managers.Resolve<CUserData>();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(contract, nullptr);
        ASSERT_NE(contract->Camera, nullptr);
    }

    void TearDown() override {
        EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Exception), 0);
        EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0);
    }

    // As the player finishes it: every stage of the chain reports completed.
    void CompleteTutorial() {
        const int stages = tutorial->Settings.Value()->stageTargetForComplete;
        for (int stage = 1; stage <= stages; ++stage)
            tutorial->StageCompleted.Execute(stage);
        ASSERT_TRUE(tutorial->IsCompleted.Value());
    }

    float Y() const { return camera->GetTransform().Position().y; }
    float TargetY() const { return camera->TargetPosition().y; }
    void FlyTo(int civ) {
        contract->ScrollToClosestForUnlockCiv.Execute(civ);
        rt.Step(1.6);
    }
    bool BlockerShown() {
        return rt.Engine().ActiveScene()->Find("App/Windows/UIManagerX/UIMain/BlockInput")->ActiveSelf();
    }
    // A finger from `fromY`: past the drag threshold first, then `dy` pixels (up is positive) over `frames`
    // frames, still for `restFrames`, then lifted. `during` runs in the last frame of the travel.
    void Drag(float fromY, float dy, int frames, int restFrames, const std::function<void()>& during = {}) {
        auto& in = screen.Input();
        const float sign = dy >= 0 ? 1.0f : -1.0f;
        in.Down({360, fromY});
        rt.Frames(1);
        const float begin = fromY + 11 * sign;
        in.Move({360, begin});
        rt.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            in.Move({360, begin + dy * static_cast<float>(i) / static_cast<float>(frames)});
            rt.Frames(1);
        }
        if (during) during();
        rt.Frames(restFrames);
        in.Up({360, begin + dy});
        rt.Frames(1);
    }

    // Steps until the camera stands still and reports whether it stands on a civilization's centre.
    bool SettlesCentred(double seconds = 8) {
        float last = Y();
        int still = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && still < 30; ++frame) {
            rt.Frames(1);
            still = std::fabs(Y() - last) < 1e-5f && !camera->IsGliding() ? still + 1 : 0;
            last = Y();
        }
        return still >= 30 && std::fabs(Y() - Civ * std::round(Y() / Civ)) < 1e-3f;
    }
    int CivAt() const { return static_cast<int>(std::lround(Y() / Civ)) + 1; }

    Aeon::Testing::TestRuntime rt;
    Aeon::Testing::TestScreen screen{rt};
    std::shared_ptr<CTutorial> tutorial;
    std::shared_ptr<CBonuses> bonuses;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CCamera> contract;
    Managers::MCamera* camera = nullptr;
};

TEST_F(CameraTest, TheCameraStartsOnTheNewestCivilizationAndFliesWhereItIsSent) {
    Start();
    EXPECT_EQ(Y(), 0) << "a first run starts on the first civilization";
    contract->ScrollToClosestForUnlockCiv.Execute(3);
    EXPECT_TRUE(camera->IsFocusingOnCiv());
    rt.Step(1.0);
    EXPECT_NEAR(Y(), 2 * Civ, 1e-4);
    rt.Step(0.4);
    EXPECT_TRUE(camera->IsFocusingOnCiv()) << "held half a second beyond the flight";
    rt.Step(0.2);
    EXPECT_FALSE(camera->IsFocusingOnCiv());
    EXPECT_NEAR(TargetY(), 2 * Civ, 1e-4);
}

TEST_F(CameraTest, ADragMovesTheCameraAgainstTheFingerAndARestingReleaseDoesNotGlide) {
    Start();
    FlyTo(3);
    bool shownDuringDrag = false;
    float targetAtRelease = 0;
    Drag(300, 640, 20, 6, [&] { // up by half the screen height
        shownDuringDrag = BlockerShown();
        targetAtRelease = TargetY();
    });
    EXPECT_TRUE(shownDuringDrag) << "taps are swallowed while the finger drags";
    EXPECT_FALSE(BlockerShown());
    EXPECT_NEAR(targetAtRelease, 2 * Civ - Civ / 2, 1e-3) << "half a screen of finger is half a civilization";
    EXPECT_FALSE(camera->IsGliding());
    EXPECT_EQ(camera->ScrollVelocity(), 0);
    EXPECT_NEAR(Y(), 2 * Civ - Civ / 2, 0.1) << "the release starts from where the finger left it";
    EXPECT_TRUE(SettlesCentred(3.5)) << "even half way between two civilizations the pull brings one to the centre, "
                                        "within three seconds (and stays there half a second)";
}

TEST_F(CameraTest, AFlickGlidesAtMostPointFourUnitsAFrameAndFadesOutOverOneAndAHalfSeconds) {
    Start();
    FlyTo(3);
    Drag(1100, -900, 3, 0); // a very fast flick downwards (300 px a frame): the world goes down, the camera up
    ASSERT_TRUE(camera->IsGliding());
    EXPECT_FLOAT_EQ(camera->ScrollVelocity(), 0.4f) << "capped";
    std::vector<float> steps;
    float last = TargetY();
    for (int frame = 0; frame < 100 && camera->IsGliding(); ++frame) {
        rt.Frames(1);
        steps.push_back(TargetY() - last);
        last = TargetY();
    }
    ASSERT_GT(steps.size(), 60u);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(steps[i], 0.4f + 1e-5f);
        EXPECT_LE(steps[i], steps[i - 1] + 1e-5f) << "the glide only slows";
    }
    EXPECT_LE(steps.size(), 91u) << "it is over after 1.5 s";
    EXPECT_NEAR(steps[44], 0.4f * (1 - 45.0f / 90), 0.02f) << "half the velocity half way";
}

TEST_F(CameraTest, TheCameraStaysBetweenTheFirstCivilizationAndTheTop) {
    Start();
    Drag(200, 900, 10, 0); // the camera would go below the first civilization
    rt.Step(2);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(TargetY(), 0);

    FlyTo(LastCiv);
    EXPECT_NEAR(Y(), Top, 1e-4);
    Drag(1100, -900, 10, 0); // and above the last one
    rt.Step(2);
    EXPECT_FLOAT_EQ(Y(), Top);
    EXPECT_FLOAT_EQ(TargetY(), Top);
}

TEST_F(CameraTest, ACameraAtRestNearACivilizationCreepsOntoItAndSnapsTheLastBit) {
    Start();
    FlyTo(2);
    Drag(400, 0.5f / Civ * 1280, 4, 6); // leaves the camera half a unit below the second civilization
    float gapMax = 0;
    for (int frame = 0; frame < 120; ++frame) {
        rt.Frames(1);
        gapMax = std::max(gapMax, TargetY() - Y());
    }
    EXPECT_LE(gapMax, 0.06f + 1e-4f) << "the target is never more than a step ahead of the camera";
    EXPECT_GT(gapMax, 0.03f);
    EXPECT_EQ(TargetY(), Civ) << "snapped exactly";
    EXPECT_NEAR(Y(), Civ, 1e-3);
}

// Whatever the finger does, the camera comes to rest on the centre of a civilization; an ordinary flick moves it
// by one civilization at most, and only a strong one by two.
TEST_F(CameraTest, EveryDragAndFlickSettlesCentredOnACivilizationAndAFlickMovesOneCivilization) {
    struct Case {
        const char* what;
        float dy; // finger travel in pixels, up is positive (the camera goes down)
        int frames;
        int restFrames;
        int minMove, maxMove; // civilizations the camera ends away from the fourth one, downwards negative
    };
    const Case cases[] = {
        {"a slow drag of a third of the screen, released at rest", -430, 30, 6, 0, 0},
        {"a slow drag of two thirds of the screen, released at rest", -850, 40, 6, 1, 1},
        {"a drag released just short of half way", 620, 30, 6, 0, 0},
        {"a drag released just past half way", 660, 30, 6, -1, -1},
        {"a short gentle flick springs back", -240, 8, 0, 0, 0},
        {"a flick of a third of the screen in a tenth of a second", -430, 6, 0, 1, 1},
        {"the same flick downwards", 430, 6, 0, -1, -1},
        {"a quick flick of 80 pixels a frame", -480, 6, 0, 1, 1},
        {"a quick flick of 100 pixels a frame over half the screen", 600, 6, 0, -1, -1},
        {"a strong flick of half the screen in a fifteenth of a second", -640, 4, 0, 1, 2},
        {"the strongest flick over the whole screen", -1000, 3, 0, 1, 3},
    };
    Start();
    userData->SetLastOpenedCiv.Execute(LastCiv);
    for (const Case& c : cases) {
        FlyTo(4);
        rt.Step(0.5);
        Drag(c.dy > 0 ? 200 : 1100, c.dy, c.frames, c.restFrames);
        EXPECT_TRUE(SettlesCentred()) << c.what << ": rests at y " << Y();
        const int moved = CivAt() - 4;
        EXPECT_GE(moved, c.minMove) << c.what;
        EXPECT_LE(moved, c.maxMove) << c.what;
    }
}

// A tap that stops a glide leaves the camera wherever it stood; from there the pull still finds a civilization.
TEST_F(CameraTest, ATapThatStopsAGlideStillLetsTheCameraSettleOnACivilization) {
    Start();
    userData->SetLastOpenedCiv.Execute(LastCiv);
    FlyTo(2);
    Drag(1100, -640, 4, 0); // strong: the glide runs fast for a while
    ASSERT_TRUE(camera->IsGliding());
    rt.Frames(12);
    ASSERT_GT(std::fabs(camera->ScrollVelocity()), 0.06f);
    auto& in = screen.Input();
    in.Down({360, 640});
    rt.Frames(1);
    EXPECT_FALSE(camera->IsGliding()) << "the finger stops the glide";
    in.Up({360, 640});
    rt.Frames(1);
    EXPECT_TRUE(SettlesCentred()) << "rests at y " << Y();
}

TEST_F(CameraTest, ARulerOrBirdBonusFliesToTheNewestCivilizationAndIgnoresDragsMeanwhile) {
    Start();
    userData->SetLastOpenedCiv.Execute(4);
    for (Bonuses bonus : {Bonuses::Ruler, Bonuses::Bird}) {
        FlyTo(1);
        bonuses->ActiveBonus.SetValue(bonus);
        rt.Step(0.3);
        Drag(300, 640, 10, 0); // heard while the camera flies, and forgotten
        rt.Step(0.8);
        EXPECT_NEAR(Y(), 3 * Civ, 1e-4);
        rt.Step(0.6);
        EXPECT_FALSE(camera->IsFocusingOnCiv());
        EXPECT_NEAR(TargetY(), 3 * Civ, 1e-4);
        rt.Step(0.5);
        EXPECT_NEAR(Y(), 3 * Civ, 1e-4);
        bonuses->ActiveBonus.SetValue(Bonuses::None);
    }
}

TEST_F(CameraTest, DuringTheTutorialDragsDoNotMoveTheCameraAndAfterItItStartsFromWhereItStands) {
    Start(false);
    Drag(1000, -640, 10, 6);
    rt.Step(1);
    EXPECT_EQ(Y(), 0);
    contract->ScrollToClosestForUnlockCiv.Execute(2); // flights still fly
    rt.Step(1.6);
    EXPECT_NEAR(Y(), Civ, 1e-4);

    CompleteTutorial();
    rt.Step(1);
    EXPECT_NEAR(Y(), Civ, 1e-4) << "no drag from the tutorial is left over";
    float targetAtRelease = 0;
    Drag(1000, -640, 10, 6, [&] { targetAtRelease = TargetY(); });
    EXPECT_NEAR(targetAtRelease, Civ + Civ / 2, 1e-3) << "the finger moves the camera now";
    EXPECT_TRUE(SettlesCentred());
}

TEST_F(CameraTest, ASpriteIsVisibleOnlyWhileTheCameraSeesIt) {
    Start();
    auto& probe = rt.AddFromJson(R"({"name": "Probe", "components": [
        {"type": "SpriteRenderer", "fields": {"_sprite": {"asset": "Art/World/pearl.svg"}}},
        {"type": "VisibilityComponent"}]})");
    auto* visibility = probe.GetComponent<Components::VisibilityComponent>();
    EXPECT_FALSE(visibility->IsVisible.Value()) << "unseen until the camera first sees it";
    EXPECT_EQ(visibility->Renderer(), probe.GetComponent<Aeon::SpriteRenderer>());
    rt.Frames(1);
    EXPECT_TRUE(visibility->IsVisible.Value());
    FlyTo(3);
    EXPECT_FALSE(visibility->IsVisible.Value());
    FlyTo(1);
    EXPECT_TRUE(visibility->IsVisible.Value());
}

} // namespace
