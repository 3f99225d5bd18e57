#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/app/App.h"
#include "game/managers/MLocalize.h"
#include "game/ui/CUILevelBonus.h"
#include "game/ui/UIBonusX2.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UILevelBonus.h"
#include "game/ui/UIRulerOffer.h"
#include "tests/game/events/EventsGame.h"

namespace EventsTesting {
namespace {

using Orvane::Common::Modules::UI::UIManagerX;

TEST(BoosterTimerText, MinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{65, "1m5"}, Case{249.7f, "4m9"}, Case{300, "5m0"}, Case{59.99f, "0m59"},
                          Case{1200, "20m0"}, Case{0.4f, "0m0"}, Case{-3, "0m0"}})
        EXPECT_EQ(UI::UIBonusX2::FormatTimer(c.seconds), c.text) << c.seconds;
}

class MainScreenWidgetTest : public EventsGame {
protected:
    void SetUp() override {
        SavedPlayer save;
        save.level = 1;
        save.lastPlayTime = 1000;
        Start(save, 1060);
    }
    bool Shown(const char* path) {
        Aeon::SceneObject* o = MainScreen().Find(path);
        return o && o->ActiveInHierarchy();
    }
    Aeon::SceneObject& Part(const char* path) { return *MainScreen().Find(path); }
    Aeon::CanvasGroup& RulerGroup() { return *Part("RulerOffer").GetComponent<Aeon::CanvasGroup>(); }
};

TEST_F(MainScreenWidgetTest, TheBoosterIsOfferedStartedByATapAndExtendedByTheSecondOffer) {
    EXPECT_FALSE(Shown("BonusX2/Offer/ActivateButton")) << "nothing offered before the check";
    rt.Step(1.2); // the check, and the main screen's cover lifting
    ASSERT_TRUE(booster->Suggesting.Value());
    EXPECT_TRUE(Shown("BonusX2/Offer/ActivateButton"));
    EXPECT_TRUE(Shown("BonusX2/Duration"));
    EXPECT_EQ(TextIn(MainScreen(), "BonusX2/Duration/Text"), Managers::MLocalize::Table().Format("KEY_BONUS_FOR", 5));
    EXPECT_FALSE(Shown("BonusX2/Running"));

    TapElement(Part("BonusX2/Offer/ActivateButton"));
    EXPECT_TRUE(booster->IsActive.Value());
    EXPECT_EQ(Reported("Booster_5min_active"), 1);
    EXPECT_EQ(Reported("ACTIVATE_BOOSTER_X2_5_MIN"), 1);
    EXPECT_FALSE(Shown("BonusX2/Offer/ActivateButton"));
    EXPECT_FALSE(Shown("BonusX2/Duration")) << "no offer stands while the booster runs unextended";
    rt.Step(0.2);
    EXPECT_TRUE(Shown("BonusX2/Running"));
    EXPECT_EQ(TextIn(MainScreen(), "BonusX2/Running/Timer"), "4m59");
    EXPECT_EQ(TextIn(MainScreen(), "BonusX2/Running/Timer"), UI::UIBonusX2::FormatTimer(booster->BonusTimer.Value()));

    rt.Step(10.5);
    ASSERT_TRUE(booster->SuggestingIncrease.Value());
    EXPECT_TRUE(Shown("BonusX2/Extend/IncreaseButton"));
    EXPECT_EQ(TextIn(MainScreen(), "BonusX2/Duration/Text"), Managers::MLocalize::Table().Format("KEY_BONUS_ADD", 15));
    const float before = booster->BonusTimer.Value();
    TapElement(Part("BonusX2/Extend/IncreaseButton"));
    EXPECT_NEAR(booster->BonusTimer.Value(), before + 900, 0.1f);
    EXPECT_EQ(Reported("Booster_15min_active"), 1);
    EXPECT_FALSE(Shown("BonusX2/Extend/IncreaseButton"));
    rt.Step(1.1);
    EXPECT_EQ(TextIn(MainScreen(), "BonusX2/Running/Timer"), UI::UIBonusX2::FormatTimer(booster->BonusTimer.Value()));
}

TEST_F(MainScreenWidgetTest, TheWordsUnderTheBoosterTakeTheTapOfTheOfferTheyDescribe) {
    rt.Step(1.2);
    ASSERT_TRUE(booster->Suggesting.Value());
    TapElement(Part("BonusX2/Duration"));
    EXPECT_TRUE(booster->IsActive.Value()) << "the offer's words start the booster like its button";
    EXPECT_EQ(Reported("ACTIVATE_BOOSTER_X2_5_MIN"), 1);
    rt.Step(10.7);
    ASSERT_TRUE(booster->SuggestingIncrease.Value());
    const float before = booster->BonusTimer.Value();
    TapElement(Part("BonusX2/Duration"));
    EXPECT_NEAR(booster->BonusTimer.Value(), before + 900, 0.1f) << "and then extend it";
    EXPECT_EQ(Reported("Booster_15min_active"), 1);
    EXPECT_FALSE(Shown("BonusX2/Duration"));
}

TEST_F(MainScreenWidgetTest, TheRulerOfferSpinsFillsItsRingAndRunsOutUntapped) {
    rt.Step(0.6);
    EXPECT_EQ(RulerGroup().Alpha(), 0);
    EXPECT_FALSE(RulerGroup().BlocksRaycasts());
    bonuses->SuggestingBonus.SetValue(Bonuses::Ruler);
    EXPECT_EQ(RulerGroup().Alpha(), 1);
    EXPECT_TRUE(RulerGroup().BlocksRaycasts());
    EXPECT_EQ(Part("RulerOffer/Button/Portrait").GetComponent<Aeon::Image>()->Sprite().path,
              "Art/Civs/CroMagnons/ruler_icon.svg");
    rt.Step(7.5);
    auto* ring = Part("RulerOffer/Ring").GetComponent<Aeon::Image>();
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.02f);
    // Read each frame, at most a frame behind the offer's clock.
    EXPECT_NEAR(ring->FillAmount(), ruler->SuggestingProgress.Value(), 1.5f / (60 * 15));
    const float turned = Part("RulerOffer/Rays").GetTransform().LocalRotationZ();
    EXPECT_GT(std::abs(turned), 100) << "about 60 degrees a second";
    rt.Step(7.6);
    EXPECT_FALSE(ruler->Suggesting.Value());
    EXPECT_EQ(RulerGroup().Alpha(), 0);
    EXPECT_EQ(Part("RulerOffer/Rays").GetTransform().LocalRotationZ(), 0);
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
}

TEST_F(MainScreenWidgetTest, TheRulerButtonAsksWithTheRulersTitleAndPictureAndTheAnswerDecides) {
    rt.Step(1.2);
    bonuses->SuggestingBonus.SetValue(Bonuses::Ruler);
    rt.Step(10);
    TapElement(Part("RulerOffer/Button"));
    auto* confirm = Window<UI::UIConfirmBonus>();
    ASSERT_EQ(CurrentWindow(), confirm);
    EXPECT_EQ(confirm->WindowVariant(), 0);
    EXPECT_EQ(RulerGroup().Alpha(), 0) << "the button hides while the window asks";
    EXPECT_EQ(TextIn(confirm->GameObject(), "Panel/Header/Title"),
              Managers::MLocalize::Table().Get("KEY_BONUS_RULER_TITLE"));
    EXPECT_TRUE(confirm->GameObject().Find("Panel/Ruler")->ActiveSelf());
    EXPECT_FALSE(confirm->GameObject().Find("Panel/Bird")->ActiveSelf());
    EXPECT_EQ(confirm->GameObject().Find("Panel/Ruler/Portrait")->GetComponent<Aeon::Image>()->Sprite().path,
              "Art/Civs/CroMagnons/ruler_icon.svg");

    // The offer time runs out while the window asks: the player's answer still decides.
    rt.Step(6);
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::Ruler);
    int ticks = 0;
    auto watch = ruler->Tick.Subscribe([&] { ++ticks; });
    TapIn(*confirm, "Panel/AcceptButton");
    EXPECT_TRUE(ruler->IsActive.Value());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(bonuses->ActiveBonus.Value(), Bonuses::Ruler);
    EXPECT_EQ(Reported("Bonus_Alfa_activated"), 1);
}

TEST_F(MainScreenWidgetTest, ARulerOfferWhoseTimeRanOutIsDeclinedWhenItsWindowIsClosedByTheBackKey) {
    rt.Step(1.2);
    bonuses->SuggestingBonus.SetValue(Bonuses::Ruler);
    rt.Step(10);
    TapElement(Part("RulerOffer/Button"));
    rt.Step(6);
    ASSERT_FALSE(ruler->Suggesting.Value());
    ASSERT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::Ruler) << "left to the window";
    PressBack();
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None) << "the queue is not left waiting";
    EXPECT_FALSE(ruler->IsActive.Value());
}

struct LevelClaim {
    const char* name;
    int how; // 0 plain button, 1 doubled button, 2 back key
};

class LevelBonusTest : public MainScreenWidgetTest, public ::testing::WithParamInterface<LevelClaim> {};

TEST_P(LevelBonusTest, TheLevelBonusWindowRaisesTheLevelWithThePlainOrDoubledBonus) {
    userData->AddResources.Execute(60); // enough experience for level 2
    rt.Step(1.2);
    ASSERT_TRUE(Shown("TopBar/LevelUpButton"));
    TapElement(Part("TopBar/LevelUpButton"));
    auto* window = Window<UI::UILevelBonus>();
    ASSERT_EQ(CurrentWindow(), window);
    const float bonus = userData->LevelsData[1].levelUpBonus;
    EXPECT_EQ(TextIn(window->GameObject(), "Panel/Amount/Value"), App::FormatFloat(bonus));
    std::vector<bool> raises;
    auto watch = userData->IncreaseLevel.Subscribe([&](const bool& doubled) { raises.push_back(doubled); });
    if (GetParam().how == 0) TapIn(*window, "Panel/ClaimButton");
    if (GetParam().how == 1) TapIn(*window, "Panel/RewardedButton");
    if (GetParam().how == 2) PressBack();
    EXPECT_EQ(raises, std::vector<bool>{GetParam().how == 1});
    EXPECT_EQ(userData->Level.Value(), 2);
    EXPECT_NE(CurrentWindow(), window);
    EXPECT_EQ(Reported("Player_get_level_x2"), GetParam().how == 1 ? 1 : 0);
    EXPECT_EQ(Reported("ACTIVATE_X2_LVL_UP"), GetParam().how == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Claims, LevelBonusTest,
                         ::testing::Values(LevelClaim{"Plain", 0}, LevelClaim{"Doubled", 1}, LevelClaim{"BackKey", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace EventsTesting
