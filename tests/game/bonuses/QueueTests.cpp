#include <gtest/gtest.h>

#include "tests/game/bonuses/BonusScene.h"

namespace BonusTests {
namespace {

using QueueTest = BonusSceneTest;

const std::vector<std::string> Turns = {"offer Ruler",
                                        "offer Bird",
                                        "offer None",
                                        "active Ruler",
                                        "active Bird",
                                        "active None",
                                        "storm on",
                                        "storm off",
                                        "BonusQueue called.",
                                        "BonusQueue awaiting.",
                                        "Storm queue activated with delay=30"};

// Nobody answers an offer: the ruler's offer runs out after 15 s, the bird flies off after 15 s, every storm
// drifts off after 20 s. Offers alternate, 60 s after the previous one ended; a storm comes 30 s after each turn.
TEST_F(QueueTest, UnansweredOffersFollowTheDefaultTimeline) {
    Load();
    FlyBirds();
    DriftStorms();
    ClearEvents();
    StartQueue(0);
    StepTo(281);

    auto turn = [](double t) {
        return std::vector<Event>{{t, "offer None"},
                                  {t, "BonusQueue called."},
                                  {t, "Storm queue activated with delay=30"},
                                  {t, "BonusQueue awaiting."}};
    };
    std::vector<Event> expected = {{0, "Bonus suggestions initialized with delay = 50"},
                                   {50, "offer Ruler"},
                                   {50, "sound RulerIconAppearance"},
                                   {50, "Ruler suggested."},
                                   {50, "BonusQueueSubscriptions initialized."}};
    auto add = [&](std::vector<Event> more) { expected.insert(expected.end(), more.begin(), more.end()); };
    add(turn(65));
    add({{95, "storm on"}, {115, "storm off"}, {125, "offer Bird"}, {125, "Bird suggested."}});
    add(turn(140));
    add({{170, "storm on"},
         {190, "storm off"},
         {200, "offer Ruler"},
         {200, "sound RulerIconAppearance"},
         {200, "Ruler suggested."}});
    add(turn(215));
    add({{245, "storm on"}, {265, "storm off"}, {275, "offer Bird"}, {275, "Bird suggested."}});

    std::vector<std::string> kinds = Turns;
    for (const char* more : {"Bonus suggestions initialized with delay = 50", "sound RulerIconAppearance",
                             "Ruler suggested.", "Bird suggested.", "BonusQueueSubscriptions initialized."})
        kinds.push_back(more);
    // Each chained wait may end up to a frame late on the frame clock.
    EXPECT_TRUE(SameTimeline(Only(kinds), expected, 0.1));
    EXPECT_EQ(Count("happy on"), 0) << "no bonus ran";
}

TEST_F(QueueTest, TheQueueWaitsForInitAndOnlyTheFirstInitCounts) {
    Load();
    StepTo(200);
    EXPECT_FALSE(bonuses->BonusQueueInited.Value());
    EXPECT_EQ(Count("offer Ruler"), 0) << "nothing is offered before the queue is started";

    // A first start: no play time saved yet.
    StartQueue(150);
    EXPECT_TRUE(bonuses->BonusQueueInited.Value());
    StepTo(10);
    bonuses->Init.Execute(0); // the offline earnings window closing later
    StepTo(149.9);
    EXPECT_EQ(Count("offer Ruler"), 0);
    StepTo(150.1);
    EXPECT_NEAR(TimeOf("offer Ruler"), 150, 0.05);
    EXPECT_EQ(Count("Bonus suggestions initialized with delay = 150"), 1);
    EXPECT_EQ(Count("Bonus suggestions initialized with delay = 50"), 0);
    StepTo(400);
    EXPECT_EQ(Count("offer Ruler"), 1) << "the ignored Init started no second first delay";
}

// The queue's first kind is the designer's choice; from then on the kinds take turns.
struct FirstKindCase {
    Bonuses first;
    std::vector<std::string> offers;
};

class QueueFirstKindTest : public BonusSceneTest, public ::testing::WithParamInterface<FirstKindCase> {};

TEST_P(QueueFirstKindTest, OffersAlternateFromTheConfiguredFirstKind) {
    Load(GetParam().first);
    FlyBirds();
    StartQueue(0);
    StepTo(50 + 4 * 75 + 1);
    std::vector<std::string> offers;
    for (const Event& e : Only({"offer Ruler", "offer Bird"}))
        offers.push_back(e.what);
    EXPECT_EQ(offers, GetParam().offers);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QueueFirstKindTest,
    ::testing::Values(
        FirstKindCase{Bonuses::Ruler, {"offer Ruler", "offer Bird", "offer Ruler", "offer Bird", "offer Ruler"}},
        FirstKindCase{Bonuses::Bird, {"offer Bird", "offer Ruler", "offer Bird", "offer Ruler", "offer Bird"}}),
    [](const ::testing::TestParamInfo<FirstKindCase>& info) {
        return std::string(NameOf(info.param.first)) + "First";
    });

// An accepted offer sets the running kind before it clears the offer, so the queue sees something running and
// waits for the bonus to end; the happy humans cheer exactly while it runs.
TEST_F(QueueTest, AnAcceptedBonusHoldsTheQueueUntilItEnds) {
    Load();
    EXPECT_EQ(Count("happy off"), 1) << "the queue stops a loop left from before when it starts up";
    ClearEvents();
    StartQueue(0);
    StepTo(52);
    ruler->Activate.Execute(); // the confirmation window's accept
    StepTo(143);

    std::vector<std::string> kinds = Turns;
    kinds.insert(kinds.end(), {"happy on", "happy off", "vibration 1"});
    EXPECT_TRUE(SameTimeline(Only(kinds), {{50, "offer Ruler"},
                                           {52, "happy on"},
                                           {52, "vibration 1"},
                                           {52, "active Ruler"},
                                           {52, "offer None"},
                                           {82, "happy off"},
                                           {82, "active None"},
                                           {82, "BonusQueue called."},
                                           {82, "Storm queue activated with delay=30"},
                                           {82, "BonusQueue awaiting."},
                                           {112, "storm on"},
                                           {142, "offer Bird"}}));
    EXPECT_EQ(rt.Fakes().vibration.Pulses().size(), 1u);
}

// A bonus that ends while the queue is cooling down (here a ruler started outside the queue) makes a turn:
// it schedules a storm, but the cool-down already running makes the only next offer.
TEST_F(QueueTest, ATurnDuringACoolDownSchedulesAStormButNoSecondOffer) {
    Load();
    StartQueue(0);
    StepTo(50.5);
    ruler->SuggestingFinished.Execute(); // declined: cool-down until 110.5
    StepTo(60);
    ruler->Activate.Execute();
    StepTo(200);

    EXPECT_TRUE(SameTimeline(Only(Turns), {{50, "offer Ruler"},
                                           {50.5, "offer None"},
                                           {50.5, "BonusQueue called."},
                                           {50.5, "Storm queue activated with delay=30"},
                                           {50.5, "BonusQueue awaiting."},
                                           {60, "active Ruler"},
                                           {80.5, "storm on"},
                                           {90, "active None"},
                                           {90, "BonusQueue called."},
                                           {90, "Storm queue activated with delay=30"},
                                           {110.5, "offer Bird"}}));
}

} // namespace
} // namespace BonusTests
