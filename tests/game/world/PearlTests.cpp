// The pearl a human carries and hands to the main screen, through the real game scene.
#include "engine/core/Time.h"
#include "game/components/Pearl.h"
#include "tests/game/world/WorldFixture.h"

namespace WorldTesting {
namespace {

using Aeon::Testing::TestRuntime;
constexpr auto Cro = Civilizations::CroMagnons;

// Expects a child named "Pearl" carrying the Pearl component, because both lookups are
// dereferenced unchecked. What it returns is the drawn object, whose active flag says whether the
// pearl shows.
Aeon::SceneObject* BallOf(HumanInfo* human) {
    return human->GameObject().Find("Pearl")->GetComponent<Components::Pearl>()->PearlObject();
}

TEST_F(WorldTest, ArrivingHandsThePearlWithTheTripsIncomeToTheMainScreen) {
    Start();
    HumanInfo* human = Human(Cro, Houses::Left, Humans::Upper);
    Aeon::SceneObject* ball = BallOf(human);
    ASSERT_NE(ball, nullptr);
    std::vector<UI::PearlSpawn> spawned;
    auto watch = uiMain->SpawnPearl.Subscribe([&](const UI::PearlSpawn& p) { spawned.push_back(p); });
    EXPECT_FALSE(ball->ActiveSelf()) << "nothing is carried before the first release";

    bool arrived = false;
    Aeon::Vec3 ballAtArrival{};
    // The position is taken inside the event, because the rest of that frame could still move the
    // ball before the loop below sees the flag.
    auto watchArrival = human->FinishedPathMovement.Subscribe([&] {
        arrived = true;
        ballAtArrival = ball->GetTransform().Position();
    });
    for (int frame = 0; !Move(human)->IsMoving.Value() && frame < 120; ++frame)
        rt.Frames(1);
    EXPECT_TRUE(ball->ActiveSelf()) << "shown from the release on";
    // The cap of 60 * 20 = 1200 frames turns an arrival that never comes into a failed assertion,
    // not an endless loop.
    for (int frame = 0; !arrived && frame < 60 * 20; ++frame)
        rt.Frames(1);
    ASSERT_TRUE(arrived);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_FLOAT_EQ(spawned[0].Amount, human->CurrentTotalIncome.Value());
    EXPECT_NEAR(spawned[0].WorldPosition.x, ballAtArrival.x, 1e-4);
    EXPECT_NEAR(spawned[0].WorldPosition.y, ballAtArrival.y, 1e-4);
    EXPECT_TRUE(ball->ActiveSelf()) << "hidden only on the next frame";
    rt.Frames(1);
    EXPECT_FALSE(ball->ActiveSelf());
}

TEST_F(WorldTest, EveryBonusTickSpawnsAPearlPerBoughtHumanAndBlinksTheCarriedOne) {
    SavedWorld saved;
    // The default save already holds the Upper human of this house, so this record makes two, and
    // one tick must spawn two pearls.
    saved.humans.push_back({Cro, Houses::Left, Humans::Center, 3});
    Start(saved);
    rt.Step(2 * Core().CooldownForDequeue + 0.1); // both are out walking, pearls shown
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    HumanInfo* center = Human(Cro, Houses::Left, Humans::Center);
    ASSERT_TRUE(BallOf(upper)->ActiveSelf());
    std::vector<float> amounts;
    auto watch = uiMain->SpawnPearl.Subscribe([&](const UI::PearlSpawn& p) { amounts.push_back(p.Amount); });

    ruler->Tick.Execute();
    ASSERT_EQ(amounts.size(), 2u);
    // The sum is compared, so the test does not depend on which human spawns first.
    EXPECT_FLOAT_EQ(amounts[0] + amounts[1], upper->CurrentTotalIncome.Value() + center->CurrentTotalIncome.Value());
    rt.Frames(1);
    EXPECT_FALSE(BallOf(upper)->ActiveSelf());
    EXPECT_FALSE(BallOf(center)->ActiveSelf());
    // One frame has run since the tick, so this step ends 0.5 s after it, with the pearl still
    // hidden. The two frames that follow carry the time past the half second.
    rt.Step(0.5 - TestRuntime::FrameSeconds);
    EXPECT_FALSE(BallOf(upper)->ActiveSelf());
    rt.Step(2 * TestRuntime::FrameSeconds);
    EXPECT_TRUE(BallOf(upper)->ActiveSelf()) << "back after half a second";
    EXPECT_TRUE(BallOf(center)->ActiveSelf());
}

} // namespace
} // namespace WorldTesting
