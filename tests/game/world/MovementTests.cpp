// Walking: speed, taps, storms, facing, drawing order, the road's tutorial stage and the failure paths.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/Modules.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/components/PathInfo.h"
#include "game/components/TutorialHand.h"
#include "tests/game/world/WorldFixture.h"

namespace WorldTesting {
namespace {

using Aeon::LogLevel;
using Aeon::Testing::TestRuntime;
using Components::PathInfo;
// Walks humans through the game scene frame by frame and compares their steps, speeds, tints and
// drawing orders with values worked out from the configuration and their paths. Most tests load a
// small save, run until the humans are on the road, read a baseline, then change one input such as
// a tap, a storm or a level and measure again. The baseline has to be read before the change,
// because the later checks compare against it. AddLonelyWalker instead builds a civilization from
// JSON to reach the cases where a road or the configuration is absent.
constexpr auto Cro = Civilizations::CroMagnons;
constexpr auto Vik = Civilizations::Vikings;

// How far the human moves in one frame in the middle of a segment (frames that reach a waypoint are skipped: the
// rest of such a step is not carried over to the next segment).
float StepLength(TestRuntime& rt, HumanInfo* human) {
    // Each try advances the scene by one frame, so measuring also moves the game on, by up to 20
    // frames. Callers that count time have to allow for it.
    for (int tries = 0; tries < 20; ++tries) {
        const int index = human->Movement()->WaypointIndex();
        const Aeon::Vec3 before = human->GetTransform().Position();
        rt.Frames(1);
        // An unchanged index means the whole step lay on one straight segment, so the distance
        // between the two positions is the length walked.
        if (human->Movement()->WaypointIndex() == index)
            return Aeon::Vec3::Distance(before, human->GetTransform().Position());
    }
    // This failure does not stop the test; the 0 returned goes on to the caller's own comparison.
    ADD_FAILURE() << "the human kept reaching waypoints";
    return 0;
}

// The second civilization and its house are added to what a default save holds, while the humans
// are replaced outright, so exactly three walk: two that share a road and one on another.
SavedWorld TwoWalkersAndANeighbour() {
    SavedWorld saved;
    saved.civilizations.push_back({Vik, 1});
    saved.houses.push_back({Vik, Houses::Left, 1});
    saved.humans = {{Cro, Houses::Left, Humans::Upper, 1},
                    {Cro, Houses::Left, Humans::Center, 1},
                    {Vik, Houses::Left, Humans::Upper, 1}};
    return saved;
}

// The lookup result is used unchecked, so the civilization's road must be in the active scene.
PathInfo* Road(TestRuntime& rt, Civilizations c) {
    return rt.Engine().ActiveScene()->Find("World/" + std::string(NameOf(c)) + "/Roads/Road")->GetComponent<PathInfo>();
}

TEST_F(WorldTest, ATapBoostsTheWholeCivilizationForAMomentAndLeavesTheIncomePerSecond) {
    Start(TwoWalkersAndANeighbour());
    std::vector<int> vibrations;
    auto vibration =
        Orvane::Common::Modules::Modules::All.Resolve<Orvane::Common::Modules::Vibrations::CVibrationsManager>();
    auto watch = vibration->PlayVibration.Subscribe([&](const int& id) { vibrations.push_back(id); });
    rt.Step(3.0); // every human is out on its path
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    HumanInfo* center = Human(Cro, Houses::Left, Humans::Center);
    HumanInfo* neighbour = Human(Vik, Houses::Left, Humans::Upper);
    // Speed, income and travel time are read before the tap, as the checks during and after the
    // boost compare with these unboosted values.
    const float target = Move(upper)->TargetSpeed();
    const float perSecond = upper->ResourcesPerSec.Value();
    const float passTime = Move(upper)->PassTime();
    const float dt = Aeon::Time::DeltaTime();
    EXPECT_NEAR(StepLength(rt, upper), target * dt, 1e-4);

    Road(rt, Cro)->Tap();
    EXPECT_EQ(vibrations, std::vector<int>{2}) << "one light pulse per tap";
    // The boost applies to MoveSpeed at once, before a frame runs, and leaves TargetSpeed alone.
    // That is why the other humans' expected speeds can be taken from their TargetSpeed after the
    // tap.
    EXPECT_FLOAT_EQ(Move(upper)->MoveSpeed(), target * Core().BoostSpeedMultiplier);
    EXPECT_FLOAT_EQ(Move(center)->MoveSpeed(), Move(center)->TargetSpeed() * Core().BoostSpeedMultiplier);
    EXPECT_FLOAT_EQ(Move(neighbour)->MoveSpeed(), Move(neighbour)->TargetSpeed()) << "another civilization walks on";
    EXPECT_NEAR(StepLength(rt, upper), target * Core().BoostSpeedMultiplier * dt, 1e-4);
    EXPECT_FLOAT_EQ(Move(upper)->PassTime(), passTime) << "the travel time is the unboosted one";
    EXPECT_FLOAT_EQ(upper->ResourcesPerSec.Value(), perSecond);

    // A second tap within the boost restarts it.
    rt.Step(Core().BoostDuration * 0.6);
    center->View()->Tap(); // a tap on a human does the same
    EXPECT_EQ(vibrations.size(), 2u);
    // After this step about 1.2 durations have passed since the first tap but 0.6 since the
    // second, so the boost survives only if the second tap restarted it. The next 0.6 brings the
    // second tap to 1.2 as well, and the boost is over.
    rt.Step(Core().BoostDuration * 0.6);
    EXPECT_TRUE(Move(upper)->IsBoostedByTap()) << "longer than one boost since the first tap";
    rt.Step(Core().BoostDuration * 0.6);
    EXPECT_FALSE(Move(upper)->IsBoostedByTap());
    EXPECT_FLOAT_EQ(Move(upper)->MoveSpeed(), target);

    EXPECT_FLOAT_EQ(Move(upper)->PassTime(), passTime);
    EXPECT_FLOAT_EQ(upper->ResourcesPerSec.Value(), perSecond)
        << "neither end of a boost changes the income per second";
}

TEST_F(WorldTest, AStormSlowsEveryStepButNotTheIncomePerSecond) {
    Start(TwoWalkersAndANeighbour());
    rt.Step(3.0);
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    const float perSecond = upper->ResourcesPerSec.Value();
    const float total = game->TotalResourcesPerSec.Value();
    const float dt = Aeon::Time::DeltaTime();
    const float normal = StepLength(rt, upper);

    storm->IsActive.SetValue(true);
    EXPECT_NEAR(StepLength(rt, upper), normal * Core().StormSlow, 1e-4);
    // The neighbour has no measured baseline, so its step is worked out from TargetSpeed, read
    // while the storm is on. The slowing therefore has to act on the step and not on TargetSpeed,
    // or it would be counted twice here.
    EXPECT_NEAR(StepLength(rt, Human(Vik, Houses::Left, Humans::Upper)),
                Move(Human(Vik, Houses::Left, Humans::Upper))->TargetSpeed() * dt * Core().StormSlow, 1e-4);
    EXPECT_FLOAT_EQ(upper->ResourcesPerSec.Value(), perSecond);
    EXPECT_FLOAT_EQ(game->TotalResourcesPerSec.Value(), total);

    storm->IsActive.SetValue(false);
    EXPECT_NEAR(StepLength(rt, upper), normal, 1e-4);
}

TEST_F(WorldTest, ATownHallLevelChangesTheSpeedAndTheIncomePerSecondAtOnce) {
    SavedWorld saved;
    // Levels start at 1 and the table at 0, so level 4 reads entry 3 and level 5 reads entry 4.
    saved.civilizations[0].level = 4;
    Start(saved);
    CivilizationInfo* civ = Civ(Cro);
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    const auto& levels = civ->Config()->LevelData();
    EXPECT_FLOAT_EQ(civ->MoveSpeedMultiplier.Value(), levels[3].moveSpeedMultiplier);

    civ->Level.SetValue(5); // as the town hall window does
    EXPECT_FLOAT_EQ(civ->MoveSpeedMultiplier.Value(), levels[4].moveSpeedMultiplier);
    EXPECT_EQ((*userData->Civilizations)[0]->LevelRx.Value(), 5);

    // The top level: the speed, and with it the income per second (written on changes above 0.01 only).
    const int top = static_cast<int>(levels.size());
    civ->Level.SetValue(top);
    const float speed = Core().BaseMoveSpeed * levels.back().moveSpeedMultiplier;
    EXPECT_FLOAT_EQ(Move(upper)->TargetSpeed(), speed);
    EXPECT_FLOAT_EQ(Move(upper)->MoveSpeed(), speed);
    // Income per second is the income of one trip over the travel time. An income of 10 on a path
    // of 50 at speed 2 gives 25 seconds and 0.4 per second. The total equals this one human's
    // share because no other is earning.
    const float travel = PathLength(House(Cro, Houses::Left)) / speed;
    EXPECT_FLOAT_EQ(Move(upper)->PassTime(), Move(upper)->Distance() / speed);
    EXPECT_NEAR(upper->ResourcesPerSec.Value(), upper->ResourcesIncome.Value() / travel, 1e-5);
    EXPECT_NEAR(game->TotalResourcesPerSec.Value(), upper->ResourcesIncome.Value() / travel, 1e-5);
    EXPECT_EQ(Saved()["CivilizationsRx"][0]["LevelRx"]["Value"], top);
}

TEST_F(WorldTest, AWalkerFacesItsSegmentAndTheNewestOnTheRoadIsDrawnInFront) {
    Start(TwoWalkersAndANeighbour());
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    HumanInfo* center = Human(Cro, Houses::Left, Humans::Center);
    EXPECT_EQ(Skeleton(upper)->Animation(), "gait");
    EXPECT_TRUE(Skeleton(upper)->Loop());

    std::vector<float> distanceAtRelease;
    // The distance is read inside the callback, at the moment of release, because the first step
    // would replace the value it has while standing.
    auto watch = Move(center)->IsMoving.SubscribeChanges([&](const bool& moving) {
        if (moving) distanceAtRelease.push_back(Move(center)->DistanceToFinish());
    });
    // The second human leaves one period after the first; two frames later the drawing order is renewed.
    for (int frame = 0; distanceAtRelease.empty() && frame < 120; ++frame)
        rt.Frames(1);
    ASSERT_EQ(distanceAtRelease.size(), 1u);
    EXPECT_EQ(distanceAtRelease[0], FLT_MAX) << "standing at its first waypoint it sorts first";
    rt.Frames(2);
    // Orders go down in twos from the front, leaving a slot above each figure for its pearl: 198
    // and 199 for the human further along, 200 and 201 for the newest.
    EXPECT_EQ(Skeleton(center)->SortingOrder(), 200);
    EXPECT_EQ(Skeleton(upper)->SortingOrder(), 198) << "the one further along is drawn behind";
    ASSERT_NE(upper->CarriedPearl(), nullptr);
    EXPECT_EQ(upper->CarriedPearl()->SortingOrder(), 199)
        << "a carried pearl is drawn over its own figure and under the figure behind it";
    EXPECT_EQ(center->CarriedPearl()->SortingOrder(), 201);

    // Facing: a segment going right mirrors the figure, one going left (or straight up) does not.
    const std::vector<Aeon::Vec3>& path = Move(upper)->Path();
    // One mark per waypoint, so each segment is checked once however many frames it takes. Entry 0
    // stays unused, since no segment leads to the first waypoint.
    std::vector<bool> checked(path.size(), false);
    int seen = 0;
    for (int frame = 0; frame < 60 * 15 && seen < static_cast<int>(path.size()) - 1; ++frame) {
        rt.Frames(1);
        const int i = Move(upper)->WaypointIndex();
        if (i < 1 || checked[static_cast<size_t>(i)]) continue;
        checked[static_cast<size_t>(i)] = true;
        ++seen;
        // Segment i runs from waypoint i - 1 to waypoint i. The comparison is strict, so a
        // vertical segment with equal x expects the unmirrored scale of 1.
        const bool goesRight = path[static_cast<size_t>(i)].x > path[static_cast<size_t>(i) - 1].x;
        EXPECT_EQ(Skeleton(upper)->ScaleX(), goesRight ? -1.0f : 1.0f) << "segment " << i;
    }
    EXPECT_EQ(seen, static_cast<int>(path.size()) - 1);
}

// Where the houses' paths join, the humans of all three houses keep their distance on the shared road, so no face is
// covered by the pearl carried behind it, and no one is held up for good.
TEST_F(WorldTest, HumansOfAllThreeHousesKeepTheirDistanceOnTheSharedRoad) {
    Start(SavedWorld::CrowdedCaveRoad());
    std::vector<HumanInfo*> humans;
    std::vector<int> trips;
    Aeon::Rx::CompositeDisposable watch;
    for (Houses house : {Houses::Left, Houses::Center, Houses::Right}) {
        for (Humans type : {Humans::Upper, Humans::Center, Humans::Bottom}) {
            humans.push_back(Human(Cro, house, type));
            ASSERT_NE(humans.back(), nullptr);
        }
    }
    // Sized before the subscriptions are made, because each callback keeps a reference to the
    // vector and its own copy of the index.
    trips.assign(humans.size(), 0);
    for (size_t i = 0; i < humans.size(); ++i)
        watch.Add(humans[i]->FinishedPathMovement.Subscribe([&trips, i] { ++trips[i]; }));
    // The shared road: the waypoints every house's path ends with.
    const std::vector<Aeon::Vec3>& left = Move(Human(Cro, Houses::Left, Humans::Upper))->Path();
    const std::vector<Aeon::Vec3>& right = Move(Human(Cro, Houses::Right, Humans::Upper))->Path();
    size_t shared = 0;
    // Compares the paths backwards from their common end, stopping at the first difference or when
    // the shorter path runs out. Paths of 6 and 8 points with the last three in common give 3.
    while (shared < std::min(left.size(), right.size()) &&
           Aeon::Vec3::Distance(left[left.size() - 1 - shared], right[right.size() - 1 - shared]) < 1e-4f)
        ++shared;
    ASSERT_GE(shared, 2u) << "the paths join before the town hall";
    float sharedLength = 0;
    // Starts at the first shared waypoint. With 6 points and 3 shared, i takes 3 and 4 and adds
    // the two segments between them.
    for (size_t i = left.size() - shared; i + 1 < left.size(); ++i)
        sharedLength += Aeon::Vec3::Distance(left[i], left[i + 1]);
    const float spacing = Move(humans[0])->RoadSpacing();
    // The gap is what a human covers at base speed during one release period of the queue.
    EXPECT_NEAR(spacing, Core().CooldownForDequeue * Core().BaseMoveSpeed, 1e-6f);

    const double seconds = 120;
    int pairsOnSharedRoad = 0;
    float closest = FLT_MAX;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        rt.Frames(1);
        for (size_t i = 0; i < humans.size(); ++i) {
            HumanMovement* a = Move(humans[i]);
            // Skips humans that are waiting, have finished their path and are fading, or have not
            // yet reached the shared part.
            if (!a->IsMoving.Value() || a->PathPassed() || a->RemainingDistance() > sharedLength) continue;
            for (size_t j = i + 1; j < humans.size(); ++j) {
                HumanMovement* b = Move(humans[j]);
                if (!b->IsMoving.Value() || b->PathPassed() || b->RemainingDistance() > sharedLength) continue;
                ++pairsOnSharedRoad;
                // All paths end at the same point, so the difference in remaining distance is the
                // gap along the road, whichever house a human came from. Starting j at i + 1 takes
                // each pair once.
                closest = std::min(closest, std::fabs(a->RemainingDistance() - b->RemainingDistance()));
            }
        }
    }
    // Without this the spacing check could pass on an empty road, as closest would still be
    // FLT_MAX.
    EXPECT_GT(pairsOnSharedRoad, 1000) << "the road was busy";
    EXPECT_GE(closest, spacing - 1e-4f);
    // Nobody waits for long: each human makes nearly the trips of a road of its own, its wait in the queue of
    // nine included.
    for (size_t i = 0; i < humans.size(); ++i) {
        HumanMovement* m = Move(humans[i]);
        // A full round is the walk, the fade and a wait behind the whole queue. With a walk of 10
        // seconds, a fade of 0.5 and a period of 0.5, nine humans give 15 seconds, so at least 8
        // trips in 120. The cast drops an unfinished trip.
        const double cycle = m->PassTime() + Core().FadeDuration + humans.size() * Core().CooldownForDequeue;
        EXPECT_GE(trips[i], static_cast<int>(seconds / cycle)) << "human " << i;
    }
}

TEST_F(WorldTest, AnArrivingHumanFadesOutOverTheFadeDuration) {
    Start();
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    bool arrived = false;
    auto watch = upper->FinishedPathMovement.Subscribe([&] { arrived = true; });
    for (int frame = 0; !arrived && frame < 60 * 20; ++frame)
        rt.Frames(1);
    // Frames were run one at a time so that the loop ends on the arrival frame itself; the tint
    // checks below count from it.
    ASSERT_TRUE(arrived);
    // The tint blends linearly to transparent, the arrival's own frame being the first of the fade.
    const float dt = Aeon::Time::DeltaTime();
    EXPECT_NEAR(Skeleton(upper)->Color().a, 1 - dt / Core().FadeDuration, 1e-4);
    rt.Frames(6);
    EXPECT_NEAR(Skeleton(upper)->Color().a, 1 - 7 * dt / Core().FadeDuration, 1e-4);
    EXPECT_TRUE(Move(upper)->IsMoving.Value()) << "still fading";
    // Seven frames of the fade are already behind, so half the duration and two more frames finish
    // it, provided half a fade lasts no longer than about nine frames.
    rt.Step(Core().FadeDuration / 2 + 2 * TestRuntime::FrameSeconds);
    EXPECT_FLOAT_EQ(Skeleton(upper)->Color().a, 0.0f);
    EXPECT_FALSE(Move(upper)->IsMoving.Value()) << "entered";
}

// A civilization of one house whose human has no road to walk: the house has no waypoints.
HumanInfo* AddLonelyWalker(TestRuntime& rt) {
    auto& lonely = rt.AddFromJson(R"({"name": "Lonely",
    "components": [ { "type": "CivilizationInfo", "fields": { "_civilizationType": 0,
                      "_civilizationData": { "asset": "Config/Civilizations/CroMagnons.json" } } } ],
    "children": [ { "name": "House", "components": [ { "type": "HouseInfo", "fields": { "_houseType": 0 } } ],
                    "children": [ { "prefab": "Scenes/Human.json", "name": "Walker" } ] } ] })");
    // The scene owns the returned component, so the pointer is good only while the walker's object
    // lives.
    return lonely.Find("House/Walker")->GetComponent<HumanInfo>();
}

TEST_F(WorldTest, AHouseWithoutWaypointsKeepsItsHumanStill) {
    Start();
    HumanInfo* walker = AddLonelyWalker(rt);
    // Called directly to reach the path without waypoints. The warning carries the object's name,
    // so it depends on "Walker" in the JSON.
    Move(walker)->StartMove();
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Waypoints length 0! Walker"));
    const Aeon::Vec3 standing = walker->GetTransform().Position();
    rt.Step(1.0);
    EXPECT_EQ(walker->GetTransform().Position(), standing);
    // Zero here differs from a human waiting at the start of a real path, which reports FLT_MAX.
    EXPECT_EQ(Move(walker)->DistanceToFinish(), 0.0f);
}

TEST(HumanMovementAlone, WithoutTheConfigurationAHumanNeverWalks) {
    TestRuntime rt;
    // An empty scene brings no core configuration, which is why this test runs its own runtime
    // instead of the fixture. StartMove then logs the error and leaves the path unfilled.
    rt.NewScene();
    HumanInfo* walker = AddLonelyWalker(rt);
    walker->Movement()->StartMove();
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "HumanMovement. CoreConfig is NULL!"));
    EXPECT_TRUE(walker->Movement()->Path().empty());
}

TEST_F(WorldTest, ARoadOutsideACivilizationIsAnErrorAndRemovesItself) {
    Start();
    auto& stray = rt.AddFromJson(R"({"name": "Stray", "children": [ { "name": "Road",
        "components": [ { "type": "PathInfo" } ] } ] })");
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Couldn't get CivilizationInfo from parent object."));
    // The road is still in the scene here, as its removal takes effect with the next frame, so a
    // tap in between has to be harmless.
    stray.Find("Road")->GetComponent<PathInfo>()->Tap(); // does nothing
    rt.Frames(1);
    EXPECT_EQ(stray.Find("Road"), nullptr);
}

TEST_F(WorldTest, FiveRoadTapsInTheRoadStageCompleteItAndEveryFirstLevelTapIsReported) {
    Start();
    ASSERT_FALSE(tutorial->IsCompleted.Value());
    PathInfo* road = Road(rt, Cro);
    auto* hand = road->GameObject().Find("Hand")->GetComponent<Components::TutorialHand>();
    ASSERT_NE(hand, nullptr) << "the first civilization's road carries the tutorial's hand";
    EXPECT_FALSE(hand->GameObject().ActiveSelf());
    std::vector<TutorialStageInitData> begun;
    auto watchStages = tutorial->BeginStage.Subscribe([&](const TutorialStageInitData& d) { begun.push_back(d); });
    int completed = 0;
    auto watchEvent =
        Orvane::Common::Misc::EventManager::StartListening("TutorialStage4Completed", [&] { ++completed; });

    // The three helper stages before the road's, as the player taps through them.
    for (int stage = 1; stage <= 3; ++stage) {
        tutorial->StageCompleted.Execute(stage);
        // With tutorialPlayed set, the test moves the stage number on itself, from 1 to 2 and
        // finally to 4, which the check after the loop requires. The third completion begins the
        // road's stage, so the hand is expected hidden only after the first two.
        if (tutorialPlayed) tutorialStage.SetValue(stage + 1);
        if (stage < 3) {
            EXPECT_FALSE(hand->GameObject().ActiveSelf()) << "another stage hides the hand";
        }
    }
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].StageNumber, 4);
    EXPECT_EQ(begun[0].StageObject, &road->GameObject());
    EXPECT_FALSE(begun[0].PreBindHelper);
    EXPECT_TRUE(hand->GameObject().ActiveSelf());
    EXPECT_TRUE(hand->IsPlaying()) << "it bobs over the road";
    ASSERT_EQ(tutorial->CurrentStageNumber.Value(), 4);

    // Remembers how many events came earlier, so that only those from the taps below are counted:
    // four, the fifth that completes the stage, and one after it make 6.
    const size_t reportsBefore = rt.Fakes().gamepulse.Events().size();
    for (int tap = 1; tap <= 4; ++tap)
        road->Tap();
    EXPECT_EQ(completed, 0);
    road->Tap();
    EXPECT_EQ(completed, 1) << "the fifth tap completes the stage";
    EXPECT_FALSE(hand->IsPlaying());
    EXPECT_FALSE(hand->GameObject().ActiveSelf());
    if (!tutorialPlayed) {
        EXPECT_EQ(tutorial->CurrentStageNumber.Value(), 5) << "the tutorial recorded the road's stage";
    }
    // A tap after completion does not complete the stage again, yet it is still reported.
    road->Tap();
    EXPECT_EQ(completed, 1);

    size_t reports = 0;
    const auto& events = rt.Fakes().gamepulse.Events();
    for (size_t i = reportsBefore; i < events.size(); ++i)
        reports += events[i].name == "PLAYER_1_LEVEL_TAP_ROAD";
    EXPECT_EQ(reports, 6u) << "every tap at player level 1";
}

TEST_F(WorldTest, TheWalkReachesTheHumansSkeleton) {
    Start();
    HumanInfo* upper = Human(Cro, Houses::Left, Humans::Upper);
    Aeon::Skeletal::SkeletonAnimation* skeleton = Skeleton(upper)->Skeleton();
    ASSERT_NE(skeleton, nullptr) << "dressed from the civilization's art";
    EXPECT_EQ(skeleton->Skeleton().SkinName(), "Left_Upper");
    EXPECT_EQ(skeleton->Skeleton().GetColor().a, 0.0f) << "invisible until released";
    EXPECT_FALSE(skeleton->Enabled()) << "unseen, it does not animate";
    // Called by hand in place of the engine's visibility callback; the skeleton is enabled at
    // once, without a frame.
    Skeleton(upper)->OnBecameVisible();
    EXPECT_TRUE(skeleton->Enabled());

    // One release period and a tenth of a second more, enough for the queue to let the human go
    // and its tint to become opaque.
    rt.Step(Core().CooldownForDequeue + 0.1);
    ASSERT_TRUE(Move(upper)->IsMoving.Value());
    EXPECT_EQ(skeleton->Skeleton().GetColor().a, 1.0f);
    EXPECT_EQ(skeleton->Skeleton().ScaleX(), Skeleton(upper)->ScaleX());
    ruler->IsActive.SetValue(true);
    // The track entry is checked first because the next line reads through it. Both switches of
    // the animation are expected at once, with no frame between.
    ASSERT_NE(skeleton->AnimationState().GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->AnimationName(), "win");
    ruler->IsActive.SetValue(false);
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->AnimationName(), "gait");
}

} // namespace
} // namespace WorldTesting
