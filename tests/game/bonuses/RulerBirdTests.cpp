#include <gtest/gtest.h>

#include "framework/container/Contract.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/ui/CUIConfirmBonus.h"
#include "tests/game/bonuses/BonusScene.h"

namespace BonusTests {
namespace {

using Orvane::Common::Modules::UI::UIManagerX;

int Reports(const Aeon::Services::RecordingAnalyticsSink& sink, const std::string& name) {
    int n = 0;
    for (const auto& e : sink.Events())
        n += e.name == name ? 1 : 0;
    return n;
}

// An accepted ruler or bird pays a tick at once and one every second; the tick that falls due with the end is
// not paid, so a bonus of N seconds pays N ticks.
struct TickCase {
    Bonuses kind;
    int seconds;
    std::string tick, gamepulseEvent, statbeamEvent;
};

void PrintTo(const TickCase& c, std::ostream* os) {
    *os << NameOf(c.kind);
}

class BonusTicksTest : public BonusSceneTest, public ::testing::WithParamInterface<TickCase> {
protected:
    bool IsActive() { return GetParam().kind == Bonuses::Ruler ? ruler->IsActive.Value() : bird->IsActive.Value(); }
    bool Suggesting() {
        return GetParam().kind == Bonuses::Ruler ? ruler->Suggesting.Value() : bird->Suggesting.Value();
    }
};

TEST_P(BonusTicksTest, AnAcceptedOfferPaysOneTickAtOnceAndOneEverySecond) {
    const TickCase& c = GetParam();
    const std::string kind(NameOf(c.kind));
    Load(c.kind);
    ClearEvents();
    StartQueue(0);
    StepTo(51);
    EXPECT_TRUE(Suggesting());
    StepTo(52);
    if (c.kind == Bonuses::Ruler)
        ruler->Activate.Execute();
    else
        bird->Activate.Execute();
    const double start = Now();

    EXPECT_TRUE(IsActive());
    EXPECT_FALSE(Suggesting());
    EXPECT_EQ(bonuses->ActiveBonus.Value(), c.kind);
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
    // The kind runs before the offer is cleared, so the queue sees something running.
    const auto order = Only({"active " + kind, "offer None"});
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].what, "active " + kind);
    EXPECT_EQ(Count(c.tick), 1) << "the first tick comes with the activation";
    EXPECT_EQ(Count("happy on"), 1);
    EXPECT_EQ(Reports(rt.Fakes().gamepulse, c.gamepulseEvent), 1);
    EXPECT_EQ(Reports(rt.Fakes().statbeam, c.statbeamEvent), 1);

    StepTo(start + c.seconds - 0.1);
    EXPECT_TRUE(IsActive());
    EXPECT_EQ(Count(c.tick), c.seconds);
    for (int k = 0; k < c.seconds; ++k)
        EXPECT_NEAR(TimeOf(c.tick, k), start + k, 0.05) << "tick " << k;

    StepTo(start + c.seconds + 0.1);
    EXPECT_FALSE(IsActive());
    EXPECT_EQ(bonuses->ActiveBonus.Value(), Bonuses::None);
    EXPECT_EQ(Count(c.tick), c.seconds) << "the tick due with the end is not paid";
    EXPECT_NEAR(TimeOf("happy off"), start + c.seconds, 0.05);
    // Nothing ended the queue's turn before the bonus did: the ruler's offer time ran out during the bonus.
    EXPECT_NEAR(TimeOf("BonusQueue called."), start + c.seconds, 0.05);

    StepTo(start + c.seconds + 10);
    EXPECT_EQ(Count(c.tick), c.seconds);
    EXPECT_EQ(Reports(rt.Fakes().gamepulse, c.gamepulseEvent), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BonusTicksTest,
    ::testing::Values(TickCase{Bonuses::Ruler, 30, "ruler tick", "ACTIVATE_BOOSTER_KING", "Bonus_Alfa_activated"},
                      TickCase{Bonuses::Bird, 5, "bird tick", "ACTIVATE_BOOSTER_BIRD", "Bonus_Bird_activated"}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(NameOf(info.param.kind)); });

using RulerTest = BonusSceneTest;

TEST_F(RulerTest, AnUntappedOfferFillsOverFifteenSecondsThenEnds) {
    Load();
    StartQueue(0);
    StepTo(50.5);
    const double offered = TimeOf("offer Ruler");
    ASSERT_GT(offered, 0);
    ASSERT_TRUE(ruler->Suggesting.Value());
    struct Sample {
        double at;
        float progress;
    };
    for (const Sample s : {Sample{0.5, 0.5f / 15}, Sample{7.5, 0.5f}, Sample{14.9, 14.9f / 15}}) {
        StepTo(offered + s.at);
        EXPECT_NEAR(ruler->SuggestingProgress.Value(), s.progress, 0.002f) << s.at;
        EXPECT_TRUE(ruler->Suggesting.Value());
    }
    StepTo(offered + 15.1);
    EXPECT_FALSE(ruler->Suggesting.Value());
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
    EXPECT_NEAR(TimeOf("BonusQueue called."), offered + 15, 0.05);
    const float last = ruler->SuggestingProgress.Value();
    EXPECT_GE(last, 0.99f);
    EXPECT_LE(last, 1.0f);
    StepTo(offered + 20);
    EXPECT_EQ(ruler->SuggestingProgress.Value(), last) << "the fill stops with the offer";
    EXPECT_EQ(Count("ruler tick"), 0);
}

// The confirmation window opened during the offer: when the offer time runs out while it is open, the player's
// answer decides; closed again (back key) before that, the offer ends on time.
enum class Answer { Accept, Decline, CloseBeforeTheEnd };

class RulerWindowTest : public BonusSceneTest, public ::testing::WithParamInterface<Answer> {
protected:
    int windowOwner = 0;
};

TEST_P(RulerWindowTest, WhileTheConfirmationWindowIsOpenThePlayersAnswerDecides) {
    Load();
    // The window registers after the ruler has started serving: the ruler picks it up late.
    auto window = Orvane::Common::Contract<UI::CUIConfirmBonus>::GetForObject(&windowOwner, "");
    UIManagerX::Windows.Register(window);
    StartQueue(0);
    StepTo(50.5);
    const double offered = TimeOf("offer Ruler");
    ASSERT_GT(offered, 0);

    StepTo(offered + 10);
    window->Opened = true; // the ruler button opened the window
    if (GetParam() == Answer::CloseBeforeTheEnd) {
        StepTo(offered + 12);
        window->Opened = false;
        StepTo(offered + 15.1);
        EXPECT_FALSE(ruler->Suggesting.Value());
        EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
        EXPECT_NEAR(TimeOf("BonusQueue called."), offered + 15, 0.05);
        return;
    }

    StepTo(offered + 15.1);
    EXPECT_FALSE(ruler->Suggesting.Value()) << "the button hides when the offer time is over";
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::Ruler) << "but the offer stands while the window is open";
    EXPECT_EQ(Count("BonusQueue called."), 0);

    StepTo(offered + 20);
    if (GetParam() == Answer::Accept)
        ruler->Activate.Execute();
    else
        ruler->SuggestingFinished.Execute();
    window->Opened = false;
    StepTo(offered + 21);
    if (GetParam() == Answer::Accept) {
        EXPECT_TRUE(ruler->IsActive.Value());
        EXPECT_NEAR(TimeOf("ruler tick"), offered + 20, 0.05);
        EXPECT_EQ(Count("BonusQueue called."), 0);
    } else {
        EXPECT_FALSE(ruler->IsActive.Value());
        EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
        EXPECT_NEAR(TimeOf("BonusQueue called."), offered + 20, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RulerWindowTest,
                         ::testing::Values(Answer::Accept, Answer::Decline, Answer::CloseBeforeTheEnd),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             switch (info.param) {
                             case Answer::Accept:
                                 return std::string("Accept");
                             case Answer::Decline:
                                 return std::string("Decline");
                             default:
                                 return std::string("CloseBeforeTheEnd");
                             }
                         });

using BirdTest = BonusSceneTest;

// The manager never ends a flight by itself: the flying bird does at the end of its path. Declining in the
// confirmation window ends the offer, and the queue's next turn offers the ruler a cool-down later.
TEST_F(BirdTest, TheBirdFliesUntilItsOfferIsEndedAndDecliningEndsIt) {
    Load(Bonuses::Bird);
    EXPECT_EQ(bird->FlightDuration, 15.0f);
    EXPECT_EQ(bird->BirdTemplate.path, "Scenes/Templates/Bird.json") << "the scene's templates, for the bird";
    EXPECT_EQ(bird->FlightPaths.path, "Scenes/Templates/BirdPaths.json");
    StartQueue(0);
    StepTo(50.5);
    EXPECT_TRUE(bird->Suggesting.Value());
    EXPECT_EQ(Count("sound RulerIconAppearance"), 0) << "the ruler's sound is the ruler's";
    StepTo(100);
    EXPECT_TRUE(bird->Suggesting.Value());
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::Bird);

    bird->SuggestingFinished.Execute(); // declined
    EXPECT_FALSE(bird->Suggesting.Value());
    EXPECT_EQ(bonuses->SuggestingBonus.Value(), Bonuses::None);
    EXPECT_EQ(Count("bird tick"), 0);
    StepTo(160.1);
    EXPECT_NEAR(TimeOf("offer Ruler"), 160, 0.05);
    EXPECT_TRUE(ruler->Suggesting.Value());
}

} // namespace
} // namespace BonusTests
