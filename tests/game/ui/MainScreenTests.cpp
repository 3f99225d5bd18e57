/*
 * Tests of the main screen, run in the GameProd scene through its window manager. MainScreenTest
 * loads the scene, skips the first-run screens and resolves the tutorial, the user data and the
 * window contract; its tests then execute commands on these, step the runtime's clock and read
 * back texts, fills, alphas and active flags from the window's objects. MainScreenDrawingTest runs
 * the same scene on a software renderer and checks pixels, text widths and font sizes. Displayed
 * values change over time, so a test must step far enough for a rise, fade or flight to end before
 * it reads the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/Enums.h"
#include "game/app/App.h"
#include "game/configs/TutorialSettings.h"
#include "game/managers/CCamera.h"
#include "game/managers/CConfig.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/managers/MLocalize.h"
#include "game/ui/CUIExitFromGame.h"
#include "game/ui/CUISettings.h"
#include "game/ui/UIExitFromGame.h"
#include "game/ui/UIMain.h"
#include "game/ui/UISettings.h"
#include "tests/support/FirstRunScreens.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace {

using namespace Tessel::Aeonfold;
using Aeon::LogLevel;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIBaseX;
using Orvane::Common::Modules::UI::UIManagerX;

// The real game scene, a first run, with its window manager and main screen, on the null renderer with scripted
// input.
class MainScreenTest : public ::testing::Test {
protected:
    // Loads the scene and gathers what the tests work with. A failed ASSERT in here keeps the test
    // body from running on a null pointer.
    void SetUp() override {
        rt.LoadScene("GameProd");
        Aeon::Testing::SkipFirstRunScreens(rt);
        // Read before the three frames below, so that a test can check the cover as the load left
        // it. If the object is not found the field keeps -1, which fails the check for 1.
        if (auto* cover = rt.Engine().ActiveScene()->Find("App/Windows/UIManagerX/UIMain/Cover"))
            coverAlphaAtLoad = cover->GetComponent<Aeon::CanvasGroup>()->Alpha();
        rt.Frames(3);
        tutorial = App::Managers.Resolve<CTutorial>();
        ASSERT_NE(tutorial, nullptr);
        userData = App::Managers.Resolve<CUserData>();
        ui = Orvane::Common::Modules::Modules::All.Resolve<CUI>();
        manager = rt.Engine().ActiveScene()->FindObjectOfType<UIManagerX>();
        ASSERT_NE(manager, nullptr);
        main = manager->Window<UI::UIMain>();
        ASSERT_NE(main, nullptr);
        contract = UIManagerX::Windows.Resolve<UI::CUIMain>();
        ASSERT_NE(contract, nullptr);
        ASSERT_NE(userData, nullptr);
        ASSERT_TRUE(userData->IsInitialized.Value());
    }
    // The language table is reached through a static call, so a test that switches it could leave
    // its language to the next one. The two log counts fail a test that logged an exception or an
    // error, even if its own checks passed.
    void TearDown() override {
        Managers::MLocalize::Table().SetLanguage("English");
        EXPECT_EQ(rt.Logs().Count(LogLevel::Exception), 0);
        EXPECT_EQ(rt.Logs().Count(LogLevel::Error), 0);
    }

    // As the player finishes it: every stage of the chain reports completed.
    void CompleteTutorial() {
        // Stages are numbered from 1 and the target itself is reported too: with a target of 3 the
        // loop executes 1, 2 and 3.
        const int stages = tutorial->Settings.Value()->stageTargetForComplete;
        for (int stage = 1; stage <= stages; ++stage)
            tutorial->StageCompleted.Execute(stage);
        ASSERT_TRUE(tutorial->IsCompleted.Value());
    }

    // The path is relative to the main screen's object and must exist there, since the result of
    // Find is dereferenced; the helpers below that go through Part share this rule.
    Aeon::SceneObject& Part(const char* path) { return *main->GameObject().Find(path); }
    std::string TextOf(const char* path) { return Part(path).GetComponent<Aeon::Text>()->GetText(); }
    std::string Amount() { return TextOf("TopBar/Counter/Amount"); }
    std::string Rounded() { return TextOf("TopBar/Counter/Rounded/Text"); }
    float Fill() { return Part("TopBar/Level/Bar/Fill").GetComponent<Aeon::Image>()->FillAmount(); }
    bool LevelUpShown() { return Part("TopBar/LevelUpButton").ActiveSelf(); }
    Aeon::Vec2 CentreOf(const char* path) { return Aeon::Testing::TestScreen::CentreOf(Part(path)); }
    // Spends to nothing, then earns `amount` and lets the counter finish rising.
    void SetResources(double amount) {
        // Subtracting the whole balance first makes the result exactly amount, whatever was held
        // before. The 1.05 s step outlasts the rise, whose ten steps come 0.1 s apart.
        userData->SubtractResources.Execute(userData->AllResourcesAmount.Value());
        userData->AddResourcesWithoutExp.Execute(amount);
        rt.Step(1.05);
    }

    // Declared first because screen is built from it and members are initialised in this order;
    // being destroyed last, it also outlives the shared pointers below.
    Aeon::Testing::TestRuntime rt;
    Aeon::Testing::TestScreen screen{rt};
    int owner = 0;
    float coverAlphaAtLoad = -1;
    std::shared_ptr<CTutorial> tutorial;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CUI> ui;
    std::shared_ptr<UI::CUIMain> contract;
    // Not owned: both point at components of the loaded scene and are valid only as long as it is.
    UIManagerX* manager = nullptr;
    UI::UIMain* main = nullptr;
};

TEST_F(MainScreenTest, TheMainScreenIsCurrentAndItsCoverLiftsOnceTheWorldIsBound) {
    EXPECT_EQ(ui->CurrentWindow.Value(), main);
    auto* cover = Part("Cover").GetComponent<Aeon::CanvasGroup>();
    EXPECT_EQ(coverAlphaAtLoad, 1.0f) << "opaque while the world is being bound";
    EXPECT_TRUE(cover->BlocksRaycasts());
    // After this step the cover must be both transparent and open to touches; an invisible cover
    // that still blocked raycasts would swallow taps meant for the buttons under it.
    rt.Step(1.1);
    EXPECT_EQ(cover->Alpha(), 0.0f);
    EXPECT_FALSE(cover->BlocksRaycasts());
    EXPECT_FALSE(Part("TopBar/DevButton").ActiveSelf()) << "no developer button in a player's build";
    EXPECT_FALSE(Aeon::Input::MultiTouchEnabled());
    // The contract carries a pointer to the scene object itself, so identity is compared, not a
    // name.
    EXPECT_EQ(contract->BlockInputObject, &Part("BlockInput"));
    EXPECT_EQ(static_cast<int>(main->GameObject().Find("Pearls")->ChildCount()), 10) << "ten pearls made ahead";
}

TEST_F(MainScreenTest, ASpendShowsAtOnceAndAGainRisesInTenSteps) {
    userData->SubtractResources.Execute(1);
    EXPECT_EQ(main->DisplayedResourcesAmount(), 0);

    userData->AddResourcesWithoutExp.Execute(160);
    // Read before a frame has run, the value must already be 16, the first tenth: 0 is not in the
    // expected set, so a rise that began later would fail.
    std::set<double> seen{main->DisplayedResourcesAmount()};
    // Sampling after single frames catches the values shown on the way. The set drops repeats, so
    // equality means that no step was skipped and no in-between value appeared. Multiples of 16
    // are exact in a double, so they can be compared directly.
    for (int frame = 0; frame < 70; ++frame) {
        rt.Frames(1);
        seen.insert(main->DisplayedResourcesAmount());
    }
    EXPECT_EQ(seen, (std::set<double>{16, 32, 48, 64, 80, 96, 112, 128, 144, 160})) << "a tenth every 0.1 s";

    // Overlapping rises each add only their own share.
    userData->AddResourcesWithoutExp.Execute(80);
    // The two gains overlap: 80 rises by 8 a step and 40 by 4, together from 160 to 280. Half a
    // second later both are under way, hence the strict bounds; after 0.6 s more both are done.
    rt.Frames(2);
    userData->AddResourcesWithoutExp.Execute(40);
    rt.Step(0.5);
    EXPECT_GT(main->DisplayedResourcesAmount(), 160);
    EXPECT_LT(main->DisplayedResourcesAmount(), 280);
    rt.Step(0.6);
    EXPECT_EQ(main->DisplayedResourcesAmount(), 280);
    EXPECT_EQ(Amount(), "280");
}

TEST_F(MainScreenTest, TheTwoCounterTextsChangeFormAtAHundred) {
    SetResources(160);
    ASSERT_EQ(main->DisplayedResourcesAmount(), 160);
    userData->SubtractResources.Execute(59.5); // spending is shown at once: 100.5 exactly
    ASSERT_EQ(main->DisplayedResourcesAmount(), 100.5);
    EXPECT_EQ(Amount(), "101") << "the long form above 100";
    EXPECT_EQ(Rounded(), "101") << "the compact form from 100";
    // 100.5 - 1.1 leaves 99.4, below the threshold of both texts: the long form keeps one decimal,
    // the compact one rounds to a whole number.
    userData->SubtractResources.Execute(1.1);
    EXPECT_EQ(Amount(), "99.4");
    EXPECT_EQ(Rounded(), "99");
    SetResources(1234567890);
    // In thousands the amount is 1,234,567.89, which rounds to 1,234,568 with the suffix k. The
    // compact form keeps one decimal of the billions, so 1.23 becomes 1.2b.
    EXPECT_EQ(Amount(), "1,234,568k");
    EXPECT_EQ(Rounded(), "1.2b");
    // Past the ends of the suffixes the counter writes a mantissa and a power of ten.
    SetResources(9.9999999999e71);
    // The suffix vg counts units of 1e63: the amount is 999,999,999.99 of them, and rounding
    // carries it to ten digits. The compact form rounds its mantissa up in the same way, from
    // 9.9999999999e71 to 1e72.
    EXPECT_EQ(Amount(), "1,000,000,000vg") << "the longest text of the long form";
    EXPECT_EQ(Rounded(), "1e72") << "beyond the largest float";
    // Still within the range of a float, whose largest value is about 3.4e38, so a suffix is
    // expected here: 330 times 1e36.
    SetResources(3.3e38);
    EXPECT_EQ(Rounded(), "330ud");
    // The largest double is about 1.7977e308. Rounded to one decimal that is 1.8e308, more than a
    // double can hold, so the rounded value can exist only as text.
    SetResources(std::numeric_limits<double>::max());
    EXPECT_EQ(Amount(), "1.8e308");
    EXPECT_EQ(Rounded(), "1.8e308");
}

TEST_F(MainScreenTest, TheBarSpansTheCurrentLevelAndTheLevelUpButtonShowsWhenItIsFull) {
    // Row n holds what level n needs on top of the rows before it, so a level's bounds are running
    // sums. With rows of 10, 20 and 30, level 3 would run from 30 to 60.
    const double first = userData->LevelsData[1].requiredExperience;
    EXPECT_EQ(TextOf("TopBar/Level/Bar/Caption"), "Level 1");
    EXPECT_EQ(main->CurrentLevelExp(), 0);
    EXPECT_EQ(main->RequiredExp(), first) << "level 1 runs from 0 to row 1's experience";
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(LevelUpShown());

    // Experience grows by one for every ResourcesForExperience earned after the tutorial.
    const double perPoint = App::Managers.Resolve<Managers::CConfig>()->CoreConfig().ResourcesForExperience;
    CompleteTutorial();
    // Resources for exactly two points of experience, so the bar must stand at 2 / first. The
    // comparison allows for float rounding.
    userData->AddResources.Execute(2 * perPoint);
    ASSERT_EQ(userData->Experience.Value(), 2);
    EXPECT_FLOAT_EQ(Fill(), static_cast<float>(2 / first));
    EXPECT_FALSE(LevelUpShown());
    // Brings the experience to first + 2, two points past the level; without a cap the ratio would
    // be above 1.
    userData->AddResources.Execute(first * perPoint);
    EXPECT_EQ(Fill(), 1) << "capped when the experience runs past the level";
    EXPECT_TRUE(LevelUpShown());

    // From level 1 to level 3. The first + 2 points earned so far are replaced by the lower bound
    // of the new level, the sum of rows 1 and 2, so the bar is empty again.
    userData->DevIncreaseLevel.Execute(2);
    EXPECT_EQ(TextOf("TopBar/Level/Bar/Caption"), "Level 3");
    const double rows12 = first + userData->LevelsData[2].requiredExperience;
    EXPECT_EQ(main->CurrentLevelExp(), rows12);
    EXPECT_EQ(main->RequiredExp(), rows12 + userData->LevelsData[3].requiredExperience);
    EXPECT_EQ(userData->Experience.Value(), rows12) << "the developer command starts the level afresh";
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(LevelUpShown());

    // The number of rows is also the highest level. The player stands at level 3, so top - 3 more
    // levels lead there.
    const int top = userData->LevelsData.Count();
    userData->DevIncreaseLevel.Execute(top - 3);
    ASSERT_EQ(userData->Level.Value(), top);
    // Equal bounds leave no span to divide by, and the bar is expected to be full in that case,
    // not empty.
    EXPECT_EQ(main->CurrentLevelExp(), main->RequiredExp()) << "at the top both bounds are the same sum";
    EXPECT_EQ(Fill(), 1);
    EXPECT_FALSE(LevelUpShown()) << "there is no level above";
    userData->AddResources.Execute(10 * perPoint);
    EXPECT_FALSE(LevelUpShown());

    // The caption must follow the switch at once, since no frame is run before it is read.
    // TearDown puts English back.
    Managers::MLocalize::Table().SetLanguage("French");
    EXPECT_EQ(TextOf("TopBar/Level/Bar/Caption"), "Niveau " + std::to_string(top));
}

TEST_F(MainScreenTest, TheBackKeyAsksToLeaveOnTheMainScreenAndGoesBackInAnyOtherWindow) {
    // Both windows are loaded with the manager, so they can be looked up before either has been
    // shown.
    auto* exit = manager->Window<UI::UIExitFromGame>();
    auto* settings = manager->Window<UI::UISettings>();
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(settings, nullptr);
    rt.Step(1.1); // the cover has lifted

    screen.Input().PressBack();
    EXPECT_EQ(ui->CurrentWindow.Value(), exit) << "on the main screen the back key asks whether to leave";
    screen.Input().PressBack();
    EXPECT_EQ(ui->CurrentWindow.Value(), main) << "and in the question it goes back";

    screen.Input().Tap(CentreOf("TopBar/SettingsButton"));
    ASSERT_EQ(ui->CurrentWindow.Value(), settings);
    screen.Input().PressBack();
    EXPECT_EQ(ui->CurrentWindow.Value(), main) << "back closed the settings window";
    // Had the main screen answered the same key press as the settings window, the question would
    // be open now. The single stack entry confirms that back removed one window and added none.
    EXPECT_EQ(exit->State(), Orvane::Common::Modules::UI::VisibilityState::Closed) << "without asking to leave";
    EXPECT_EQ(manager->Stack().size(), 1u);
    EXPECT_FALSE(rt.Engine().QuitRequested());
}

TEST_F(MainScreenTest, IncomeShowsAPearlFlyingFromWhereItWasEarnedToTheCounter) {
    // Counts the pearls in flight by the pool's own flag, not by scene objects, so the checks on
    // ActiveSelf and ChildCount below are independent of it.
    auto active = [&] {
        int n = 0;
        for (auto& item : main->GameObject().Find("Pearls")->GetComponent<UI::PearlIncomeAnimator>()->Pool())
            n += item->isActive ? 1 : 0;
        return n;
    };
    auto* pearls = main->GameObject().Find("Pearls");
    auto* animator = pearls->GetComponent<UI::PearlIncomeAnimator>();
    // One counter for the target-hit callback and one for the OnComplete event; both are expected
    // to go up once for a pearl that flew.
    int arrived = 0, completed = 0;
    animator->AddOnTargetHit([&] { ++arrived; });
    auto done = animator->OnComplete.Subscribe([&] { ++completed; });
    // The payload is a world position and an amount. A position out of view starts no pearl, and
    // the counts of 1 further down show that it raised no event either.
    contract->SpawnPearl.Execute({{0, 20, 0}, 5}); // two civilizations up: out of view
    EXPECT_EQ(active(), 0);

    contract->SpawnPearl.Execute({{0, 0, 0}, 1234}); // the centre of the screen
    ASSERT_EQ(active(), 1);
    Aeon::SceneObject* flying = nullptr;
    // A single pearl is in flight, so the active child is the one just sent off.
    for (auto& child : pearls->Children()) {
        if (child->ActiveSelf()) flying = child.get();
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->Find("Label")->GetComponent<Aeon::Text>()->GetText(), "1.23k");
    // The world origin lands in the middle of a 720 by 1280 screen, within half a pixel.
    const Aeon::Vec3 start = flying->GetTransform().Position();
    EXPECT_NEAR(start.x, 360, 0.5);
    EXPECT_NEAR(start.y, 640, 0.5);
    Aeon::Time::SetTimeScale(0); // the flight goes on while the game stands still
    // At 0.4 s the pearl is under way and higher than its start, as y grows upwards; by 0.85 s it
    // has landed, been hidden and reported once.
    rt.Step(0.4);
    EXPECT_GT(flying->GetTransform().Position().y, start.y);
    rt.Step(0.45);
    EXPECT_EQ(active(), 0);
    EXPECT_FALSE(flying->ActiveSelf());
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(completed, 1);
    Aeon::Time::SetTimeScale(1);

    // Twelve pearls against the ten made ahead: two more have to be created while the others are
    // still flying. They stay in the pool after landing, so the child count remains 12.
    for (int i = 0; i < 12; ++i)
        contract->SpawnPearl.Execute({{0.5f, 1, 0}, 1});
    EXPECT_EQ(active(), 12);
    EXPECT_EQ(pearls->ChildCount(), 12) << "the pool grows only when every pearl is in flight";
    rt.Step(1);
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(pearls->ChildCount(), 12);
    // The one pearl that flew before plus these twelve.
    EXPECT_EQ(arrived, 13);
    EXPECT_EQ(completed, 13);
}

// A flying pearl's amount is read on the way up and gone before it reaches the counter, whose digits it would cover.
TEST_F(MainScreenTest, AFlyingPearlsAmountFadesOutBeforeItReachesTheCounter) {
    SetResources(1000006e12);
    auto* pearls = main->GameObject().Find("Pearls");
    auto* counter = dynamic_cast<Aeon::RectTransform*>(&Part("TopBar/Counter").GetTransform());
    // Flights from the centre, the lower left and the upper right, so that the label comes to the
    // counter from different directions.
    for (Aeon::Vec3 from : {Aeon::Vec3{0, 0, 0}, Aeon::Vec3{-2.5f, -4.5f, 0}, Aeon::Vec3{2.5f, 3, 0}}) {
        contract->SpawnPearl.Execute({from, 5180});
        // The previous pass ends with its pearl landed, so the active child found here is the new
        // one.
        Aeon::SceneObject* flying = nullptr;
        for (auto& child : pearls->Children()) {
            if (child->ActiveSelf()) flying = child.get();
        }
        ASSERT_NE(flying, nullptr);
        auto* label = flying->Find("Label")->GetComponent<Aeon::Text>();
        auto* labelRect = dynamic_cast<Aeon::RectTransform*>(&flying->Find("Label")->GetTransform());
        EXPECT_EQ(label->GetText(), "5.18k");
        EXPECT_EQ(label->Alpha(), 1.0f) << "shown as it sets off";
        bool metTheCounter = false;
        // The loop ends when the pearl lands. The cap of 60 frames keeps a pearl that does not
        // land from hanging the test; the check after the loop then fails.
        for (int frame = 0; frame < 60 && flying->ActiveSelf(); ++frame) {
            rt.Frames(1);
            const Aeon::RectF a = labelRect->ScreenRect();
            const Aeon::RectF c = counter->ScreenRect();
            // The spans must overlap on both axes, and strictly, so rectangles that merely share
            // an edge do not count: for spans 10 to 20 and 20 to 30 the test 20 < 20 is false.
            const bool overlaps = a.x < c.XMax() && c.x < a.XMax() && a.y < c.YMax() && c.y < a.YMax();
            if (!overlaps) continue;
            metTheCounter = true;
            EXPECT_EQ(label->Alpha(), 0.0f) << "frame " << frame << ": the amount is still shown over the counter";
        }
        // Without this the test would also pass if the label stayed clear of the counter and the
        // alpha check above was skipped in every frame.
        EXPECT_TRUE(metTheCounter) << "the label's way crosses the counter";
        EXPECT_FALSE(flying->ActiveSelf());
    }
    // No frame runs between this spawn and the check, so the alpha must be back at 1 as soon as
    // the pearl is taken, not from its first step on.
    contract->SpawnPearl.Execute({{0, 0, 0}, 5180});
    for (auto& child : pearls->Children()) {
        if (child->ActiveSelf()) {
            EXPECT_EQ(child->Find("Label")->GetComponent<Aeon::Text>()->Alpha(), 1.0f)
                << "a pearl taken again from the pool shows its amount again";
        }
    }
}

TEST_F(MainScreenTest, TheStormDarkensTheWorldAndBringsRain) {
    auto* tint = Part("GameTint").GetComponent<Aeon::Image>();
    auto* rain = Part("Rain").GetComponent<Aeon::Fx::ParticleEmitter>();
    EXPECT_EQ(tint->Alpha(), 0);
    EXPECT_FALSE(Part("Rain").ActiveInHierarchy());

    // Game time stands still here, yet the tint has to reach its target, so this fade must run on
    // unscaled time.
    Aeon::Time::SetTimeScale(0);
    // The payload is the target alpha and the duration in seconds; the steps in this test go a
    // tenth of a second past the duration.
    contract->DarkenGameScreen.Execute({0.6f, 0.5f});
    contract->SwitchStorm.Execute(true);
    rt.Step(0.6);
    EXPECT_FLOAT_EQ(tint->Alpha(), 0.6f);
    EXPECT_TRUE(rain->IsPlaying());
    Aeon::Time::SetTimeScale(1);

    contract->SwitchStorm.Execute(false);
    contract->DarkenGameScreen.Execute({0, 1});
    rt.Step(1.1);
    // Emission is checked and not IsPlaying: ending the storm must stop new drops, whatever
    // becomes of those already falling.
    EXPECT_FALSE(rain->IsEmitting());
    EXPECT_EQ(tint->Alpha(), 0);
}

} // namespace

namespace {

// The game scene on a first run past its first-run screens, drawn in software; a test that switches the drawing off
// draws the frames it looks at itself.
class MainScreenDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(screen->Software(), nullptr);
        rt.LoadScene("GameProd");
        Aeon::Testing::SkipFirstRunScreens(rt);
    }

    // The screen is built from rt and picture refers into the screen, so these three must stay in
    // this order: members are initialised from top to bottom.
    Aeon::Testing::TestRuntime rt;
    std::unique_ptr<Aeon::Testing::TestScreen> screen = Aeon::Testing::TestScreen::Software(rt);
    Aeon::SoftwareRenderer& picture = *screen->Software();
};

// The main screen as the player sees it, drawn in software: the cover first, then the world with the top bar over it.
TEST_F(MainScreenDrawingTest, TheCoverHidesTheWorldUntilItIsBoundThenTheTopBarShowsOverIt) {
    // Colours count as alike when their channel differences add up to less than 12: 3 off in each
    // channel makes 9 and matches, 4 off makes 12 and does not. Alpha is left out.
    auto near = [](Aeon::Color32 a, Aeon::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12;
    };
    screen->Render().DrawFrame();
    const Aeon::Color32 cover{0x2e, 0x23, 0x40, 0xff};
    // With y growing upwards, 200 is low on the screen and 1200 is at the height of the top bar.
    EXPECT_TRUE(near(picture.PixelAt(360, 200), cover));
    EXPECT_TRUE(near(picture.PixelAt(100, 1200), cover)) << "the top bar waits under the cover too";

    screen->Render().SetDrawing(false); // only the frame looked at is drawn
    rt.Step(1.5);
    // The frame has to be asked for, as drawing is switched off; without it the picture would
    // still hold the cover from the first frame.
    screen->Render().DrawFrame();
    auto* main = rt.Engine().ActiveScene()->FindObjectOfType<UI::UIMain>();
    ASSERT_NE(main, nullptr);
    auto centre = [&](const char* path) { return Aeon::Testing::TestScreen::CentreOf(*main->GameObject().Find(path)); };
    const Aeon::Color32 world = picture.PixelAt(360, 200);
    EXPECT_FALSE(near(world, cover)) << "the world shows once it is bound";
    const Aeon::Vec2 pearl = centre("TopBar/Counter/PearlIcon");
    EXPECT_GT(pearl.y, 1100) << "the counter sits at the top of the screen";
    const Aeon::Color32 p = picture.PixelAt(static_cast<int>(pearl.x), static_cast<int>(pearl.y));
    // A sum above 600 needs channels that average more than 200 out of 255.
    EXPECT_GT(p.r + p.g + p.b, 600) << "the pearl is drawn, pale and bright";
    const Aeon::Vec2 bar = centre("TopBar/Level/Bar");
    const Aeon::Color32 b = picture.PixelAt(static_cast<int>(bar.x) + 80, static_cast<int>(bar.y) - 8);
    EXPECT_LT(b.r + b.g + b.b, 200) << "an empty bar is dark: no experience yet on a first run";
}

// Every amount the counter can show fits in its pill, beside the level badge, at a readable size.
TEST_F(MainScreenDrawingTest, TheCounterFitsEveryAmountBesideTheLevelBar) {
    screen->Render().SetDrawing(false);
    rt.Step(1.5);
    auto userData = App::Managers.Resolve<CUserData>();
    auto* main = rt.Engine().ActiveScene()->FindObjectOfType<UI::UIMain>();
    ASSERT_NE(main, nullptr);
    // The screen rectangle of a part. The path must exist and lead to a RectTransform, since both
    // the lookup and the cast are dereferenced.
    auto rectOf = [&](const char* path) {
        return dynamic_cast<Aeon::RectTransform*>(&main->GameObject().Find(path)->GetTransform())->ScreenRect();
    };
    struct Shown {
        const char* path;
        const char* pill;
        float rightLimit; // where the text must end: the pill's rim, or the level badge over the pill's end
        int minSize;
    };
    const Aeon::RectF badge = rectOf("TopBar/Level/Badge");
    const Aeon::RectF pill = rectOf("TopBar/Counter/Rounded");
    // The long text may run up to the left edge of the badge; the compact one has to stop 8 short
    // of its pill's right rim.
    const Shown texts[] = {{"TopBar/Counter/Amount", "TopBar/Counter", badge.x, 18},
                           {"TopBar/Counter/Rounded/Text", "TopBar/Counter/Rounded", pill.XMax() - 8, 14}};
    // The amounts bring out the different forms of the texts: whole, with a decimal, with a
    // suffix, ten digits with a suffix, and a power of ten. Width depends on the form, so the
    // largest number does not give the widest text.
    for (double amount : {0.0, 99.4, 1280.0, 123.5e6, 987654321.0, 999999999999.0, 3.3e38, 9.9999999999e71,
                          std::numeric_limits<double>::max()}) {
        // The balance is emptied first so that the counter shows amount itself and not a running
        // total; the step lets the rise end before the texts are measured.
        userData->SubtractResources.Execute(userData->AllResourcesAmount.Value());
        userData->AddResourcesWithoutExp.Execute(amount);
        rt.Step(1.05);
        screen->Render().DrawFrame();
        for (const Shown& t : texts) {
            auto* text = main->GameObject().Find(t.path)->GetComponent<Aeon::Text>();
            ASSERT_NE(text->DrawnTexture(), nullptr) << t.path;
            const Aeon::RectF r = rectOf(t.path);
            // The width comes from the rendered texture, because the rectangle tells where the
            // text may go and not how wide it came out.
            const float width = static_cast<float>(text->DrawnTexture()->PixelWidth());
            // Left-aligned text starts at the edge of its rectangle; other alignments are treated
            // as centred. In a rectangle from 100 that is 80 wide, a text 60 wide starts at 110
            // and ends at 170.
            const float left = text->Alignment() == Aeon::Text::Anchor::MiddleLeft ? r.x : r.x + (r.w - width) / 2;
            EXPECT_LE(left + width, t.rightLimit) << t.path << " runs over at " << amount << ": " << text->GetText();
            EXPECT_GE(left, rectOf(t.pill).x) << t.path << " at " << amount;
            EXPECT_GE(text->DrawnFontSize(), t.minSize) << t.path << " too small to read at " << amount;
        }
    }
}

// The top bar is an opaque panel: whatever civilization lies under it, the bar looks the same.
TEST_F(MainScreenDrawingTest, TheTopBarLooksTheSameOverEveryCivilization) {
    screen->Render().SetDrawing(false);
    rt.Step(1.5);
    auto camera = App::Managers.Resolve<CCamera>();
    // Points of the bar between its pieces, and one on the counter's pill: 1280 - y from the top.
    const Aeon::Vec2 points[] = {
        {300, 1280 - 125}, {500, 1280 - 120}, {20, 1280 - 12}, {700, 1280 - 140}, {200, 1280 - 40}};
    std::vector<Aeon::Color32> first;
    std::vector<Aeon::Color32> worldBelow;
    for (int civ = 1; civ <= static_cast<int>(AllCivilizations.size()); ++civ) {
        // Civilizations are numbered from 1. The 1.6 s step gives the scroll time to end, so that
        // the frame is not taken halfway between two of them.
        camera->ScrollToClosestForUnlockCiv.Execute(civ);
        rt.Step(1.6);
        screen->Render().DrawFrame();
        // A point 400 under the top edge, below the bar, records which world was showing.
        worldBelow.push_back(picture.PixelAt(360, 1280 - 400));
        for (size_t i = 0; i < std::size(points); ++i) {
            const Aeon::Color32 c = picture.PixelAt(static_cast<int>(points[i].x), static_cast<int>(points[i].y));
            // The first civilization supplies the reference colours. The later ones must match
            // them exactly, so that even a slightly translucent bar would be noticed.
            if (civ == 1) {
                first.push_back(c);
                continue;
            }
            EXPECT_EQ(c.r, first[i].r) << "civilization " << civ << ", point " << i;
            EXPECT_EQ(c.g, first[i].g) << "civilization " << civ << ", point " << i;
            EXPECT_EQ(c.b, first[i].b) << "civilization " << civ << ", point " << i;
        }
    }
    // Guards against a camera that did not move, in which case the comparisons above would prove
    // nothing. A world counts as different if its sample differs from the first in red or green; a
    // difference in blue alone is not counted.
    int differentWorlds = 0;
    for (size_t i = 1; i < worldBelow.size(); ++i)
        differentWorlds += worldBelow[i].r != worldBelow[0].r || worldBelow[i].g != worldBelow[0].g ? 1 : 0;
    EXPECT_GE(differentWorlds, 6) << "the camera did show other civilizations below the bar";
}

} // namespace
