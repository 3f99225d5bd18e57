/*
 * Checks the reactive operators and the streams driven by the frame loop. The operator tests push
 * values through a Subject or ReactiveProperty, record what comes out, and look at observer counts
 * to see that subscriptions are released. The time tests share an engine runtime, where nothing
 * fires until frames are run, so waits can be counted exactly in frames. Expected counts rest on
 * 60 frames to the second at normal time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/TimeStreams.h"
#include "tests/support/engine/EngineTestRuntime.h"

using namespace Aeon::Rx;
using Aeon::Testing::EngineTestRuntime;

namespace {

// ---- Operators ----

TEST(Operators, WhereAndSelectFilterAndMap) {
    // The starting value reaches the filter at subscription; 1 is odd, so nothing is recorded for
    // it.
    ReactiveProperty<int> p(1);
    std::vector<std::string> seen;
    Disposable sub = Select(Where(p.AsObservable(), [](int v) { return v % 2 == 0; }), [](int v) {
                         return std::to_string(v * 10);
                     }).Subscribe([&](const std::string& s) { seen.push_back(s); });
    p = 2;
    p = 3;
    p = 4;
    // 2 and 4 pass the filter and are then multiplied by ten; 3 stops at Where and is not mapped.
    EXPECT_EQ(seen, (std::vector<std::string>{"20", "40"}));
    sub.Dispose();
    p = 6;
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Operators, CombineLatestProducesNothingUntilBothHaveAValue) {
    Subject<int> a;
    Subject<std::string> b;
    std::vector<std::string> seen;
    Disposable sub = CombineLatest(a.AsObservable(), b.AsObservable(), [](const int& x, const std::string& y) {
                         return std::to_string(x) + y;
                     }).Subscribe([&](const std::string& v) { seen.push_back(v); });
    a.OnNext(1);
    // Replaces the 1 still waiting for a partner. Values are not queued, so the first pair below
    // is "2x" and there is no "1x".
    a.OnNext(2);
    EXPECT_TRUE(seen.empty());
    b.OnNext("x");
    a.OnNext(3);
    b.OnNext("y");
    EXPECT_EQ(seen, (std::vector<std::string>{"2x", "3x", "3y"}));
    sub.Dispose();
    a.OnNext(4);
    EXPECT_EQ(seen.size(), 3u);
    // One Dispose on the combined stream has to let go of both sources, or they would keep calling
    // into a dead subscription.
    EXPECT_EQ(a.ObserverCount(), 0u);
    EXPECT_EQ(b.ObserverCount(), 0u);
}

TEST(Operators, CombineLatestOfTwoValuesDeliversAtSubscription) {
    ReactiveProperty<int> a(1);
    ReactiveProperty<int> b(2);
    std::vector<int> seen;
    Disposable sub = CombineLatest(a.AsObservable(), b.AsObservable(), [](int x, int y) {
                         return x + y;
                     }).Subscribe([&](const int& v) { seen.push_back(v); });
    a = 10;
    // Both properties already hold a value, so 1 + 2 = 3 arrives once during Subscribe; setting a
    // to 10 then gives 10 + 2 = 12.
    EXPECT_EQ(seen, (std::vector<int>{3, 12}));
}

// The first time a value becomes true: already true, later true, and true twice.
struct FirstTrueCase {
    bool initial;
    // Values assigned to the flag, in order, after subscribing.
    std::vector<bool> then;
    // Counted before any later assignment: 1 if the flag starts true, otherwise 0.
    int expectedAtSubscribe;
    // Also the expected number of completions, since the stream completes when it fires and stays
    // open if it does not.
    int expectedTotal;
};
class FirstTrue : public ::testing::TestWithParam<FirstTrueCase> {};

TEST_P(FirstTrue, FiresOnceAtOnceIfAlreadyTrueOtherwiseOnTheFirstTrue) {
    const FirstTrueCase& c = GetParam();
    ReactiveProperty<bool> flag(c.initial);
    int fired = 0, completed = 0;
    Disposable sub = FirstTrueStream(flag.AsObservable())
                         .Subscribe(
                             [&](const bool& v) {
                                 EXPECT_TRUE(v);
                                 ++fired;
                             },
                             [&] { ++completed; });
    EXPECT_EQ(fired, c.expectedAtSubscribe);
    for (bool v : c.then)
        flag = v;
    EXPECT_EQ(fired, c.expectedTotal);
    EXPECT_EQ(completed, c.expectedTotal);
    // Once fired, it holds no subscription on the source.
    if (fired) {
        // This holds even when the flag was true from the start, where the stream fires while
        // Subscribe is still running and has not yet returned its Disposable.
        EXPECT_EQ(flag.ObserverCount(), 0u);
    }
}

// The cases in turn: true at the start, where a second true adds nothing; false at first, firing
// on the first of two later trues; and no true at all, so no value and no completion.
INSTANTIATE_TEST_SUITE_P(Cases, FirstTrue,
                         ::testing::Values(FirstTrueCase{true, {false, true}, 1, 1},
                                           FirstTrueCase{false, {false, true, false, true}, 0, 1},
                                           FirstTrueCase{false, {false}, 0, 0}));

TEST(Operators, FirstTakesOneValueAndDisposingBeforeItStopsIt) {
    Subject<int> s;
    std::vector<int> seen;
    Disposable sub = First(s.AsObservable()).Subscribe([&](const int& v) { seen.push_back(v); });
    s.OnNext(5);
    s.OnNext(6);
    EXPECT_EQ(seen, (std::vector<int>{5}));

    // Disposed before any value arrives, so the 7 must not be recorded. The zero observer count
    // covers this subscription and the finished one above.
    Disposable early = First(s.AsObservable()).Subscribe([&](const int& v) { seen.push_back(v); });
    early.Dispose();
    s.OnNext(7);
    EXPECT_EQ(seen, (std::vector<int>{5}));
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST(Operators, DistinctUntilChangedDropsRepeats) {
    Subject<int> s;
    std::vector<int> seen;
    Disposable sub = DistinctUntilChanged(s.AsObservable()).Subscribe([&](const int& v) { seen.push_back(v); });
    for (int v : {1, 1, 2, 2, 1})
        s.OnNext(v);
    // A value is compared with the one just before it, not with everything seen, so the last 1
    // passes again after the 2.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
}

// ---- Time streams on the frame loop ----

class TimeStreams : public ::testing::Test {
protected:
    EngineTestRuntime rt;
    // Frames until `count` reaches `target`, at most `limit`.
    int FramesUntil(const int& count, int target, int limit = 1000) {
        // The count is taken by reference and changes inside rt.Frames as callbacks run. The
        // result is the number of frames run by this call, not since the test began.
        for (int i = 1; i <= limit; ++i) {
            rt.Frames(1);
            if (count >= target) return i;
        }
        // No expected frame count is negative, so a stream that stays silent fails the comparison
        // instead of looping forever.
        return -1;
    }
};

TEST_F(TimeStreams, TimerFiresOnceAfterItsScaledDelayThenCompletes) {
    int fired = 0, completed = 0;
    Disposable sub = Timer(1.0).Subscribe([&](const Unit&) { ++fired; }, [&] { ++completed; });
    // One second at 60 frames a second.
    EXPECT_EQ(FramesUntil(fired, 1), 60);
    EXPECT_EQ(completed, 1);
    // Five more seconds show that the timer does not repeat.
    rt.Step(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeStreams, IntervalTicksEveryPeriodFirstAfterOnePeriod) {
    int ticks = 0;
    Disposable sub = Interval(0.5).Subscribe([&](const Unit&) { ++ticks; });
    EXPECT_EQ(FramesUntil(ticks, 1), 30);
    // Two further periods of 30 frames, counted from the first tick; the third tick comes 90
    // frames after subscribing.
    EXPECT_EQ(FramesUntil(ticks, 3), 60);
    sub.Dispose();
    rt.Step(2);
    EXPECT_EQ(ticks, 3);
}

// Scaled timers stand still at time scale 0; unscaled ones go on.
struct TimeScaleCase {
    // Chooses Interval when true and Timer when false, both with a period of one second.
    bool interval;
    bool scaled;
    // The count after half a second of running and 2.2 seconds of pause.
    int expectedWhilePaused;
};
class TimeScaleZero : public TimeStreams, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScaleZero, ScaledStreamsStandStillUnscaledOnesDoNot) {
    const TimeScaleCase& c = GetParam();
    int count = 0;
    Disposable sub =
        (c.interval ? Interval(1.0, c.scaled) : Timer(1.0, c.scaled)).Subscribe([&](const Unit&) { ++count; });
    // Half of the period passes before the pause, so a scaled stream has to remember its progress
    // through it.
    rt.Step(0.5);
    Aeon::Time::SetTimeScale(0);
    rt.Step(2.2);
    // Unscaled streams have seen 0.5 + 2.2 = 2.7 seconds: the interval ticked at 1 and 2, the
    // timer fired once. Scaled ones have seen 0.5 and stay at 0.
    EXPECT_EQ(count, c.expectedWhilePaused);
    Aeon::Time::SetTimeScale(1);
    // Brings scaled time to 0.5 + 0.51 = 1.01 seconds, just past the period, with a little room
    // for rounding.
    rt.Step(0.51);
    if (c.scaled) {
        EXPECT_EQ(count, 1); // the remaining half second runs after the pause
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleZero,
                         ::testing::Values(TimeScaleCase{false, true, 0}, TimeScaleCase{true, true, 0},
                                           TimeScaleCase{false, false, 1}, TimeScaleCase{true, false, 2}));

TEST_F(TimeStreams, AHalfTimeScaleDoublesTheWait) {
    int fired = 0;
    Aeon::Time::SetTimeScale(0.5f);
    Disposable sub = Timer(1.0).Subscribe([&](const Unit&) { ++fired; });
    // At half scale a frame adds 1/120 of a scaled second, so one second takes 120 frames.
    EXPECT_EQ(FramesUntil(fired, 1), 120);
}

TEST_F(TimeStreams, DisposingATimerBeforeItFiresCancelsIt) {
    int fired = 0;
    Disposable sub = Timer(0.1).Subscribe([&](const Unit&) { ++fired; });
    // Two frames are about 0.033 seconds, well short of the 0.1 second delay.
    rt.Frames(2);
    sub.Dispose();
    rt.Step(1);
    EXPECT_EQ(fired, 0);
    // The timer must be gone from the scheduler, not merely silenced until it runs out.
    EXPECT_EQ(rt.Engine().GetScheduler().PendingTimers(), 0u);
}

TEST_F(TimeStreams, AZeroDelayTimerChainDoesNotHangTheFrame) {
    // A timer that re-arms itself with no delay fires once per frame, not forever within one frame.
    int fired = 0;
    // Collects the subscription of every link in the chain, including those added from inside a
    // callback.
    CompositeDisposable subs;
    // A named std::function lets the lambda call itself. It is captured by reference and so has to
    // outlive the frames run below.
    std::function<void()> arm = [&] {
        subs += Timer(0).Subscribe([&](const Unit&) {
            ++fired;
            arm();
        });
    };
    arm();
    rt.Frames(3);
    EXPECT_EQ(fired, 3);
}

// Writes a line per component update so its order against EveryUpdate can be read. The log must be
// set before the first frame, because Update uses the pointer unchecked.
class Recorder : public Aeon::Component {
public:
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
};

TEST_F(TimeStreams, EveryUpdateRunsEveryFrameAfterTheComponentsUpdates) {
    std::vector<std::string> log;
    Aeon::Scene& scene = rt.NewScene();
    scene.CreateRoot("R").AddComponent<Recorder>().log = &log;
    Disposable sub = EveryUpdate().Subscribe([&](const Unit&) { log.push_back("every"); });
    rt.Frames(2);
    // Within a frame the component's entry comes first, then the stream's.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "every", "update", "every"}));
    sub.Dispose();
    rt.Frames(1);
    EXPECT_EQ(log.back(), "update");
}

TEST_F(TimeStreams, EveryUpdateSubscribersAddedOrRemovedDuringAPassApplyFromTheNextFrame) {
    std::vector<std::string> log;
    // Declared ahead of the subscriptions because A's callback captures b and c by reference
    // before either has been assigned.
    Disposable a, b, c;
    a = EveryUpdate().Subscribe([&](const Unit&) {
        log.push_back("A");
        // The check keeps A from adding another C on later frames.
        if (c.IsEmpty()) c = EveryUpdate().Subscribe([&](const Unit&) { log.push_back("C"); });
        // Runs again on the second frame, when b is already disposed, and that repeat has no
        // effect.
        b.Dispose();
    });
    b = EveryUpdate().Subscribe([&](const Unit&) { log.push_back("B"); });
    rt.Frames(1);
    // B was subscribed but A disposed it before its turn, so it is silent in this very pass. C,
    // added in the same pass, has to wait for the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    rt.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "A", "C"}));
}

TEST_F(TimeStreams, DelayFrameDeliversEachValueThatManyFramesLater) {
    ReactiveCommand<int> cmd;
    std::vector<std::pair<int, int64_t>> seen;
    // Frame numbers are recorded relative to this, whatever the engine's counter stood at.
    const int64_t start = rt.Engine().FrameCount();
    Disposable sub = DelayFrame(cmd.AsObservable(), 2).Subscribe([&](const int& v) {
        seen.push_back({v, rt.Engine().FrameCount() - start});
    });
    cmd.Execute(1);
    rt.Frames(1);
    cmd.Execute(2);
    EXPECT_TRUE(seen.empty());
    rt.Frames(1);
    // Sent at frame 0 and delivered at frame 2.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int64_t>>{{1, 2}}));
    rt.Frames(1);
    // The second value was sent at frame 1 and arrives at frame 3, so each delay runs from its own
    // sending.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int64_t>>{{1, 2}, {2, 3}}));

    // Disposing drops what is still on its way.
    cmd.Execute(3);
    rt.Frames(1);
    // The 3 has waited one of its two frames when the subscription ends.
    sub.Dispose();
    rt.Frames(3);
    EXPECT_EQ(seen.size(), 2u);

    // A delay of zero frames passes the value straight through.
    std::vector<int> direct;
    Disposable zero = DelayFrame(cmd.AsObservable(), 0).Subscribe([&](const int& v) { direct.push_back(v); });
    cmd.Execute(4);
    // No frame is run after Execute, so the value must have arrived during that call.
    EXPECT_EQ(direct, (std::vector<int>{4}));
}

} // namespace
