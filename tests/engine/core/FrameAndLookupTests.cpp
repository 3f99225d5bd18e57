/*
 * Tests the engine's frame loop, its object and component lookups, and its transforms on a test
 * runtime that steps frames on demand. The frame tests record what runs into a log and compare the
 * whole order. The lookup tests share one small tree with an inactive branch. The transform tests
 * set kept world maps and versions against values computed afresh from the local ones, after
 * moves, reparenting and replaced transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rx/TimeStreams.h"
#include "tests/support/engine/EngineTestRuntime.h"

using namespace Aeon;
using Aeon::Testing::EngineTestRuntime;

namespace {

// ---- One frame ----

class Stage : public Component {
public:
    // Must be set before the first frame, because Update uses it unchecked.
    std::vector<std::string>* log = nullptr;
    void Update() override {
        log->push_back("update");
        // Only the first frame creates work, so the second frame's log shows just what was left
        // over from it. The lambdas copy the log pointer and do not need the component itself when
        // they run.
        if (Time::FrameCount() == 1) {
            // Work created during the update phase of frame 1.
            Scheduler::Main().Post([l = log] { l->push_back("posted"); });
            Scheduler::Main().PostNextFrame([l = log] { l->push_back("next-frame"); });
        }
    }
};

TEST(Frame, PhasesRunInTheDocumentedOrder) {
    EngineTestRuntime rt;
    std::vector<std::string> log;
    Runtime& engine = rt.Engine();
    // The hooks are added in a different order from the one they should run in, so the expected
    // log can only come from the phases.
    for (auto [phase, name] :
         {std::pair{FramePhase::Draw, "draw"}, std::pair{FramePhase::Input, "input"},
          std::pair{FramePhase::Tweens, "tweens"}, std::pair{FramePhase::EndOfFrame, "end"},
          std::pair{FramePhase::Visibility, "visibility"}, std::pair{FramePhase::AfterUpdate, "after-update"}})
        engine.AddHook(phase, [&log, n = name](float) { log.push_back(n); });
    rt.NewScene().CreateRoot("S").AddComponent<Stage>().log = &log;
    Rx::Disposable every = Rx::EveryUpdate().Subscribe([&](const Rx::Unit&) { log.push_back("every-update"); });
    // A timer of zero still waits for its place in the frame, after the after-update hooks, and
    // fires once: it is missing from the second log.
    Rx::Disposable timer = Rx::Timer(0).Subscribe([&](const Rx::Unit&) { log.push_back("timer"); });
    rt.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "update", "every-update", "after-update", "timer", "posted",
                                             "tweens", "visibility", "draw", "end"}));
    log.clear();
    rt.Frames(1);
    // Work put off to the next frame runs where posted work ran before, between after-update and
    // the tweens.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "update", "every-update", "after-update", "next-frame", "tweens",
                                             "visibility", "draw", "end"}));
}

TEST(Frame, ClockAdvancesScaledAndUnscaledTime) {
    EngineTestRuntime rt;
    std::vector<std::pair<float, float>> deltas;
    // Input is the earliest phase with a hook here, so the values read show that the clock has
    // moved before any of these phases begins.
    rt.Engine().AddHook(FramePhase::Input, [&](float) {
        deltas.push_back({Time::DeltaTime(), Time::UnscaledDeltaTime()});
    });
    rt.Frames(1);
    Time::SetTimeScale(0);
    rt.Frames(1);
    Time::SetTimeScale(2);
    rt.Frames(1);
    const float f = static_cast<float>(EngineTestRuntime::FrameSeconds);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[0].first, f);
    EXPECT_FLOAT_EQ(deltas[1].first, 0);
    EXPECT_FLOAT_EQ(deltas[1].second, f);
    EXPECT_FLOAT_EQ(deltas[2].first, 2 * f);
    // Both clocks reach three frames by different routes: scaled time adds 1 + 0 + 2 and unscaled
    // time 1 + 1 + 1. The frame count goes on while the scale is zero.
    EXPECT_NEAR(Time::TimeSinceStart(), 3 * f, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 3 * f, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 3);
    // A negative scale is held at zero, so time can stop but not run backwards.
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::TimeScale(), 0);
}

TEST(Frame, HooksMayAddOrRemoveHooksWhileTheyRun) {
    EngineTestRuntime rt;
    Runtime& engine = rt.Engine();
    std::vector<std::string> log;
    // Declared ahead of the hook because the lambda captures it by reference. The id is filled in
    // when AddHook returns, well before the first frame calls the hook.
    int self = 0;
    self = engine.AddHook(FramePhase::Tweens, [&](float) {
        log.push_back("once");
        // The hook removes itself and then still uses its captured engine, so the runtime must
        // keep the function alive until the call returns. The twenty hooks added next may also
        // make the hook storage grow in the middle of the call.
        engine.RemoveHook(self);
        // A layer that installs more hooks from inside a hook.
        for (int i = 0; i < 20; ++i)
            engine.AddHook(FramePhase::Draw, [](float) {});
    });
    engine.AddHook(FramePhase::Tweens, [&](float) { log.push_back("second"); });
    rt.Frames(2);
    // Removing the first hook must not make the second one miss its turn in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"once", "second", "second"}));
}

// ---- Lookups ----

class Marker : public Component {
public:
    int id = 0;
};
// Adds nothing of its own. It lets the tests see that a search for Marker also finds derived
// types, while a search for SpecialMarker leaves plain markers out.
class SpecialMarker : public Marker {};

class Lookups : public ::testing::Test {
protected:
    EngineTestRuntime rt;
    Scene* scene = nullptr;
    // World(1) / { Left(2) / Deep(3), Right(4, inactive) / Hidden(5) }, Other(6) ; Right has a special marker.
    void SetUp() override {
        scene = &rt.NewScene();
        SceneObject& world = scene->CreateRoot("World");
        world.AddComponent<Marker>().id = 1;
        SceneObject& left = world.CreateChild("Left");
        left.AddComponent<Marker>().id = 2;
        left.CreateChild("Deep").AddComponent<Marker>().id = 3;
        // The false creates the object inactive. Its child Hidden is not switched off itself and
        // is inactive only through this parent.
        SceneObject& right = world.CreateChild("Right", false);
        right.AddComponent<SpecialMarker>().id = 4;
        right.CreateChild("Hidden").AddComponent<Marker>().id = 5;
        scene->CreateRoot("Other").AddComponent<Marker>().id = 6;
    }
    // Turns found components into their ids in the order found, so one comparison checks the
    // selection and the order together.
    template <typename T> static std::vector<int> Ids(const std::vector<T*>& found) {
        std::vector<int> out;
        for (T* m : found)
            out.push_back(m->id);
        return out;
    }
};

TEST_F(Lookups, FindObjectsOfTypeListsActiveOnesInTreeOrder) {
    EXPECT_EQ(Ids(scene->FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 3, 6}));
    // Find reaches inactive objects by path. Switching Right on brings back Hidden as well, and
    // both come before Other because a root's whole subtree is listed before the next root.
    scene->Find("World/Right")->SetActive(true);
    EXPECT_EQ(Ids(scene->FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ids(scene->FindObjectsOfType<SpecialMarker>()), (std::vector<int>{4}));
    EXPECT_EQ(scene->FindObjectOfType<SpecialMarker>()->id, 4);
    // Switching off the top hides the whole subtree, though the objects below keep their own
    // setting.
    scene->Find("World")->SetActive(false);
    EXPECT_EQ(Ids(scene->FindObjectsOfType<Marker>()), (std::vector<int>{6}));
}

TEST_F(Lookups, GetComponentsInChildrenSkipsInactiveUnlessAsked) {
    SceneObject& world = *scene->Find("World");
    Marker& root = *world.GetComponent<Marker>();
    // The search includes the object it starts from, so World's own marker comes first.
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    // Without the InChildren form only the object itself is searched, so the markers further down
    // do not count, nor does the special one on Right.
    EXPECT_EQ(world.GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(world.GetComponent<SpecialMarker>(), nullptr);
}

TEST_F(Lookups, GetComponentInParentStartsAtItselfAndWalksUp) {
    Marker& deep = *scene->Find("World/Left/Deep")->GetComponent<Marker>();
    EXPECT_EQ(deep.GetComponentInParent<Marker>()->id, 3);
    // The way up from Deep passes Left and World but not Right, which is a sibling branch.
    EXPECT_EQ(deep.GetComponentInParent<SpecialMarker>(), nullptr);
    Marker& hidden = *scene->Find("World/Right/Hidden")->GetComponent<Marker>();
    // The upward search finds the component on Right even though that object is inactive.
    EXPECT_EQ(hidden.GetComponentInParent<SpecialMarker>()->id, 4);
    EXPECT_EQ(scene->Find("World/Left/Deep")->Path(), "World/Left/Deep");
    EXPECT_EQ(scene->Find("World/Nope"), nullptr);
    EXPECT_EQ(scene->Find("World/Left")->Find("./Deep")->Name(), "Deep");
}

// ---- Transform ----

TEST(TransformMaths, WorldAndLocalPointsUnderARotatedScaledParent) {
    EngineTestRuntime rt;
    Scene& scene = rt.NewScene();
    SceneObject& parent = scene.CreateRoot("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotationZ(90);
    parent.GetTransform().SetLocalScale({2, 3, 1});
    SceneObject& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 1, 0});
    child.GetTransform().SetLocalRotationZ(30);
    child.GetTransform().SetLocalScale({0.5f, 0.5f, 1});

    // Local (1, 1) scaled to (2, 3), rotated 90 degrees to (-3, 2), moved by (10, 0).
    const Vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 7, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // Rotations add up along the parents, 90 + 30. The scales multiply axis by axis, 2 * 0.5 and 3
    // * 0.5, without regard to the child's own turn.
    EXPECT_NEAR(child.GetTransform().RotationZ(), 120, 1e-4);
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1, 1e-5);
    EXPECT_NEAR(child.GetTransform().LossyScale().y, 1.5f, 1e-5);

    // Round trips.
    struct Case {
        Vec3 p;
    };
    for (Case c : {Case{{0, 0, 0}}, Case{{3, -4, 0}}, Case{{-2.5f, 7, 1}}}) {
        // Going out to the world and back must return the starting point, including its depth,
        // which the third case sets to 1.
        const Vec3 w = child.GetTransform().TransformPoint(c.p);
        const Vec3 back = child.GetTransform().InverseTransformPoint(w);
        EXPECT_NEAR(back.x, c.p.x, 1e-4);
        EXPECT_NEAR(back.y, c.p.y, 1e-4);
        EXPECT_NEAR(back.z, c.p.z, 1e-4);
    }

    // Setting a world position stores the matching local position.
    child.GetTransform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child.GetTransform().Position().x, 10, 1e-4);
    EXPECT_NEAR(child.GetTransform().Position().y, 4, 1e-4);
    // (10, 4) is 4 above the parent; un-rotating gives (4, 0), unscaling (2, 0).
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 0, 1e-4);

    // Reparenting keeps the local values, so the world position follows the new parent.
    auto detached = parent.DetachChild(child);
    // Detaching hands over ownership of the child, and AddRoot takes it. The object is reached
    // through the returned reference from here on.
    SceneObject& moved = scene.AddRoot(std::move(detached));
    EXPECT_NEAR(moved.GetTransform().Position().x, 2, 1e-4);
}

// The map worked out from scratch up the parents, to hold the kept one against.
Affine2 FreshLocalToWorld(const Transform& t) {
    // Reads only local values and parent links, never a kept map, so a stale map cannot hide by
    // agreeing with itself.
    const Vec3 p = t.LocalPosition(), s = t.LocalScale();
    const Affine2 local = Affine2::TRS({p.x, p.y}, t.LocalRotationZ(), {s.x, s.y});
    // The parent's map stands on the left, so a point goes through the local map first and then
    // outwards. The recursion ends at the object without a parent.
    return t.Parent() ? FreshLocalToWorld(*t.Parent()) * local : local;
}

// Adds nothing; it is just another type for ReplaceTransform to put in place of the existing
// transform.
class WiderTransform : public Transform {};

TEST(TransformMaths, TheKeptWorldMapFollowsEveryChangeAboveAndBelow) {
    EngineTestRuntime rt;
    Scene& scene = rt.NewScene();
    SceneObject& root = scene.CreateRoot("Root");
    SceneObject& other = scene.CreateRoot("Other");
    other.GetTransform().SetLocalPosition({-4, 9, 0});
    SceneObject& middle = root.CreateChild("Middle");
    SceneObject& leaf = middle.CreateChild("Leaf");
    leaf.GetTransform().SetLocalPosition({1, 2, 0});
    middle.GetTransform().SetLocalPosition({3, 0, 0});

    // The changes run in list order on one tree that is not reset, so each case starts from what
    // the earlier ones left behind.
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"root moved",
         [&] {
             root.GetTransform().SetLocalPosition({5, -1, 0});
         }},
        {"root moved twice before a read",
         [&] {
             // With no read in between, the second move meets a map that is already out of date.
             // The next read must still give the last position, (7, -2).
             root.GetTransform().SetLocalPosition({6, -1, 0});
             root.GetTransform().SetLocalPosition({7, -2, 0});
         }},
        {"middle turned", [&] { middle.GetTransform().SetLocalRotationZ(35); }},
        {"root scaled",
         [&] {
             // Uneven scaling above a turned child slants the result, which a map put together
             // from a summed angle and multiplied scales would miss.
             root.GetTransform().SetLocalScale({2, 0.5f, 1});
         }},
        {"middle placed in the world",
         [&] {
             // The parent is now scaled unevenly, so placing the object in the world has to undo
             // the parent's map to find the local position.
             middle.GetTransform().SetPosition({0, 0, 0});
         }},
        {"leaf moved to another parent", [&] { other.AddChild(middle.DetachChild(leaf)); }},
        {"leaf's new parent turned", [&] { other.GetTransform().SetLocalRotationZ(-60); }},
        {"leaf's parent given a new transform, then moved",
         [&] {
             // The transform object itself is exchanged, so the leaf's link to its parent must
             // follow. The move after it goes through a fresh GetTransform, and it must reach the
             // leaf.
             other.ReplaceTransform<WiderTransform>();
             other.GetTransform().SetLocalPosition({2, 2, 0});
         }},
        {"leaf detached to the top", [&] { scene.AddRoot(other.DetachChild(*other.Find("Leaf"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The leaf may sit at the top, under Other or under Middle, depending on the cases already
        // run, so all three places are tried, here and again after the change.
        SceneObject* l = scene.Find("Leaf") ? scene.Find("Leaf") : other.Find("Leaf");
        if (!l) l = middle.Find("Leaf");
        ASSERT_NE(l, nullptr);
        (void)l->GetTransform().LocalToWorldMatrix(); // kept before the change
        // The read just before this is what gives the test its force: without a map already kept,
        // nothing could be out of date after the change.
        c.apply();
        SceneObject* now = scene.Find("Leaf");
        if (!now) now = other.Find("Leaf");
        if (!now) now = middle.Find("Leaf");
        ASSERT_NE(now, nullptr);
        const Affine2 kept = now->GetTransform().LocalToWorldMatrix();
        const Affine2 fresh = FreshLocalToWorld(now->GetTransform());
        for (auto [k, f] : {std::pair{kept.a, fresh.a},
                            {kept.b, fresh.b},
                            {kept.c, fresh.c},
                            {kept.d, fresh.d},
                            {kept.tx, fresh.tx},
                            {kept.ty, fresh.ty}})
            EXPECT_FLOAT_EQ(k, f);
    }
}

// The world version is what bounds and the camera's verdicts are kept by: it must move for every change that moves
// the map, and stand for every change that does not.
TEST(TransformMaths, TheWorldVersionMovesExactlyWhenTheMapMayHaveMoved) {
    EngineTestRuntime rt;
    Scene& scene = rt.NewScene();
    SceneObject& root = scene.CreateRoot("Root");
    SceneObject& house = root.CreateChild("House");
    SceneObject& human = house.CreateChild("Human");
    SceneObject& figure = human.CreateChild("Figure");
    SceneObject& neighbour = house.CreateChild("Neighbour");
    SceneObject& elsewhere = scene.CreateRoot("Elsewhere");
    // An offset of its own makes the later move under this object a real change of place for the
    // figure.
    elsewhere.GetTransform().SetLocalPosition({0, 50, 0});
    // These references stay good throughout, because the cases replace only Elsewhere's transform
    // and move objects without recreating the figure or its neighbour.
    Transform& f = figure.GetTransform();
    Transform& n = neighbour.GetTransform();

    struct Case {
        const char* change;
        std::function<void()> apply;
        // The flags say whose version must change. Both are checked in both directions, so a
        // version that moves too often fails just like one that does not move.
        bool figureMoves;
        bool neighbourMoves;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, false, false},
        {"the figure's parent moved",
         [&] {
             human.GetTransform().SetLocalPosition({1, 0, 0});
         },
         true, false},
        {"a sibling of the parent moved",
         [&] {
             n.SetLocalPosition({0, 2, 0});
         },
         false, true},
        {"the top turned", [&] { root.GetTransform().SetLocalRotationZ(10); }, true, true},
        {"an unrelated tree moved",
         [&] {
             elsewhere.GetTransform().SetLocalScale({2, 2, 1});
         },
         false, false},
        {"the parent moved while switched off",
         [&] {
             // Being inactive must not swallow the change: the figure's version has to differ once
             // its parent is switched on again.
             human.SetActive(false);
             human.GetTransform().SetLocalPosition({3, 0, 0});
             human.SetActive(true);
         },
         true, false},
        {"the parent reparented", [&] { elsewhere.AddChild(house.DetachChild(human)); }, true, false},
        {"the old parent moved after the figure left",
         [&] {
             // The figure now hangs under Elsewhere, so moving House may touch only the neighbour.
             house.GetTransform().SetLocalPosition({9, 9, 0});
         },
         false, true},
        {"the new parent given a new transform", [&] { elsewhere.ReplaceTransform<WiderTransform>(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Versions are compared only for being different, so the size of the step is left open.
        const uint64_t figureBefore = f.WorldVersion(), neighbourBefore = n.WorldVersion();
        c.apply();
        EXPECT_EQ(f.WorldVersion() != figureBefore, c.figureMoves);
        EXPECT_EQ(n.WorldVersion() != neighbourBefore, c.neighbourMoves);
        EXPECT_EQ(f.WorldVersion(), f.WorldVersion()) << "reading does not move it";
        // The kept map is the one worked out from scratch, and so is the place read point by point.
        const Affine2 kept = f.LocalToWorldMatrix(), fresh = FreshLocalToWorld(f);
        EXPECT_FLOAT_EQ(kept.tx, fresh.tx);
        EXPECT_FLOAT_EQ(kept.ty, fresh.ty);
        EXPECT_FLOAT_EQ(kept.a, fresh.a);
        EXPECT_FLOAT_EQ(kept.b, fresh.b);
        // Position is checked separately from the matrix, with a looser tolerance because the two
        // may round differently.
        const Vec3 p = f.Position();
        EXPECT_NEAR(p.x, fresh.tx, 1e-4);
        EXPECT_NEAR(p.y, fresh.ty, 1e-4);
    }
}

TEST(TransformMaths, MoveTowardsNeverOvershoots) {
    const Vec3 a{0, 0, 0}, b{3, 4, 0};
    // The distance is 5, so a step of 1 covers a fifth of the way: (0.6, 0.8).
    const Vec3 step = Vec3::MoveTowards(a, b, 1);
    EXPECT_NEAR(step.x, 0.6f, 1e-6);
    EXPECT_NEAR(step.y, 0.8f, 1e-6);
    // A step of 10 exceeds the distance and must land exactly on the target, not merely near it.
    EXPECT_EQ(Vec3::MoveTowards(a, b, 10), b);
    // With start and target equal there is no direction to divide by, and the NaN from zero over
    // zero would fail this comparison.
    EXPECT_EQ(Vec3::MoveTowards(b, b, 1), b);
    EXPECT_FLOAT_EQ(Vec3::Distance(a, b), 5);
}

} // namespace
