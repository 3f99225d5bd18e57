// The humans' walk: one pass over the walking state of every human out on its path. It must keep the rules of a
// walk each human did on its own: the distance to the one ahead on a crowded road, the order in which the humans
// step against the rest of a frame's every-frame work, and the humans that start and stop walking.
#include <algorithm>
#include <cfloat>
#include <map>
#include <vector>

#include "engine/core/Scheduler.h"
#include "game/systems/SHumanWalk.h"
#include "tests/game/world/WorldFixture.h"

namespace WorldTesting {
namespace {

using Aeon::Testing::TestRuntime;
using Systems::SHumanWalk;
constexpr auto Cro = Civilizations::CroMagnons;

// The room ahead as every walker once found it, by reading the way left of all the others on its road: the one
// ahead is the one with the most way left of those with less than its own, an equal way going to the one that set
// off first.
float RoomByScan(const std::vector<HumanMovement*>& onRoad, const std::map<HumanMovement*, int>& setOff,
                 HumanMovement* walker) {
    const float mine = walker->RemainingDistance();
    float ahead = -1;
    for (HumanMovement* other : onRoad) {
        const float theirs = other->RemainingDistance();
        const bool before = theirs < mine || (theirs == mine && setOff.at(other) < setOff.at(walker));
        if (other != walker && before) ahead = std::max(ahead, theirs);
    }
    if (ahead < 0) return FLT_MAX;
    return std::max(0.0f, mine - ahead - walker->RoadSpacing());
}

TEST_F(WorldTest, OnACrowdedRoadEveryWalkerFindsTheOneAheadAsAScanOfTheWholeRoadWould) {
    Start(SavedWorld::CrowdedCaveRoad());
    std::vector<HumanMovement*> walkers;
    for (Houses house : {Houses::Left, Houses::Center, Houses::Right}) {
        for (Humans type : {Humans::Upper, Humans::Center, Humans::Bottom})
            walkers.push_back(Move(Human(Cro, house, type)));
    }
    std::map<HumanMovement*, int> setOff;
    int releases = 0;
    Aeon::Rx::CompositeDisposable watch;
    for (HumanMovement* walker : walkers) {
        ASSERT_TRUE(walker->IsWalking());
        watch.Add(walker->IsMoving.SubscribeChanges([&, walker](const bool& moving) {
            if (moving) setOff[walker] = ++releases;
        }));
    }
    int checks = 0;
    int heldUp = 0;
    const float step = Core().BaseMoveSpeed * 0.05f * Core().StormSlow * TestRuntime::FrameSeconds;
    // Taps now and then: three times the speed closes the gaps, so that the humans queue up behind one another.
    // Then a storm on slow feet: the humans leave their houses slower than they are sent out, and wait for the
    // ones ahead of them.
    for (int frame = 0; frame < 60 * 150; ++frame) {
        if (frame < 60 * 70 && frame % 90 == 0) Civ(Cro)->SpeedUpHumans.Execute();
        if (frame == 60 * 70) {
            storm->IsActive.SetValue(true);
            Civ(Cro)->MoveSpeedMultiplier.SetValue(0.05f);
        }
        rt.Frames(1);
        std::vector<HumanMovement*> onRoad;
        for (HumanMovement* walker : walkers) {
            if (walker->IsMoving.Value() && !walker->PathPassed() && setOff.count(walker)) onRoad.push_back(walker);
        }
        for (HumanMovement* walker : onRoad) {
            const float room = SHumanWalk::Main().RoomAhead(walker->WalkState());
            ASSERT_EQ(room, RoomByScan(onRoad, setOff, walker)) << "frame " << frame;
            ++checks;
            heldUp += room < step;
        }
    }
    EXPECT_GT(checks, 20000) << "the road was busy";
    EXPECT_GT(heldUp, 500) << "humans were held up behind others";
}

// Figures every frame in which of them stood where at the moment an every-frame callback ran.
struct StepOrderProbe {
    explicit StepOrderProbe(std::vector<HumanInfo*> humans) : watched(std::move(humans)) {
        id = Aeon::Scheduler::Main().AddEveryUpdate([this] {
            seen.clear();
            for (HumanInfo* human : watched)
                seen.push_back(human->GetTransform().LocalPosition());
        });
    }
    ~StepOrderProbe() { Aeon::Scheduler::Main().RemoveEveryUpdate(id); }
    std::vector<HumanInfo*> watched;
    std::vector<Aeon::Vec3> seen;
    Aeon::Scheduler::Id id = 0;
};

TEST_F(WorldTest, AHumanBoughtLaterStepsAfterTheEveryFrameWorkSubscribedBeforeItAndTheFirstOnesBeforeIt) {
    SavedWorld saved;
    saved.humans = {{Cro, Houses::Left, Humans::Upper, 1}};
    Start(saved);
    HumanInfo* first = Human(Cro, Houses::Left, Humans::Upper);
    HumanInfo* later = Human(Cro, Houses::Left, Humans::Center);
    ASSERT_TRUE(Move(first)->IsWalking());
    ASSERT_FALSE(Move(later)->IsWalking()) << "not bought yet";
    StepOrderProbe probe({first, later});
    rt.Frames(1);
    later->IsUnlocked.SetValue(true); // as the human window does
    ASSERT_TRUE(Move(later)->IsWalking());
    // Both walk from where they stand (neither is released yet): each frame's probe runs after the first human's
    // step and before the bought one's.
    for (int frame = 0; frame < 30; ++frame) {
        rt.Frames(1);
        ASSERT_EQ(probe.seen.size(), 2u);
        const Aeon::Vec3 firstNow = first->GetTransform().LocalPosition();
        const Aeon::Vec3 laterNow = later->GetTransform().LocalPosition();
        EXPECT_EQ(probe.seen[0], firstNow) << "frame " << frame << ": the first human had stepped";
        if (frame > 0) {
            EXPECT_NE(probe.seen[1], laterNow) << "frame " << frame << ": the bought human stepped after";
        }
    }
}

TEST_F(WorldTest, TheWalkFollowsHumansBoughtSwitchedOffStartedAgainAndFreed) {
    const size_t before = SHumanWalk::Main().Count();
    SavedWorld saved;
    saved.humans = {{Cro, Houses::Left, Humans::Upper, 1}};
    Start(saved);
    EXPECT_EQ(SHumanWalk::Main().Count(), before + 1);
    HumanInfo* bought = Human(Cro, Houses::Left, Humans::Center);
    bought->IsUnlocked.SetValue(true);
    EXPECT_EQ(SHumanWalk::Main().Count(), before + 2);
    rt.Step(3.0);
    ASSERT_TRUE(Move(bought)->IsMoving.Value()) << "released";
    ASSERT_GT(Move(bought)->WaypointIndex(), 0);

    // Switched off, a human stands where it is. Switched on again while out on its trip, it stands at its first
    // waypoint as a released human does, but walks (and takes a place on the road) only once started again.
    bought->GameObject().SetActive(false);
    EXPECT_FALSE(Move(bought)->IsWalking());
    EXPECT_EQ(SHumanWalk::Main().Count(), before + 1);
    const Aeon::Vec3 off = bought->GetTransform().Position();
    rt.Step(1.0);
    EXPECT_EQ(bought->GetTransform().Position(), off);
    bought->GameObject().SetActive(true);
    EXPECT_EQ(Move(bought)->WaypointIndex(), 0);
    const Aeon::Vec3 standing = bought->GetTransform().Position();
    EXPECT_NEAR(Aeon::Vec3::Distance(standing, Move(bought)->Path().front()), 0.0f, 1e-4f);
    rt.Step(1.0);
    EXPECT_EQ(bought->GetTransform().Position(), standing);
    EXPECT_FALSE(Move(bought)->IsWalking());
    Move(bought)->StartMove();
    EXPECT_TRUE(Move(bought)->IsWalking());
    rt.Step(0.5);
    EXPECT_NE(bought->GetTransform().Position(), standing) << "it walks again";

    // Starting over while walking keeps it in the walk once.
    Move(bought)->StartMove();
    EXPECT_EQ(SHumanWalk::Main().Count(), before + 2);

    // Freed while out on the road: the others walk on without it.
    HumanInfo* first = Human(Cro, Houses::Left, Humans::Upper);
    rt.Engine().ActiveScene()->Destroy(bought->GameObject());
    rt.Frames(1);
    EXPECT_EQ(SHumanWalk::Main().Count(), before + 1);
    const float way = Move(first)->RemainingDistance();
    rt.Step(1.0);
    EXPECT_NE(Move(first)->RemainingDistance(), way);

    // A human started while its object never ran walks unseen, and leaves the walk when it is freed with it.
    auto& asleep = rt.AddFromJson(R"({"name": "Asleep", "active": false,
    "components": [ { "type": "CivilizationInfo", "fields": { "_civilizationType": 0,
                      "_civilizationData": { "asset": "Config/Civilizations/CroMagnons.json" } } } ],
    "children": [ { "name": "House",
                    "components": [ { "type": "HouseInfo", "fields": { "_houseType": 0,
                                      "_waypoints": [ { "ref": "House/W0" }, { "ref": "House/W1" } ] } } ],
                    "children": [ { "name": "W0", "transform": { "position": [0, 0, 0] } },
                                  { "name": "W1", "transform": { "position": [3, 0, 0] } },
                                  { "prefab": "Scenes/Human.json", "name": "Walker" } ] } ] })");
    auto* sleeper = asleep.Find("House/Walker")->GetComponent<HumanInfo>();
    auto* sleeperHouse = asleep.Find("House")->GetComponent<HouseInfo>();
    sleeper->HouseInfo.SetValue(sleeperHouse);
    sleeper->CivilizationInfo.SetValue(asleep.GetComponent<CivilizationInfo>());
    asleep.GetComponent<CivilizationInfo>()->MoveSpeedMultiplier.SetValue(1.0f);
    sleeper->GetComponent<HumanMovement>()->StartMove();
    ASSERT_TRUE(sleeper->GetComponent<HumanMovement>()->IsWalking());
    EXPECT_EQ(SHumanWalk::Main().Count(), before + 2);
    rt.Frames(2);
    EXPECT_GT(sleeper->GetTransform().LocalPosition().x, 0.0f) << "it walks while nobody sees it";
    rt.Engine().ActiveScene()->Destroy(asleep);
    rt.Frames(1);
    EXPECT_EQ(SHumanWalk::Main().Count(), before + 1);
    rt.Step(0.5);
}

} // namespace
} // namespace WorldTesting
