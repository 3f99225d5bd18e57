/*
 * Plays a first start of the real scene: the privacy notice holds the world still, and accepting
 * it begins the tutorial. Nothing is put into the store, so each test starts at the notice and
 * calls Accept to get to stage 1. From there stages are ended by tapping the helper's button or
 * the dimmed area, and the tests follow the overlay, its helper, bubble and hand, and the list of
 * completed stages. The members are looked up once, because a test here stays on one runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/TutorialStage.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIPrivacyNotice.h"
#include "game/ui/UITutorial.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace {

using namespace Tessel::Aeonfold;
using Aeon::LogLevel;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIManagerX;

// A first start of the real game scene: the notice, then the tutorial's overlay, played with the player's fingers.
class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.LoadScene("GameProd");
        rt.Step(1.5);
        manager = rt.Engine().ActiveScene()->FindObjectOfType<UIManagerX>();
        overlay = rt.Engine().ActiveScene()->FindObjectOfType<UI::UITutorial>();
        ui = Orvane::Common::Modules::Modules::All.Resolve<CUI>();
        tutorial = App::Managers.Resolve<CTutorial>();
        userData = App::Managers.Resolve<CUserData>();
        ASSERT_TRUE(manager && overlay && ui && tutorial && userData);
    }
    // Counts errors as well as exceptions, so a first start has to run without either.
    void TearDown() override {
        EXPECT_EQ(rt.Logs().Count(LogLevel::Exception), 0);
        EXPECT_EQ(rt.Logs().Count(LogLevel::Error), 0);
    }

    void TapAt(Aeon::SceneObject& o) { screen.Tap(o); }
    // Used with the notice on top. The second that follows gives the notice time to close and
    // stage 1 time to appear.
    void Accept() {
        TapAt(*rt.Engine().ActiveScene()->Find("App/Windows/UIManagerX/UIPrivacyNotice/Panel/ContinueButton"));
        rt.Step(1);
    }
    Aeon::SceneObject* HelperButton() const { return overlay->HelperButtonObject(); }
    void TapHelperButton() {
        // The button exists just while a bubble is shown. If it is missing, this method fails and
        // returns, but the calling test goes on.
        ASSERT_NE(HelperButton(), nullptr);
        TapAt(*HelperButton());
        rt.Step(1);
    }
    // Somewhere on the dim, away from the helper and its bubble.
    void TapTheDim() {
        screen.Input().Tap(600, 1150);
        rt.Step(1);
    }
    const std::vector<int>& Completed() const { return *tutorial->CompletedStages; }

    // Declared before the screen, which is built from it and must be destroyed before it.
    Aeon::Testing::TestRuntime rt;
    Aeon::Testing::TestScreen screen{rt};
    UIManagerX* manager = nullptr;
    UI::UITutorial* overlay = nullptr;
    std::shared_ptr<CUI> ui;
    std::shared_ptr<CTutorial> tutorial;
    std::shared_ptr<CUserData> userData;
};

TEST_F(FirstStartTest, TheNoticeStopsTheWorldUntilContinueThenTheTutorialBegins) {
    auto* notice = manager->Window<UI::UIPrivacyNotice>();
    ASSERT_EQ(ui->CurrentWindow.Value(), notice);
    EXPECT_EQ(Aeon::Time::TimeScale(), 0.0f);
    const double before = userData->AllResourcesAmount.Value();
    // Thirty seconds at a time scale of 0 must add nothing, so the amounts are compared for exact
    // equality.
    rt.Step(30);
    EXPECT_EQ(userData->AllResourcesAmount.Value(), before) << "no trip pays behind the notice";
    EXPECT_EQ(tutorial->CurrentStage.Value(), nullptr) << "the tutorial waits for the acceptance";

    Accept();
    EXPECT_EQ(Aeon::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(userData->ViewedPrivacyNotice->Value());
    // The game has not been quit at this point, so the acceptance must have been stored by itself
    // and not by the shutdown.
    EXPECT_TRUE(rt.Fakes().store.Get("GameData").has_value()) << "saved at once";
    EXPECT_EQ(ui->CurrentWindow.Value(), manager->Window<UI::UIMain>()) << "the notice closed";
    ASSERT_NE(tutorial->CurrentStage.Value(), nullptr);
    EXPECT_EQ(tutorial->CurrentStage.Value()->StageNumber(), 1);
    EXPECT_TRUE(overlay->AreaIsOn());
    ASSERT_NE(overlay->Helper()->CurrentBubble(), nullptr);
    EXPECT_EQ(overlay->Helper()->CurrentBubble()->BubbleType(), Configs::HelperBubbleEnum::TopRight);
    EXPECT_EQ(overlay->Helper()->CurrentBubble()->MessageText()->GetText(),
              "Welcome, chief! Your tribe is ready to grow into a great civilization.");
    EXPECT_TRUE(HelperButton()->ActiveInHierarchy()) << "an OK helper shows its button";
}

TEST_F(FirstStartTest, TheBackKeyOnTheNoticeAsksToLeaveAndTheNoticeStays) {
    auto* notice = manager->Window<UI::UIPrivacyNotice>();
    // The first press opens the exit question over the notice and the second closes it again;
    // neither may count as accepting the notice.
    screen.Input().PressBack();
    rt.Step(0.5);
    EXPECT_NE(ui->CurrentWindow.Value(), notice) << "the exit question is asked over the notice";
    EXPECT_EQ(Aeon::Time::TimeScale(), 0.0f);
    screen.Input().PressBack(); // and goes back again
    rt.Step(1);
    EXPECT_EQ(ui->CurrentWindow.Value(), notice) << "the notice is still there, unaccepted";
    EXPECT_FALSE(userData->ViewedPrivacyNotice->Value());
    // Closing the exit question must not set the time running again, because the notice below
    // still holds it.
    EXPECT_EQ(Aeon::Time::TimeScale(), 0.0f) << "the world waits while the notice is up";
    Accept();
    EXPECT_EQ(Aeon::Time::TimeScale(), 1.0f);
}

TEST_F(FirstStartTest, ABubbleShownAgainStandsWhereItsTemplatePutsIt) {
    Accept();
    UI::UITutorialHelper* helper = overlay->Helper();
    // Looks up the current bubble on each call, so the same lambda measures both the first bubble
    // and the one shown later.
    auto centre = [&] { return Aeon::Testing::TestScreen::CentreOf(helper->CurrentBubble()->GameObject()); };
    rt.Step(1);
    const Aeon::Vec2 first = centre();
    // The address is kept to prove the reuse later; a newly made bubble would stand in the right
    // place anyway and the test would show nothing.
    const Aeon::SceneObject* firstBubble = &helper->CurrentBubble()->GameObject();
    // Around the helper's middle, up and to the right, as the template places it.
    auto* owl = dynamic_cast<Aeon::RectTransform*>(&helper->GameObject().GetTransform());
    const Aeon::RectF o = owl->ScreenRect();
    // Measured from the helper's middle, with y growing upwards, so the bubble's centre must lie
    // more than 100 to the right and more than 100 above.
    EXPECT_GT(first.x, o.x + o.w / 2 + 100);
    EXPECT_GT(first.y, o.y + o.h / 2 + 100);

    // Stage 2 (another placement), stage 3, then a stage of the first placement again: the same bubble, reused.
    TapHelperButton();
    TapHelperButton();
    // A copy of the data of stage 5, shown by hand on the helper, so stages 3 and 4 need not be
    // played to reach it.
    Configs::TutorialStageData again = *tutorial->Settings.Value()->GetStageDataByNumber(5);
    helper->Hide();
    helper->Show(again);
    rt.Step(1);
    ASSERT_EQ(&helper->CurrentBubble()->GameObject(), firstBubble) << "taken from the pool again";
    const Aeon::Vec2 second = centre();
    // Half a pixel is allowed for rounding. An offset left over from the earlier showing would be
    // expected to move the bubble by more.
    EXPECT_NEAR(second.x, first.x, 0.5f);
    EXPECT_NEAR(second.y, first.y, 0.5f);
}

TEST_F(FirstStartTest, TheOverlayStepsAsideForTheExitQuestionAskedDuringAStage) {
    Accept();
    EXPECT_FALSE(overlay->SteppedAside());
    screen.Input().PressBack();
    rt.Step(0.5);
    ASSERT_NE(ui->CurrentWindow.Value(), manager->Window<UI::UIMain>()) << "the exit question is current";
    EXPECT_TRUE(overlay->SteppedAside()) << "the dim must not cover the question";
    TapAt(*rt.Engine().ActiveScene()->Find("App/Windows/UIManagerX/UIExitFromGame/Panel/NoButton"));
    EXPECT_EQ(ui->CurrentWindow.Value(), manager->Window<UI::UIMain>()) << "the tap reached the question's button";
    // A tap on the dim completes a stage, so if the overlay had still caught this tap, stage 1
    // would be in the list now.
    EXPECT_TRUE(Completed().empty()) << "and did not complete the stage behind it";
    EXPECT_FALSE(overlay->SteppedAside());
    // The stage interrupted by the question is still open and ends as usual by its own button.
    TapHelperButton();
    EXPECT_EQ(Completed(), (std::vector<int>{1}));
}

// One run through stages 1 to 4, in which each part relies on the stage reached by the part before
// it.
TEST_F(FirstStartTest, HelperStagesCompleteByTheirButtonOrByTheDimAndTheHandSwipesUntilItsStageEnds) {
    Accept();
    TapTheDim(); // stage 1 by the dimmed area
    EXPECT_EQ(Completed(), (std::vector<int>{1}));
    ASSERT_NE(tutorial->CurrentStage.Value(), nullptr);
    EXPECT_EQ(tutorial->CurrentStage.Value()->StageNumber(), 2);

    // Stage 2 swipes its hand next to the bubble's button, again and again.
    UI::UITutorialHand* hand = overlay->Hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->GameObject().Parent(), HelperButton()) << "a hand in the main canvas goes with its target";
    // The hand is a child of the button, so this position is relative to the button and does not
    // change when the bubble moves.
    const float startX = hand->GetTransform().LocalPosition().x;
    float leftmost = startX;
    // Watches 300 frames and keeps the smallest x, because the swipe repeats and the hand may be
    // back near its start by the last frame.
    for (int i = 0; i < 5 * 60; ++i) {
        rt.Frames(1);
        leftmost = std::min(leftmost, hand->GetTransform().LocalPosition().x);
        ASSERT_TRUE(hand->IsPlaying());
    }
    EXPECT_LT(leftmost, startX - 150) << "it slid to the left";
    // Shown again for the same stage, the hand is the same one.
    overlay->StartStage(tutorial->CurrentStage.Value());
    EXPECT_EQ(overlay->Hand(), hand);

    // The first storm's stage may complete in between: the pieces of stage 2 stay.
    tutorial->StageCompleted.Execute(12);
    EXPECT_EQ(overlay->Hand(), hand);
    EXPECT_TRUE(overlay->Helper()->IsShown());
    EXPECT_TRUE(overlay->AreaIsOn());

    TapHelperButton(); // stage 2 by its button
    EXPECT_EQ(overlay->Hand(), nullptr) << "the hand went back to its pool";
    // The pooled hand is switched off but not destroyed, which is why the old pointer can still be
    // read here.
    EXPECT_FALSE(hand->GameObject().ActiveSelf());
    // The list keeps the order of completion and is not sorted: the storm's 12 came between stages
    // 1 and 2.
    EXPECT_EQ(Completed(), (std::vector<int>{1, 12, 2}));
    TapHelperButton(); // stage 3

    // Stage 4 happens on the road, without the helper: the dim is off so taps reach the world.
    ASSERT_NE(tutorial->CurrentStage.Value(), nullptr);
    EXPECT_EQ(tutorial->CurrentStage.Value()->StageNumber(), 4);
    EXPECT_FALSE(overlay->AreaIsOn());
    EXPECT_FALSE(overlay->Helper()->IsShown());

    // A bubble without a button shows only its message.
    ASSERT_EQ(overlay->Helper()->CurrentBubble(), nullptr);
    // Filled in by hand and given straight to the helper, so this bubble appears without the
    // tutorial entering another stage.
    Configs::TutorialStageData data;
    data.stageNumber = 99;
    data.helperMessageKey = "KEY_TUTORIAL_STAGE_9";
    data.helperType = Configs::HelperTypeEnum::WithoutButton;
    data.helperBubble = Configs::HelperBubbleEnum::BottomLeft;
    overlay->Helper()->Show(data);
    ASSERT_NE(overlay->Helper()->CurrentBubble(), nullptr);
    EXPECT_EQ(overlay->Helper()->CurrentBubble()->BubbleType(), Configs::HelperBubbleEnum::BottomLeft);
    // The bubble still has its button component; for a helper without a button its object is
    // switched off, so the pointer can be followed here.
    EXPECT_FALSE(overlay->Helper()->CurrentBubble()->HelperButton()->GameObject().ActiveSelf());
    overlay->Helper()->Hide();
}

} // namespace
