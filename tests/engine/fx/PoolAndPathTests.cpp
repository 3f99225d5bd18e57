/*
 * Exercises three pieces of the effects code against a live test runtime: the object pool, Bezier
 * paths and animator parameters. The pool tests share the fixture's scene and a factory that
 * counts what it builds, so reuse shows as a count that stands still. Path tests put a component
 * on a new scene root and compare sampled points with values worked out by hand. Parameter tests
 * watch notifications, then follow a bound flag through to the animation its skeleton plays.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/fx/AnimatorParameters.h"
#include "engine/fx/BezierPath.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/ObjectPool.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/engine/EngineTestRuntime.h"

namespace {

using namespace Aeon::Fx;
using Aeon::SceneObject;
using Aeon::Vec3;

// Counts its enables, to show that a reused instance is woken the usual way.
class Blinker : public Aeon::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

// Members are built from top to bottom and torn down in reverse: the runtime must exist before the
// scene it creates, and the counter before the pool whose factory raises it. The pool therefore
// goes first, while the scene still exists.
class FxTest : public ::testing::Test {
protected:
    Aeon::Testing::EngineTestRuntime rt;
    Aeon::Scene& scene = rt.NewScene();
    int made = 0;
    // The factory passes ownership out through a unique_ptr. Height 0.5 and rotation 15 are
    // deliberately not defaults: a reset to identity would fail where a reset to the template's
    // transform passes.
    ObjectPool pool{[this] {
        ++made;
        auto o = std::make_unique<SceneObject>("tapFx");
        o->GetTransform().SetLocalPosition({0, 0.5f, 0});
        o->GetTransform().SetLocalRotationZ(15);
        o->AddComponent<Blinker>();
        return o;
    }};
};

TEST_F(FxTest, PoolReusesReleasedInstances) {
    SceneObject& creature = scene.CreateRoot("creature");
    SceneObject* a = pool.Get(creature);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Parent(), &creature);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetComponent<Blinker>()->enables, 1);
    // Spoil scale and position while the instance is out; the next Get has to undo both.
    a->GetTransform().SetLocalScale({3, 3, 3});
    a->GetTransform().SetLocalPosition({9, 9, 0});

    pool.Release(*a);
    // Release takes the instance out of its parent as well as switching it off, so the old parent
    // can go away without taking an idle instance along.
    EXPECT_EQ(creature.ChildCount(), 0);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetComponent<Blinker>()->disables, 1);
    EXPECT_EQ(pool.CountInactive(), 1);
    pool.Release(*a); // already back: nothing happens

    SceneObject& other = scene.CreateRoot("other");
    SceneObject* b = pool.Get(other);
    EXPECT_EQ(b, a);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(b->Parent(), &other);
    EXPECT_EQ(b->GetComponent<Blinker>()->enables, 2);
    // Out with the template's own transform again.
    EXPECT_EQ(b->GetTransform().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(b->GetTransform().LocalPosition(), (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(b->GetTransform().LocalRotationZ(), 15);

    // The pool's one instance is out, so this Get must build a second. Had the repeated Release
    // above listed the instance twice, b would be handed out again here.
    SceneObject* c = pool.Get(other);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.CountActive(), 2);
    EXPECT_EQ(pool.CountAll(), 2);
}

TEST_F(FxTest, PrewarmMakesIdleInstancesUpToTheCount) {
    pool.Prewarm(3);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.CountInactive(), 3);
    SceneObject& parent = scene.CreateRoot("parent");
    pool.Get(parent);
    // The count covers instances in use as well as idle ones: with one out and two idle there are
    // already three, so nothing is built.
    pool.Prewarm(3);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.CountActive(), 1);
}

TEST_F(FxTest, InstanceDestroyedWithItsParentIsForgotten) {
    SceneObject& parent = scene.CreateRoot("parent");
    SceneObject* a = pool.Get(parent);
    scene.Destroy(parent);
    // The counts are read after a frame has run, so the test does not promise that they drop
    // inside Destroy itself. From here on the old pointer must not be dereferenced.
    rt.Frames(1);
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_EQ(pool.CountAll(), 0);
    SceneObject& again = scene.CreateRoot("again");
    EXPECT_TRUE(pool.Get(again));
    // One build for the destroyed instance and one for its replacement: the pool did not try to
    // hand out the dead one.
    EXPECT_EQ(made, 2);
    (void)a;
}

TEST_F(FxTest, ForeignObjectsAndUnbuildablePrefabs) {
    SceneObject& stranger = scene.CreateRoot("stranger");
    // A foreign object is refused with a warning and left as it was, still active.
    pool.Release(stranger);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Warning, "not an instance of this pool"));
    EXPECT_TRUE(stranger.ActiveSelf());

    ObjectPool missing = ObjectPool::FromPrefab("Windows/NoSuchEffect.json");
    // A prefab that cannot be loaded gives a null instance and a logged error, so callers of Get
    // have to check the result.
    EXPECT_EQ(missing.Get(stranger), nullptr);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Error, "NoSuchEffect"));
}

TEST_F(FxTest, PoolWithoutParentUsesTheActiveScene) {
    SceneObject* a = pool.Get();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetScene(), &scene);
    pool.Release(*a);
    // The instance was a root of the scene, as it had no parent; releasing it must clear it from
    // the roots too.
    EXPECT_TRUE(scene.Roots().empty());
}

// ---- Bezier paths ----

BezierPath& Path(Aeon::Scene& scene, std::vector<Vec3> points, bool constantSpeed = true) {
    // The scene owns the new object, so the returned reference is good only while that object
    // lives.
    auto& path = scene.CreateRoot("path").AddComponent<BezierPath>();
    path.SetPoints(std::move(points));
    path.SetConstantSpeed(constantSpeed);
    return path;
}

TEST_F(FxTest, PathEndsAreExactAndTIsClamped) {
    auto& path = Path(scene, {{-5, 0, 0}, {-3, 4, 0}, {3, 4, 0}, {5, 0, 0}});
    EXPECT_EQ(path.PointAt(0), (Vec3{-5, 0, 0}));
    EXPECT_EQ(path.PointAt(1), (Vec3{5, 0, 0}));
    EXPECT_EQ(path.PointAt(-2), (Vec3{-5, 0, 0}));
    EXPECT_EQ(path.PointAt(7), (Vec3{5, 0, 0}));
    // At the middle a cubic weighs its points 1, 3, 3, 1 over 8: y is (0 + 12 + 12 + 0) / 8 = 3,
    // and the x terms cancel. Symmetry puts half the length there too, so constant speed does not
    // shift it.
    const Vec3 mid = path.PointAt(0.5f); // symmetric: the top of the arc
    EXPECT_NEAR(mid.x, 0, 1e-4);
    EXPECT_NEAR(mid.y, 3, 1e-4);
    EXPECT_GT(path.DirectionAt(0.5f).x, 0);
}

TEST_F(FxTest, PathFollowsItsObjectAndItsMirror) {
    auto& path = Path(scene, {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}});
    SceneObject& holder = scene.CreateRoot("holder");
    holder.GetTransform().SetLocalPosition({0, 10, 0});
    // Detaching hands over ownership, which AddChild takes on. The object itself stays the same,
    // so the path reference remains usable after the move.
    auto detached = scene.DetachRoot(path.GameObject());
    SceneObject& inHolder = holder.AddChild(std::move(detached));
    inHolder.GetTransform().SetLocalScale({-1, 1, 1}); // the mirrored twin of a flight path
    // Local x 1 is mirrored to -1 and the holder adds 10 to y; the far end goes from 4 to -4 in
    // the same way.
    EXPECT_EQ(path.PointAt(0), (Vec3{-1, 10, 0}));
    EXPECT_EQ(path.PointAt(1), (Vec3{-4, 10, 0}));
}

TEST_F(FxTest, ConstantSpeedSpacesEqualStepsEvenly) {
    // Handles bunched near the start: by the raw parameter the middle of the path races.
    const std::vector<Vec3> points{{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {10, 0, 0}};
    auto& even = Path(scene, points, true);
    float shortest = 1e9f, longest = 0;
    for (int i = 0; i < 10; ++i) {
        const float d = Vec3::Distance(even.PointAt(i / 10.0f), even.PointAt((i + 1) / 10.0f));
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    // The points lie on one line and x never turns back, so the length is simply 10 and each tenth
    // of it should be 1.
    EXPECT_NEAR(even.Length(), 10, 1e-3);
    EXPECT_NEAR(shortest, 1, 0.02);
    EXPECT_NEAR(longest, 1, 0.02);
    auto& raw = Path(scene, points, false);
    // By the raw parameter, x at 0.1 is 0.0243 + 0.0054 + 0.01, about 0.04, where the even path
    // has already gone about 1.
    EXPECT_LT(raw.PointAt(0.1f).x, 0.5f);
}

TEST_F(FxTest, PathsOfSeveralSegmentsAndBadPointCounts) {
    // Neighbouring segments share an end point, so seven points make two cubics. With constant
    // speed off each segment takes an equal share of t, which puts the joint at 0.5.
    auto& two = Path(scene, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, -1, 0}, {2, -1, 0}, {2, 0, 0}}, false);
    EXPECT_EQ(two.SegmentCount(), 2);
    EXPECT_EQ(two.PointAt(0.5f), (Vec3{1, 0, 0})); // the joint
    // Three points do not make whole cubics: the path logs an error and joins them with straight
    // lines. At 0.75 it is half way along the second line, from (2,0) to (2,2).
    auto& line = Path(scene, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, false);
    EXPECT_EQ(line.SegmentCount(), 2);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Error, "straight lines"));
    EXPECT_EQ(line.PointAt(0.75f), (Vec3{2, 1, 0}));
    // With no points at all, the path answers with its object's own position.
    auto& none = Path(scene, {});
    none.GetTransform().SetPosition({3, 3, 0});
    EXPECT_EQ(none.PointAt(0.5f), (Vec3{3, 3, 0}));
}

TEST_F(FxTest, PathFromAPrefab) {
    // The JSON names its component by type, so the type has to be registered before loading.
    RegisterFxComponents();
    auto& o = rt.AddFromJson(R"({ "name": "flight", "transform": { "position": [0, 2, 0] }, "components": [
        { "type": "BezierPath", "fields": { "_points": [[0, 0], [1, 1], [2, 1], [3, 0]] } } ] })");
    auto* path = o.GetComponent<BezierPath>();
    ASSERT_TRUE(path);
    // Points given as two numbers lie at z 0, and the object's height of 2 lifts the end from
    // (3,0) to (3,2).
    EXPECT_EQ(path->PointAt(1), (Vec3{3, 2, 0}));
}

// ---- animator parameters ----

TEST_F(FxTest, BoolParametersNotifyChangesOnly) {
    auto& a = scene.CreateRoot("bird").AddComponent<AnimatorParameters>();
    std::vector<bool> seen;
    int changes = 0;
    auto sub = a.Bool("died").Subscribe([&](const bool& v) { seen.push_back(v); });
    auto any = a.Changed.Subscribe([&](const AnimatorParameters::Change& c) {
        EXPECT_EQ(c.name, "died");
        ++changes;
    });
    a.SetBool("died", true);
    a.SetBool("died", true);
    a.SetBool("died", false);
    // Subscribing to one parameter reports its current value at once, hence the leading false. The
    // general Changed event does not, so it counts just the two real changes; the repeated true
    // reaches neither.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, 2);
    // Asking for an unknown parameter answers false and must not create it, which the next check
    // confirms.
    EXPECT_FALSE(a.GetBool("never-set"));
    EXPECT_FALSE(a.Has("never-set"));
}

TEST_F(FxTest, BoolParametersSwitchTheSkeletonsAnimation) {
    RegisterFxComponents();
    Aeon::Skeletal::RegisterSkeletonComponents();
    // The animator sits above its skeleton, so it is enabled before the skeleton's object wakes: the skeleton must
    // load its asset on that first use.
    auto& bird = rt.AddFromJson(R"({ "name": "bird", "children": [ { "name": "view", "components": [
        { "type": "SkeletonAnimation", "fields": { "_skeletonData": { "asset": "Skeletons/bird.json" } } } ] } ],
        "components": [ { "type": "AnimatorParameters", "fields": { "_parameters": ["died"],
        "_skeleton": { "ref": "view" },
        "_bindings": [ { "parameter": "died", "whenTrue": "died", "whenFalse": "fly" } ] } } ] })");
    auto* skeleton = bird.Find("view")->GetComponent<Aeon::Skeletal::SkeletonAnimation>();
    // This guard has to come before the animation state is used, as there is none to inspect
    // without the asset.
    if (!skeleton->HasSkeleton()) GTEST_SKIP() << "the bird skeleton is not in this tree";
    auto* animator = bird.GetComponent<AnimatorParameters>();
    EXPECT_TRUE(animator->Has("died"));
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Warning), 0);
    // The parameter starts out false and the binding is applied on enabling, so "fly" plays before
    // SetBool is called.
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->AnimationName(), "fly");
    animator->SetBool("died", true);
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->AnimationName(), "died");
    // The binding does not mention looping, yet the two sides differ: the death animation plays
    // once, the flight repeats.
    EXPECT_FALSE(skeleton->AnimationState().GetCurrent(0)->Loop());
    animator->SetBool("died", false);
    EXPECT_TRUE(skeleton->AnimationState().GetCurrent(0)->Loop());
}

} // namespace
