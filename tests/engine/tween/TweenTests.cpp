/*
 * Drives the tween library in simulated time and checks what each tween leaves behind. A test
 * starts tweens on scene objects or plain floats through Tweens, advances the clock with Step or
 * Frames, then reads the values, the callback counters and the handle. Kill(true) finishes a tween
 * on the spot, with no step needed. Some tests also read the current TweenManager, whose counts
 * show whether ended tweens were really released. Callbacks capture test locals by reference, so
 * time must not advance once those locals are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/engine/EngineTestRuntime.h"

namespace {

using namespace Aeon::Tween;
using Aeon::SceneObject;
using Aeon::Vec3;

// A picture-like component whose opacity fades drive.
class FadingPicture : public Aeon::Component, public IFadable {
public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float a) override { _alpha = a; }

private:
    float _alpha = 1;
};

class TweenTest : public ::testing::Test {
protected:
    // Must stay declared before scene: members are initialised in declaration order, and the scene
    // comes from this runtime.
    Aeon::Testing::EngineTestRuntime rt;
    Aeon::Scene& scene = rt.NewScene();

    SceneObject& Object(const std::string& name) { return scene.CreateRoot(name); }
    float X(SceneObject& o) { return o.GetTransform().Position().x; }
    // A float driven through a getter and a setter.
    Tweener Value(float& v, float to, float duration) {
        // Linear keeps the expected values proportional to time. Both lambdas hold a reference to
        // v, so v has to stay alive for as long as the tween is stepped.
        return Tweens::FloatTo([&v] { return v; }, [&v](float x) { v = x; }, to, duration).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    SceneObject& o = Object("o");
    int completed = 0, updates = 0;
    Tweener t = Tweens::Move(o, {10, 4, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnUpdate([&] {
        ++updates;
    });
    rt.Step(0.5);
    EXPECT_NEAR(X(o), 5, 1e-3);
    EXPECT_NEAR(o.GetTransform().Position().y, 2, 1e-3);
    EXPECT_TRUE(t.IsActive());
    rt.Step(0.5);
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{10, 4, 0}));
    EXPECT_EQ(completed, 1);
    // One simulated second is 60 frames, with one update for each, the completing frame included.
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(t.IsActive());
    rt.Step(0.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    SceneObject& o = Object("o");
    Tweens::MoveX(o, 100, 1);
    rt.Step(0.5);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so 75 of 100; a linear default would give
    // 50.
    EXPECT_NEAR(X(o), 75, 0.01);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    SceneObject& game = Object("game");
    SceneObject& screen = Object("screen");
    Tweens::MoveX(game, 10, 1).SetEase(Ease::Linear);
    Tweens::MoveX(screen, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    // The scale stays at 0 for half a second. The unscaled tween covers half its way in that time
    // and finishes in the next half second, while the scaled one has only then done its first
    // half.
    Aeon::Time::SetTimeScale(0);
    rt.Step(0.5);
    EXPECT_EQ(X(game), 0);
    EXPECT_NEAR(X(screen), 5, 1e-3);
    Aeon::Time::SetTimeScale(1);
    rt.Step(0.5);
    EXPECT_NEAR(X(game), 5, 1e-3);
    EXPECT_EQ(X(screen), 10);
}

TEST_F(TweenTest, ManagerDefaultCanMakeNewTweensUnscaled) {
    SceneObject& o = Object("o");
    // Has to come before the tween is made, since it sets what new tweens start with. With the
    // time scale at 0, only an unscaled tween can reach 10.
    TweenManager::Current().SetDefaultUnscaled(true);
    Tweens::MoveX(o, 10, 1).SetEase(Ease::Linear);
    Aeon::Time::SetTimeScale(0);
    rt.Step(1);
    EXPECT_EQ(X(o), 10);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItStarts) {
    SceneObject& o = Object("o");
    int started = 0;
    Tweens::MoveX(o, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    rt.Step(0.25);
    EXPECT_EQ(started, 0);
    o.GetTransform().SetPosition({6, 0, 0}); // moved by someone else while the tween waits
    rt.Step(0.25);
    EXPECT_EQ(started, 1);
    rt.Step(0.5);
    EXPECT_NEAR(X(o), 8, 1e-3); // half way from 6 to 10
}

// Each loop lasts one second, so 1.5 s is half way through the second loop and 2.25 s a quarter
// into the third. Restart begins again from 0, Yoyo runs every second loop backwards, and
// Incremental starts each loop where the last one ended, giving 1 + 0.5 and then 2 + 0.25.
TEST_F(TweenTest, LoopKinds) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAHalf, atTwoAndAQuarter, atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 0.25f, 1.0f},
        {LoopType::Yoyo, 3, 0.5f, 0.25f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f, 0.0f}, // ends back at the start
        {LoopType::Incremental, 3, 1.5f, 2.25f, 3.0f},
    };
    for (const auto& c : cases) {
        float v = 0;
        int steps = 0, completed = 0;
        Value(v, 1, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
        rt.Step(1.5);
        EXPECT_NEAR(v, c.atOneAndAHalf, 1e-3) << static_cast<int>(c.type) << " x" << c.loops;
        rt.Step(0.75);
        // A tween of two loops has already ended at 2 s, so this moment says nothing about it.
        if (c.loops > 2) {
            EXPECT_NEAR(v, c.atTwoAndAQuarter, 1e-3) << static_cast<int>(c.type);
        }
        rt.Step(1);
        EXPECT_NEAR(v, c.atEnd, 1e-5) << static_cast<int>(c.type) << " x" << c.loops;
        // The last loop counts as a step too, so three loops give three step callbacks and one
        // completion. The 3.25 s stepped in total outlast the longest case.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoing) {
    float v = 0;
    int steps = 0;
    Tweener t = Value(v, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 10.2 s at 0.5 s a loop is 20.4 loops: 20 are complete and the next, a forward one, is at
    // 0.4. Another 0.4 s makes 21.2 loops, which is 0.2 into a backward one, hence 1 - 0.2 = 0.8.
    rt.Step(10.2);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 20);
    EXPECT_NEAR(v, 0.4f, 1e-3);
    rt.Step(0.4);
    EXPECT_EQ(steps, 21);
    EXPECT_NEAR(v, 0.8f, 1e-3); // on its way back
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    SceneObject& a = Object("a");
    SceneObject& b = Object("b");
    int completedA = 0, killedA = 0, completedB = 0;
    Tweener ta =
        Tweens::MoveX(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completedA; }).OnKill([&] { ++killedA; });
    Tweener tb = Tweens::MoveX(b, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completedB; });
    rt.Step(0.5);
    ta.Kill();
    // Passing true writes the end value and runs OnComplete within the call; the checks below read
    // both before any further step.
    tb.Kill(true);
    EXPECT_NEAR(X(a), 5, 1e-3); // stays where it was
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(X(b), 10); // jumps to the end
    EXPECT_EQ(completedB, 1);
    rt.Step(1);
    EXPECT_NEAR(X(a), 5, 1e-3);
    // The kill callback runs once for a tween, and later frames must not repeat it.
    EXPECT_EQ(killedA, 1);
    ta.Kill(true); // an ended tween's handle does nothing
    EXPECT_EQ(completedA, 0);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatObjectsTweens) {
    SceneObject& a = Object("a");
    SceneObject& b = Object("b");
    int completed = 0;
    Tweens::MoveX(a, 10, 1).SetEase(Ease::Linear);
    Tweens::Scale(a, 3, 1).OnComplete([&] { ++completed; });
    Tweener other = Tweens::MoveX(b, 10, 1);
    rt.Step(0.5);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // The count covers both the move and the scale. Only the scale has a completion callback, so
    // completed rises to 1, not 2.
    EXPECT_EQ(Tweens::Kill(&a, true), 2);
    EXPECT_EQ(X(a), 10);
    EXPECT_EQ(a.GetTransform().LocalScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(other.IsActive());
    // The transform names the same tweens as its object.
    EXPECT_EQ(Tweens::Kill(&b.GetTransform()), 1);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, EndlessTweenCompletesAtTheEndOfItsLoop) {
    SceneObject& o = Object("o");
    Tweens::LocalMoveY(o, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    rt.Step(1.25); // third loop, half way
    // An endless tween has no last loop, so completing it finishes the loop it is in. Two loops
    // have added 1 each and the third is rounded up to its end, which gives 3 and not 2.5.
    Tweens::Kill(&o, true);
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, 3, 1e-4);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSafely) {
    SceneObject& o = Object("o");
    SceneObject& child = o.CreateChild("child");
    int completed = 0, killed = 0;
    Tweener onParent = Tweens::MoveX(o, 10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tweener onChild = Tweens::Scale(child, 2, 1).OnKill([&] { ++killed; });
    rt.Step(0.25);
    // Destroying the parent takes the child with it, so the tweens of both must end. They count as
    // killed and not as completed, even though the step below is longer than the 0.75 s they had
    // left.
    scene.Destroy(o);
    rt.Step(1);
    EXPECT_FALSE(onParent.IsActive());
    EXPECT_FALSE(onChild.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(TweenManager::Current().RunningCount(), 0);
}

TEST_F(TweenTest, ImmediatelyDestroyedTargetIsNeverTouched) {
    FadingPicture* picture = &Object("picture").AddComponent<FadingPicture>();
    Tweener fade = Tweens::Fade(*picture, 0, 1);
    rt.Step(0.25);
    // Shows that the fade was already writing to the picture before its object goes away. After
    // the destruction below, picture must not be read again.
    EXPECT_LT(picture->Alpha(), 1);
    scene.DestroyImmediate(picture->GameObject());
    rt.Step(0.25); // would write through a dangling pointer if the fade were not tied to the object
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, FadesTargetTheFadableItself) {
    auto& picture = Object("picture").AddComponent<FadingPicture>();
    Tweens::Fade(picture, 0.2f, 1).SetEase(Ease::Linear);
    rt.Step(0.5);
    EXPECT_NEAR(picture.Alpha(), 0.6f, 1e-3);
    // The fade is found by the component it drives, not by the scene object that owns it.
    EXPECT_EQ(Tweens::Kill(&picture, true), 1);
    EXPECT_FLOAT_EQ(picture.Alpha(), 0.2f);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    SceneObject& fast = Object("fast");
    SceneObject& beyond = Object("beyond");
    fast.GetTransform().SetLocalRotationZ(350);
    beyond.GetTransform().SetLocalRotationZ(350);
    Tweens::LocalRotate(fast, 10, 1).SetEase(Ease::Linear);
    Tweens::LocalRotate(beyond, 10, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    rt.Step(0.5);
    // The short way from 350 to 10 is 20 degrees forward, ending at 370, so half way is 360. The
    // other mode goes to the literal 10, 340 degrees back, and is at 350 - 170 = 180. Angles are
    // not wrapped, so 360 does not read as 0.
    EXPECT_NEAR(fast.GetTransform().LocalRotationZ(), 360, 1e-3);
    EXPECT_NEAR(beyond.GetTransform().LocalRotationZ(), 180, 1e-3);
}

TEST_F(TweenTest, IncrementalHalfTurnsSpinEndlessly) {
    SceneObject& back = Object("back");
    Tweens::LocalRotate(back, 180, 3).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // 7.5 s is two and a half loops, and each loop adds another 180 degrees to the last: 2.5 * 180
    // = 450, again without wrapping.
    rt.Step(7.5);
    EXPECT_NEAR(back.GetTransform().LocalRotationZ(), 450, 1e-2); // 60 degrees a second
}

TEST_F(TweenTest, WorldRotationAndPositionUnderATurnedParent) {
    SceneObject& parent = Object("parent");
    parent.GetTransform().SetLocalRotationZ(90);
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    SceneObject& child = parent.CreateChild("child");
    // The targets are world values, while the child stores local ones. 120 degrees under a parent
    // turned by 90 is 30 locally, and the point (5, 3) lies 3 above the parent, which is 3 along
    // the parent's own x axis.
    Tweens::Rotate(child, 120, 1);
    Tweens::Move(child, {5, 3, 0}, 1);
    rt.Step(1);
    EXPECT_NEAR(child.GetTransform().RotationZ(), 120, 1e-3);
    EXPECT_NEAR(child.GetTransform().LocalRotationZ(), 30, 1e-3);
    EXPECT_NEAR(child.GetTransform().Position().y, 3, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 3, 1e-4); // the parent's x axis points up
}

TEST_F(TweenTest, PerAxisMovesLeaveTheOtherAxesToOthers) {
    SceneObject& o = Object("o");
    // Both tweens run on one transform at once. If either wrote the whole position instead of its
    // own axis, it would undo the other's progress.
    Tweens::MoveX(o, 4, 1).SetEase(Ease::Linear);
    Tweens::MoveY(o, 8, 1).SetEase(Ease::Linear);
    rt.Step(1);
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{4, 8, 0}));
}

TEST_F(TweenTest, ScaleWithOutBackOvershootsAndSettles) {
    SceneObject& o = Object("o");
    o.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    float largest = 0;
    Tweens::Scale(o, 1, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] {
        largest = std::max(largest, o.GetTransform().LocalScale().x);
    });
    rt.Step(0.5);
    // The way from 0.3 to 1 is 0.7 long, and OutBack passes the end by about a tenth of it,
    // peaking near 1.07. The bound of 1.05 leaves room for frames that miss the exact peak.
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, FillStaysWithinZeroAndOneColourBlends) {
    float fill = 0.5f;
    Tweens::FillTo([&] { return fill; }, [&](float f) { fill = f; }, 3, 1).SetEase(Ease::OutBack);
    Aeon::Color colour{1, 1, 1, 1};
    Tweens::ColorTo([&] { return colour; }, [&](Aeon::Color c) { colour = c; }, {0, 0.5f, 1, 0}, 1)
        .SetEase(Ease::Linear);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        rt.Frames(1);
        highest = std::max(highest, fill);
        // The thirtieth of 60 frames is half a second in, where each channel is midway: green, for
        // one, goes from 1 to 0.5 and reads 0.75.
        if (i == 29) {
            EXPECT_NEAR(colour.r, 0.5f, 1e-3);
            EXPECT_NEAR(colour.g, 0.75f, 1e-3);
            EXPECT_NEAR(colour.a, 0.5f, 1e-3);
        }
    }
    // Neither the end of 3 nor the overshoot of OutBack may reach the setter, so the highest value
    // seen in any frame is exactly 1.
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(fill, 1.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
    SceneObject& o = Object("o");
    o.GetTransform().SetLocalPosition({0, 2, 0});
    // Relative turns 0.5 into a distance from the start: up from 2 to 2.5 in the first loop, then
    // back to 2 in the second.
    Tweens::LocalMoveY(o, 0.5f, 0.5f).SetRelative().SetLoops(2, LoopType::Yoyo);
    rt.Step(0.5);
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, 2.5f, 1e-4);
    rt.Step(0.5);
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, 2.0f, 1e-4);
}

TEST_F(TweenTest, PausedTweenHoldsItsValue) {
    float v = 0;
    Tweener t = Value(v, 1, 1);
    rt.Step(0.25);
    t.Pause();
    // The paused second must not count: 0.25 s before it and 0.75 s after it make up the whole
    // duration.
    rt.Step(1);
    EXPECT_NEAR(v, 0.25f, 1e-3);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    rt.Step(0.75);
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    SceneObject& o = Object("o");
    std::vector<std::string> order;
    Tweens::MoveX(o, 1, 0.5f).OnComplete([&] {
        order.push_back("first");
        Tweens::MoveX(o, 0, 0.5f).OnComplete([&] { order.push_back("second"); });
    });
    // The second tween is made while the manager is still updating the first. The extra 0.1 s
    // beyond the two halves leaves room for it to begin a few frames late.
    rt.Step(1.1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(X(o), 0);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    float v = 0;
    Tweener t;
    int updates = 0;
    // The handle is declared first and assigned here so that the callback can reach it. The kill
    // comes in the third of 60 frames, and no further update may follow it.
    t = Value(v, 1, 1).OnUpdate([&] {
        if (++updates == 3) t.Kill();
    });
    rt.Step(1);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Stops short of the delay, and the next step passes it, so the result does not hang on which
    // frame lands on 0.5 s.
    rt.Step(0.45);
    EXPECT_EQ(calls, 0);
    rt.Step(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, SlotsAreReusedAndOldHandlesStayInert) {
    float v = 0;
    std::vector<Tweener> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Value(v, 1, 0.1f));
    rt.Step(0.2);
    const int pool = TweenManager::Current().PoolSize();
    EXPECT_EQ(pool, 50);
    float w = 0;
    std::vector<Tweener> second;
    for (int i = 0; i < 50; ++i)
        second.push_back(Value(w, 1, 1));
    EXPECT_EQ(TweenManager::Current().PoolSize(), pool);
    for (auto& t : first)
        t.Kill(true); // stale: must not touch the tweens now in their slots
    // Had an old handle reached a new tween, Kill(true) would have set w to 1 and lowered the
    // running count below.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(TweenManager::Current().RunningCount(), 50);
}

TEST_F(TweenTest, SequencePlaysItsTimelineInOrder) {
    SceneObject& hand = Object("hand");
    auto& picture = hand.AddComponent<FadingPicture>();
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.5f)
        .Append(Tweens::Scale(hand, 0.7f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("shrunk"); })
        .Append(Tweens::LocalMoveX(hand, -2, 1).SetEase(Ease::Linear))
        .Join(Tweens::Fade(picture, 0, 0.5f).SetEase(Ease::Linear));
    s.OnComplete([&] { log.push_back("done"); });
    // The interval fills 0 to 0.5 s, the scale 0.5 to 1, the callback sits at 1, and the move runs
    // from 1 to 2. The joined fade shares the move's start and ends at 1.5, so it adds no length.
    EXPECT_FLOAT_EQ(s.Length(), 2.0f);
    rt.Step(0.5);
    EXPECT_EQ(hand.GetTransform().LocalScale().x, 1); // still in the interval
    rt.Step(0.25);
    EXPECT_NEAR(hand.GetTransform().LocalScale().x, 0.85f, 1e-3);
    EXPECT_TRUE(log.empty());
    rt.Step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"shrunk"}));
    EXPECT_NEAR(hand.GetTransform().LocalPosition().x, -0.5f, 1e-3);
    EXPECT_NEAR(picture.Alpha(), 0.5f, 1e-3); // joined: started with the move
    rt.Step(0.75);
    EXPECT_EQ(log, (std::vector<std::string>{"shrunk", "done"}));
    EXPECT_EQ(hand.GetTransform().LocalPosition().x, -2);
    EXPECT_EQ(picture.Alpha(), 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingATargetInsideASequenceEndsTheSequence) {
    SceneObject& hand = Object("hand");
    SceneObject& other = Object("other");
    int killed = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(other, 1, 1)).Append(Tweens::MoveX(hand, 1, 1));
    s.OnKill([&] { ++killed; });
    rt.Step(0.25);
    // The hand's move would begin only at 1 s, but an item still waiting already counts as
    // tweening its target. Killing it ends the whole sequence, which counts as one.
    EXPECT_TRUE(Tweens::IsTweening(&hand));
    EXPECT_EQ(Tweens::Kill(&hand), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(TweenManager::Current().RunningCount(), 0);
}

TEST_F(TweenTest, CompletingASequenceRunsEveryItemToItsEnd) {
    SceneObject& o = Object("o");
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(o, 3, 1)).AppendCallback([&] { ++callbacks; }).Append(Tweens::MoveY(o, 2, 1));
    rt.Step(0.1);
    // Only 0.1 s has passed, so the first move is unfinished and the second has not begun.
    // Completing must still carry out both and run the callback between them once.
    s.Kill(true);
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, LoopingSequenceRestartsItsItems) {
    float v = 0;
    int loops = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Value(v, 1, 1)).AppendCallback([&] { ++loops; });
    s.SetLoops(3);
    rt.Step(1.5);
    EXPECT_EQ(loops, 1);
    // The second pass starts from 0 again. Had it taken the current value as its start, v would
    // stay at 1 here.
    EXPECT_NEAR(v, 0.5f, 1e-3);
    rt.Step(1.6);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, DestroyingAnObjectOfASequenceEndsIt) {
    SceneObject& o = Object("o");
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.5f).Append(Tweens::MoveX(o, 1, 1));
    scene.Destroy(o);
    // The object goes while the sequence is still in its interval. The full timeline is 1.5 s, so
    // being inactive after 1 s cannot come from having finished.
    rt.Step(1);
    EXPECT_FALSE(s.IsActive());
}

// Uses no fixture, so no engine is running: making a tween throws, while killing by target just
// finds nothing and returns 0.
TEST(TweenWithoutRuntime, MakingATweenNeedsARunningEngine) {
    float v = 0;
    EXPECT_THROW(Tweens::FloatTo([&] { return v; }, [&](float x) { v = x; }, 1, 1), Aeon::InvalidOperationException);
    EXPECT_EQ(Tweens::Kill(&v), 0);
}

} // namespace
