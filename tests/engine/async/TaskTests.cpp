/*
 * Runs coroutine tasks on a test engine and checks when they start, suspend, resume and end. A
 * test calls a coroutine lambda, which runs at once to its first real wait, then moves the engine
 * on with rt.Frames or rt.Step and compares what happened with the expected order. Mark writes
 * entries stamped with the frame number into a log shared by coroutine and test body, so one
 * vector shows both the order and the frame. Witness writes to the same log when a coroutine frame
 * is destroyed, which is how the cancellation tests see that the locals are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "tests/support/engine/EngineTestRuntime.h"

using namespace Aeon;
using namespace Aeon::Async;
using Aeon::Testing::EngineTestRuntime;

namespace {

class TaskTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the runtime, whose teardown still reports
    EngineTestRuntime rt;
    // The count is 0 until the engine first advances, so "@0" in an expected log marks code that
    // ran inside the starting call itself.
    int64_t Frame() { return rt.Engine().FrameCount(); }
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }
};

// A local whose destructor tells that the coroutine frame was destroyed.
struct Witness {
    // Points at the fixture's log, which must outlive every coroutine frame that holds a Witness.
    std::vector<std::string>* log;
    explicit Witness(std::vector<std::string>* l) : log(l) {}
    // Without copies one Witness writes exactly one entry, so the tests can compare the whole log.
    Witness(const Witness&) = delete;
    ~Witness() { log->push_back("local destroyed"); }
};

TEST_F(TaskTest, RunsEagerlyToItsFirstWaitThenResumesNextFrame) {
    // The captures live in the lambda object, not in the coroutine frame, so the lambda has to
    // outlive every resume. That is why the tests keep it in a local instead of calling a
    // temporary.
    auto body = [this]() -> Task {
        Mark("start");
        co_await NextFrame();
        Mark("after next frame");
        co_await NextFrame();
        Mark("end");
    };
    Task t = body();
    Mark("caller");
    EXPECT_FALSE(t.IsDone());
    rt.Frames(3);
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "caller@0", "after next frame@1", "end@2"}));
}

TEST_F(TaskTest, ATaskWithoutWaitsIsDoneBeforeItReturns) {
    // The co_return is what makes this lambda a coroutine. With no wait in it, the body runs to
    // its end inside the call.
    auto body = [this]() -> Task {
        Mark("ran");
        co_return;
    };
    Task t = body();
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"ran@0"}));
}

// The frame in which each kind of wait resumes, for a wait begun before frame 1.
struct WaitCase {
    const char* name;
    int kind; // 0 NextFrame, 1 Frames(n), 2 Seconds(s), 3 SecondsRealtime(s)
    // A frame count for kind 1, where it is cast to int, and a number of seconds for kinds 2 and
    // 3; kind 0 does not read it.
    double amount;
    float timeScale;
    int64_t expectedFrame; // -1: not within 300 frames
};
class Waits : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeAtTheRightFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // -1 stands both for "not resumed yet" in the loop and for the expected result of a wait that
    // never ends, so that case needs no branch of its own.
    int64_t resumedAt = -1;
    auto body = [&]() -> Task {
        switch (c.kind) {
        case 0:
            co_await NextFrame();
            break;
        case 1:
            co_await Frames(static_cast<int>(c.amount));
            break;
        case 2:
            co_await Seconds(c.amount);
            break;
        default:
            co_await SecondsRealtime(c.amount);
            break;
        }
        resumedAt = Frame();
    };
    Task t = body();
    // Advances one frame at a time and stops at the first resume. A wait that continues at once
    // has already set resumedAt to 0, so no frame runs at all.
    for (int i = 0; i < 300 && resumedAt < 0; ++i)
        rt.Frames(1);
    EXPECT_EQ(resumedAt, c.expectedFrame) << c.name;
    t.Cancel(); // a wait that never ends would hold its coroutine until the process ends
}

// The runtime's frames are 1/60 s long: 2.5 s is 150 frames, and 1 s at half speed needs 2 s of
// real time, so 120. At scale 0 scaled seconds never add up, while realtime and frame waits still
// end.
INSTANTIATE_TEST_SUITE_P(Cases, Waits,
                         ::testing::Values(WaitCase{"next frame", 0, 0, 1, 1}, WaitCase{"frames 3", 1, 3, 1, 3},
                                           WaitCase{"frames 0 continues at once", 1, 0, 1, 0},
                                           WaitCase{"seconds 1", 2, 1.0, 1, 60},
                                           WaitCase{"seconds 2.5", 2, 2.5, 1, 150},
                                           WaitCase{"seconds at half speed", 2, 1.0, 0.5f, 120},
                                           WaitCase{"seconds stand still at time scale 0", 2, 0.5, 0, -1},
                                           WaitCase{"realtime ignores time scale 0", 3, 0.5, 0, 30},
                                           WaitCase{"frames ignore time scale 0", 1, 2, 0, 2}),
                         [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(TaskTest, ScaledWaitResumesWhenTimeRunsAgain) {
    bool resumed = false;
    auto body = [&]() -> Task {
        co_await Seconds(1.0);
        resumed = true;
    };
    Task t = body();
    rt.Step(0.5);
    Time::SetTimeScale(0);
    rt.Step(10);
    EXPECT_FALSE(resumed);
    Time::SetTimeScale(1);
    rt.Step(0.5);
    EXPECT_TRUE(resumed);
}

TEST_F(TaskTest, ASecondsLoopAdvancesOneWaitPerFrameEvenWithAZeroWait) {
    int loops = 0;
    auto body = [&]() -> Task {
        for (;;) {
            // Unlike Frames(0), a zero wait in seconds still yields to the next frame. If it
            // continued at once, this endless loop would never return to the caller.
            co_await Seconds(0);
            ++loops;
        }
    };
    Task t = body();
    rt.Frames(3);
    EXPECT_EQ(loops, 3);
    t.Cancel();
}

TEST_F(TaskTest, AWaitOnAnAlreadyTrueValueContinuesWithoutYielding) {
    Rx::ReactiveProperty<bool> ready(true);
    auto body = [&]() -> Task {
        Mark("before");
        co_await FirstTrue(ready.AsObservable());
        Mark("after");
    };
    Task t = body();
    Mark("caller");
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"before@0", "after@0", "caller@0"}));
    // The wait must not leave its subscription behind on the property, even when the value was
    // there from the start.
    EXPECT_EQ(ready.ObserverCount(), 0u);
}

TEST_F(TaskTest, AWaitSatisfiedLaterResumesFromTheMainLoopAfterTheProducingCallReturned) {
    Rx::ReactiveProperty<bool> ready(false);
    auto body = [&]() -> Task {
        co_await FirstTrue(ready.AsObservable());
        log.push_back("resumed");
    };
    Task t = body();
    rt.Frames(2);
    EXPECT_TRUE(log.empty());
    // The assignment only makes the task due; its body runs in the next frame. Code that sets a
    // value therefore never has the waiting coroutine run in the middle of its own call.
    ready = true;
    log.push_back("producer returned");
    EXPECT_EQ(log, (std::vector<std::string>{"producer returned"}));
    rt.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"producer returned", "resumed"}));
    EXPECT_EQ(ready.ObserverCount(), 0u);
}

TEST_F(TaskTest, AwaitingAStreamYieldsItsFirstValue) {
    Rx::ReactiveCommand<int> cmd;
    std::vector<int> got;
    auto body = [&]() -> Task {
        got.push_back(co_await cmd.AsObservable());
        // The second wait subscribes only when the first has resumed, so values sent in between
        // are lost to it: 4 is taken, 5 is missed and 6 is the next one.
        got.push_back(co_await cmd.AsObservable());
    };
    Task t = body();
    cmd.Execute(4);
    cmd.Execute(5); // before the task resumed: it was no longer listening
    rt.Frames(1);
    cmd.Execute(6);
    rt.Frames(1);
    EXPECT_EQ(got, (std::vector<int>{4, 6}));
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, ValueDuringAFrameResumesInThatFramesContinuationPhase) {
    // The producer runs in an Update; the waiting task resumes later in the same frame, after the Update returned.
    Scene& scene = rt.NewScene();
    struct Producer : Component {
        Rx::ReactiveProperty<bool>* flag = nullptr;
        std::vector<std::string>* log = nullptr;
        void Update() override {
            // The flag changes inside the second frame, so "resumed@2" proves that the task is not
            // put off to frame 3, and the order of the log that it does not cut into Update.
            if (Time::FrameCount() == 2) {
                *flag = true;
                log->push_back("update returned@2");
            }
        }
    };
    Rx::ReactiveProperty<bool> flag(false);
    auto& p = scene.CreateRoot("P").AddComponent<Producer>();
    p.flag = &flag;
    p.log = &log;
    auto body = [&]() -> Task {
        co_await FirstTrue(flag.AsObservable());
        Mark("resumed");
    };
    Task t = body();
    rt.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"update returned@2", "resumed@2"}));
}

// Cancelling a suspended task, for each kind of wait: the frame is destroyed at once, its locals' destructors run,
// and nothing resumes later.
class CancelWhileWaiting : public TaskTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelWhileWaiting, DestroysTheCoroutineAndNothingResumes) {
    const int kind = GetParam();
    Rx::ReactiveProperty<bool> flag(false);
    bool resumed = false;
    auto body = [&]() -> Task {
        Witness w(&log);
        switch (kind) {
        case 0:
            co_await NextFrame();
            break;
        case 1:
            co_await Frames(5);
            break;
        case 2:
            co_await Seconds(1);
            break;
        case 3:
            co_await SecondsRealtime(1);
            break;
        default:
            co_await FirstTrue(flag.AsObservable());
            break;
        }
        resumed = true;
    };
    Task t = body();
    // Frames(5) is cancelled after two of its frames, with its count partly run down; the other
    // kinds are cancelled before any frame has passed.
    rt.Frames(kind == 1 ? 2 : 0);
    t.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"local destroyed"}));
    EXPECT_TRUE(t.IsDone());
    // Now gives the dead task what it waited for: the flag for the stream wait, and 2 s for the
    // waits of 1 s.
    flag = true;
    rt.Step(2);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(flag.ObserverCount(), 0u);
    // A cancelled wait has to take its timer out of the scheduler as well, not merely ignore it
    // when it fires.
    EXPECT_EQ(rt.Engine().GetScheduler().PendingTimers(), 0u);
    t.Cancel(); // twice is harmless
}

INSTANTIATE_TEST_SUITE_P(Kinds, CancelWhileWaiting, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(TaskTest, CancellingAfterTheValueArrivedButBeforeTheResumeStopsIt) {
    Rx::ReactiveProperty<bool> flag(false);
    bool resumed = false;
    auto body = [&]() -> Task {
        co_await FirstTrue(flag.AsObservable());
        resumed = true;
    };
    Task t = body();
    flag = true; // the resume is posted
    // The wait is already over here and its resume is queued, so cancelling has to reach that
    // queued resume too, not just the subscription.
    t.Cancel();
    rt.Frames(2);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, DisposingTheSubscriptionsHoldingATaskCancelsIt) {
    Rx::CompositeDisposable subs;
    bool resumed = false;
    auto body = [&]() -> Task {
        Witness w(&log);
        co_await Seconds(1);
        resumed = true;
    };
    // A Task can be held like any other subscription; Clear then cancels it, and its locals are
    // destroyed before Clear returns.
    subs += body();
    subs.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"local destroyed"}));
    rt.Step(2);
    EXPECT_FALSE(resumed);

    // The handle of a finished task disposes harmlessly.
    auto quick = []() -> Task { co_return; };
    subs += quick();
    subs.Clear();
}

TEST_F(TaskTest, DisablingAComponentCancelsItsWait) {
    struct Waiter : Component {
        Rx::CompositeDisposable subs;
        int steps = 0;
        // A member coroutine reaches steps through this, so it must not resume once the component
        // is gone. Keeping it in subs ties it to the enabled time.
        Task Run() {
            for (;;) {
                co_await Seconds(1);
                ++steps;
            }
        }
        void OnEnable() override { subs += Run(); }
        void OnDisable() override { subs.Clear(); }
    };
    Scene& scene = rt.NewScene();
    SceneObject& o = scene.CreateRoot("W");
    auto& w = o.AddComponent<Waiter>();
    // Two waits of 1 s have ended and a third has just begun. Disabling drops that third one, so
    // the next 3 s add nothing and steps stays at 2.
    rt.Step(2.01);
    EXPECT_EQ(w.steps, 2);
    o.SetActive(false);
    rt.Step(3);
    EXPECT_EQ(w.steps, 2);
    o.SetActive(true); // a fresh wait from now
    rt.Step(1.01);
    EXPECT_EQ(w.steps, 3);
}

TEST_F(TaskTest, CancellingFromInsideItsOwnBodyEndsItAtItsNextWait) {
    Task self;
    Rx::ReactiveProperty<bool> alreadyTrue(true);
    int kind = 0;
    auto body = [&]() -> Task {
        Witness w(&log);
        // This wait lets body() return and self be assigned; a cancel before it would act on the
        // task held from the round before, not on this one.
        co_await NextFrame();
        // A running body cannot be destroyed under its own feet, so the cancel takes effect at the
        // next co_await, even at one that would not have suspended.
        self.Cancel();
        log.push_back("still running after cancel");
        switch (kind) {
        case 0:
            co_await NextFrame();
            break;
        case 1:
            co_await FirstTrue(alreadyTrue.AsObservable());
            break; // ready at once: still a wait
        default:
            co_await Frames(0);
            break;
        }
        log.push_back("passed the next wait");
    };
    // The body reads kind by reference after its first wait, so each round has to finish its task
    // before kind moves on.
    for (kind = 0; kind < 3; ++kind) {
        log.clear();
        self = body();
        rt.Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"still running after cancel", "local destroyed"})) << kind;
        EXPECT_TRUE(self.IsDone()) << kind;
        rt.Frames(2);
        EXPECT_EQ(log.size(), 2u) << kind;
    }
}

TEST_F(TaskTest, AnExceptionEscapingATaskIsLoggedAsException) {
    auto body = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("bad config row");
    };
    Task t = body();
    rt.Frames(1);
    EXPECT_TRUE(t.IsDone());
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Exception, "bad config row"));

    auto early = []() -> Task {
        throw std::runtime_error("before any wait");
        // Never reached, but without it the lambda would be a plain function and the exception
        // would go to the caller instead of into the task.
        co_return;
    };
    Task e = early();
    EXPECT_TRUE(e.IsDone());
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Exception, "before any wait"));
    // The frame loop goes on.
    rt.Frames(2);
}

TEST_F(TaskTest, AwaitingAChildTaskWaitsForItToFinish) {
    auto child = [this](int frames) -> Task {
        Mark("child start");
        co_await Frames(frames);
        Mark("child end");
    };
    auto parent = [&]() -> Task {
        Mark("parent start");
        // The child starts eagerly at frame 0 and ends at frame 2, and the parent goes on in that
        // same frame, with no frame lost in handing over.
        co_await child(2);
        Mark("parent after child");
        co_await child(0); // finishes before the wait: continues at once
        Mark("parent end");
    };
    Task t = parent();
    rt.Frames(4);
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"parent start@0", "child start@0", "child end@2", "parent after child@2",
                                             "child start@2", "child end@2", "parent end@2"}));
}

TEST_F(TaskTest, AwaitingAStoredTaskThatAlreadyFinishedContinuesAtOnce) {
    auto quick = []() -> Task { co_return; };
    Task done = quick();
    bool after = false;
    auto parent = [&]() -> Task {
        co_await done;
        after = true;
    };
    Task t = parent();
    EXPECT_TRUE(after);
}

TEST_F(TaskTest, CancellingAParentWaitingOnAChildStopsTheChildToo) {
    bool childResumed = false, parentResumed = false;
    auto child = [&]() -> Task {
        Witness w(&log);
        co_await Seconds(1);
        childResumed = true;
    };
    auto parent = [&]() -> Task {
        co_await child();
        parentResumed = true;
    };
    Task t = parent();
    t.Cancel();
    rt.Step(2);
    EXPECT_FALSE(childResumed);
    EXPECT_FALSE(parentResumed);
    // The one entry comes from the child's Witness: cancelling the parent destroyed the child's
    // frame as well.
    EXPECT_EQ(log, (std::vector<std::string>{"local destroyed"}));
}

TEST_F(TaskTest, CancellingAChildCancelsTheParentWaitingOnIt) {
    Task held;
    bool parentResumed = false;
    auto child = [&]() -> Task { co_await Seconds(1); };
    auto parent = [&]() -> Task {
        Witness w(&log);
        // Stored outside, so that the test can cancel the child alone. The parent runs eagerly as
        // far as its wait, so held is set by the time parent() returns.
        held = child();
        co_await held;
        parentResumed = true;
    };
    Task t = parent();
    // A parent whose child will never finish could wait for ever, so the cancel travels up and
    // destroys the parent's frame at once.
    held.Cancel();
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"local destroyed"}));
    rt.Step(2);
    EXPECT_FALSE(parentResumed);
}

TEST_F(TaskTest, ATaskResumedByATimerMayCancelAnotherDueInTheSameFrame) {
    Task second;
    bool secondResumed = false;
    auto first = [&]() -> Task {
        co_await Seconds(0.5);
        second.Cancel();
    };
    auto other = [&]() -> Task {
        co_await Seconds(0.5);
        secondResumed = true;
    };
    // Started first, so it resumes first of the two. The second is due in the same frame, and its
    // cancel has to work although its time has already come.
    Task a = first();
    second = other();
    rt.Step(1);
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_FALSE(secondResumed);
}

TEST_F(TaskTest, ManyTasksWaitingTheSameDelayResumeInStartOrder) {
    std::vector<int> order;
    std::vector<Task> tasks;
    // i is a parameter, so each coroutine frame keeps its own copy; capturing the loop variable by
    // reference would not.
    auto body = [&](int i) -> Task {
        co_await Seconds(0.5);
        order.push_back(i);
    };
    for (int i = 0; i < 5; ++i)
        tasks.push_back(body(i));
    rt.Step(0.5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
