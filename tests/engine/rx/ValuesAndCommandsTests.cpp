/*
 * Pins down how the reactive types in Aeon::Rx deliver values. A property replays its current
 * value on subscription and then reports changes only, while commands and subjects keep nothing
 * for later subscribers. Subscribers append to local vectors, which are then compared with the
 * exact expected sequence, so both order and repetition are checked. Each Disposable must stay in
 * a local for as long as its subscription matters. Several tests change or destroy the source from
 * inside its own callback, which fixes what a notification loop may still touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

using namespace Aeon::Rx;

namespace {

// ---- ReactiveProperty ----

TEST(ReactiveProperty, SubscribingDeliversTheCurrentValueThenEveryChange) {
    ReactiveProperty<int> level(3);
    std::vector<int> seen;
    Disposable sub = level.Subscribe([&](const int& v) { seen.push_back(v); });
    level = 4;
    level = 4; // equal: nobody hears it
    level = 3;
    // The value is already 3 here, so SetValue must compare just as assignment does; otherwise
    // seen would hold a fourth entry.
    level.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 3}));

    // The forced call skips the equality check: the value stays 3, yet the subscriber hears it
    // again.
    level.SetValueAndForceNotify(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 3, 3}));

    sub.Dispose();
    // With no subscribers left the property must still store what it is given, which the Value
    // check below confirms.
    level = 9;
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(level.Value(), 9);
}

TEST(ReactiveProperty, ObservableViewDeliversCurrentValueAndChanges) {
    ReactiveProperty<std::string> name("a");
    std::vector<std::string> seen;
    Observable<std::string> view = name.AsObservable();
    Disposable sub = view.Subscribe([&](const std::string& v) { seen.push_back(v); });
    name = "b";
    name = "b";
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));

    // SubscribeChanges skips the current value.
    std::vector<std::string> changes;
    // The name is "b" by now. This subscriber starts silent and first hears "c", while a plain
    // Subscribe would have put "b" in front.
    Disposable changesSub = name.SubscribeChanges([&](const std::string& v) { changes.push_back(v); });
    name = "c";
    EXPECT_EQ(changes, (std::vector<std::string>{"c"}));
}

TEST(ReactiveProperty, SubscriptionsOutlivingThePropertyAreHarmless) {
    // Declared outside the block so that the handles and the view outlive the property they came
    // from.
    Disposable sub, viaView;
    Observable<int> view;
    {
        ReactiveProperty<int> gone(1);
        sub = gone.Subscribe([](const int&) {});
        view = gone.AsObservable();
        viaView = view.Subscribe([](const int&) {});
    }
    sub.Dispose();
    viaView.Dispose();
    // Disposing the same handle a second time must do nothing.
    sub.Dispose();
    // Subscribing to the view of a property that is gone yields nothing and does not crash.
    int calls = 0;
    Disposable late = view.Subscribe([&](const int&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ReactiveProperty, AnEmptyCallbackIsNotStored) {
    ReactiveProperty<int> p(0);
    Disposable none = p.Subscribe(nullptr);
    EXPECT_TRUE(none.IsEmpty());
    // If the empty std::function had been stored, notifying would call it and throw
    // std::bad_function_call. The command below is held to the same rule.
    EXPECT_NO_THROW(p = 5);
    ReactiveCommand<int> cmd;
    Disposable alsoNone = cmd.Subscribe(std::function<void(const int&)>());
    EXPECT_NO_THROW(cmd.Execute(1));
}

TEST(ReactiveProperty, NotifyingWithManySubscribersKeepsSubscriptionOrder) {
    ReactiveProperty<int> p(0);
    std::vector<int> order;
    std::vector<Disposable> subs;
    // The loop index is captured by value so each callback keeps its own number; SubscribeChanges
    // keeps the initial 0 from being reported while subscribing.
    for (int i = 0; i < 5; ++i)
        subs.push_back(p.SubscribeChanges([&order, i](const int&) { order.push_back(i); }));
    p = 1;
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(p.ObserverCount(), 5u);
    // No notification is running, so the removal shows in the count immediately.
    subs[2].Dispose();
    EXPECT_EQ(p.ObserverCount(), 4u);
}

// ---- ReadOnlyReactiveProperty ----

TEST(ReadOnlyReactiveProperty, FollowsTheSourceAndDeliversItsLatestValue) {
    ReactiveProperty<int> source(5);
    // The source replays its value on subscription, so the view already holds 5 when its
    // constructor returns.
    ReadOnlyReactiveProperty<int> view(source.AsObservable());
    EXPECT_TRUE(view.HasValue());
    EXPECT_EQ(view.Value(), 5);
    source = 6;
    EXPECT_EQ(view.Value(), 6);

    std::vector<int> seen;
    // Subscribing replays the 6 the view holds, then 7 arrives once, although it is assigned
    // twice.
    Disposable sub = view.Subscribe([&](const int& v) { seen.push_back(v); });
    source = 7;
    source = 7;
    EXPECT_EQ(seen, (std::vector<int>{6, 7}));

    // The observable view of it behaves the same.
    std::vector<int> viaView;
    // The Observable here is a temporary that dies at the end of the statement; the subscription
    // lives on through sub2 and still hears 8.
    Disposable sub2 = view.AsObservable().Subscribe([&](const int& v) { viaView.push_back(v); });
    source = 8;
    EXPECT_EQ(viaView, (std::vector<int>{7, 8}));
}

TEST(ReadOnlyReactiveProperty, HasNoValueBeforeTheSourcesFirst) {
    // A Subject has no current value to replay, so the view starts out empty, unlike one that
    // follows a property.
    Subject<int> source;
    ReadOnlyReactiveProperty<int> view(source.AsObservable());
    EXPECT_FALSE(view.HasValue());
    // Without a value the view returns a default int. Callers must ask HasValue to tell this 0
    // from one the source really sent.
    EXPECT_EQ(view.Value(), 0);
    int calls = 0;
    Disposable sub = view.Subscribe([&](const int&) { ++calls; });
    EXPECT_EQ(calls, 0);

    source.OnNext(2);
    EXPECT_TRUE(view.HasValue());
    EXPECT_EQ(view.Value(), 2);
    EXPECT_EQ(calls, 1);
    source.OnNext(2); // equal values are not repeated
    EXPECT_EQ(calls, 1);
}

TEST(ReadOnlyReactiveProperty, ReFollowingKeepsSubscribersAndDropsTheOldSource) {
    ReactiveProperty<int> a(1), b(10);
    ReadOnlyReactiveProperty<int> view(a.AsObservable());
    std::vector<int> seen;
    Disposable sub = view.Subscribe([&](const int& v) { seen.push_back(v); });
    // Subscribers belong to the view, not to the source, so sub survives the switch. The new
    // source replays its 10 at once, which is why 10 stands between 1 and 11.
    view.Follow(b.AsObservable());
    a = 2; // no longer followed
    b = 11;
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 11}));
    // A zero count shows that Follow gave up its subscription to the old source rather than just
    // ignoring its values.
    EXPECT_EQ(a.ObserverCount(), 0u);
}

// ---- ReactiveCommand: the rules the windows and the tutorial rely on ----

TEST(ReactiveCommand, CallsSubscribersSynchronouslyInSubscriptionOrderAndKeepsNoMemory) {
    ReactiveCommand<int> cmd;
    cmd.Execute(1); // nobody yet: nothing is kept
    std::vector<std::string> log;
    Disposable a = cmd.Subscribe([&](const int& v) { log.push_back("a" + std::to_string(v)); });
    Disposable b = cmd.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    Disposable c = cmd.Subscribe([&](const int& v) { log.push_back("c" + std::to_string(v)); });
    cmd.Execute(2);
    // Logged by the caller after Execute; its place at the end proves that every subscriber ran
    // before the call returned.
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "c2", "returned"}));

    ReactiveCommand<> plain;
    int count = 0;
    Disposable p = plain.Subscribe([&] { ++count; });
    plain.Execute();
    plain.Execute();
    EXPECT_EQ(count, 2);
}

// One case per rule: what the first subscriber does during an execution, and who hears which execution.
struct CommandRuleCase {
    const char* name;
    // 0: remove the later subscriber B; 1: remove itself; 2: add a new subscriber C; 3: remove B, then add C
    int action;
    // The expected log of each of the two executions. The changes are made during the first, so
    // the second shows their lasting effect.
    std::vector<std::string> firstRun;
    std::vector<std::string> secondRun;
};

class CommandRules : public ::testing::TestWithParam<CommandRuleCase> {};

TEST_P(CommandRules, MembershipChangesDuringAnExecutionApplyFromTheNextOne) {
    const CommandRuleCase& c = GetParam();
    ReactiveCommand<> cmd;
    std::vector<std::string> log;
    // Declared before any callback exists because the first one captures these handles by
    // reference; b and added are filled in only later.
    Disposable a, b, added;
    bool acted = false;
    a = cmd.Subscribe([&] {
        log.push_back("A");
        // The first subscriber changes the membership once only, so the second execution shows the
        // outcome of that change and nothing new.
        if (acted) return;
        acted = true;
        // With action 3, B is disposed and C added while A runs. The execution keeps the members
        // it started with and logs A, B; the next one logs A, C.
        if (c.action == 0 || c.action == 3) b.Dispose();
        // The callback goes on to read its captures after disposing itself, so the command must
        // keep the callable alive until it returns.
        if (c.action == 1) a.Dispose();
        if (c.action == 2 || c.action == 3) added = cmd.Subscribe([&] { log.push_back("C"); });
    });
    b = cmd.Subscribe([&] { log.push_back("B"); });
    cmd.Execute();
    EXPECT_EQ(log, c.firstRun) << c.name;
    log.clear();
    cmd.Execute();
    EXPECT_EQ(log, c.secondRun) << c.name;
}

// Test name suffixes may hold only letters, digits and underscores, so they are built from the
// index (case0 to case3), and the readable name is printed on failure instead.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandRules,
    ::testing::Values(CommandRuleCase{"removed later subscriber still called", 0, {"A", "B"}, {"A"}},
                      CommandRuleCase{"self-removal", 1, {"A", "B"}, {"B"}},
                      CommandRuleCase{"added subscriber first called by the next", 2, {"A", "B"}, {"A", "B", "C"}},
                      CommandRuleCase{"remove and add together", 3, {"A", "B"}, {"A", "C"}}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST(ReactiveCommand, NestedExecutionsFinishInnerFirstAndKeepTheRules) {
    ReactiveCommand<int> cmd;
    std::vector<std::string> log;
    Disposable a, b, c;
    a = cmd.Subscribe([&](const int& v) {
        log.push_back("A" + std::to_string(v));
        // This guard ends the recursion: Execute(2) enters the same callback with 2, logs A2 and
        // neither subscribes nor nests again.
        if (v == 1) {
            c = cmd.Subscribe([&](const int& w) { log.push_back("C" + std::to_string(w)); });
            cmd.Execute(2); // nested: a new execution
        }
    });
    b = cmd.Subscribe([&](const int& v) {
        log.push_back("B" + std::to_string(v));
        if (v == 2) b.Dispose(); // removed during the inner one, which is inside the outer one
    });
    cmd.Execute(1);
    // The inner execution is a next execution for C; B, removed during both, is still called by both.
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "B2", "C2", "B1"}));
    log.clear();
    cmd.Execute(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A3", "C3"}));
}

TEST(ReactiveCommand, DestroyingTheCommandFromItsOwnSubscriberIsSafe) {
    auto cmd = std::make_unique<ReactiveCommand<>>();
    std::vector<std::string> log;
    Disposable a = cmd->Subscribe([&] {
        log.push_back("A");
        // This destroys the command while its Execute is still on the stack, so after the callback
        // returns Execute must notice and touch no member of it.
        cmd.reset(); // a window closed by its own button
    });
    Disposable b = cmd->Subscribe([&] { log.push_back("B"); });
    cmd->Execute();
    // The execution ends with the command: B may belong to what was destroyed with it.
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    // Both handles now refer to a destroyed command, and disposing them must do nothing.
    a.Dispose();
    b.Dispose();
}

TEST(ReactiveProperty, DestroyingThePropertyFromItsOwnSubscriberIsSafe) {
    auto p = std::make_unique<ReactiveProperty<std::string>>("a");
    std::vector<std::string> seen;
    Disposable a = p->SubscribeChanges([&](const std::string& v) {
        seen.push_back(v);
        p.reset();
    });
    Disposable b = p->SubscribeChanges([&](const std::string& v) { seen.push_back(v); });
    // A string this long keeps its characters in a separate heap block. If the loop passed the
    // property's own string to the second subscriber after the reset, it would read freed memory.
    p->SetValue("long enough to live on the heap, not in the string itself");
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ReactiveCommand, DisposingAfterTheCommandIsGoneIsANoOp) {
    Disposable sub, viaView;
    {
        ReactiveCommand<int> cmd;
        sub = cmd.Subscribe([](const int&) {});
        viaView = cmd.AsObservable().Subscribe([](const int&) {});
    }
    sub.Dispose();
    viaView.Dispose();
    // There is no value to compare; reaching this point without a crash is the check.
    SUCCEED();
}

TEST(ReactiveCommand, AsObservableSeesExecutionsAndAThrowingSubscriberDoesNotCorruptTheList) {
    ReactiveCommand<int> cmd;
    std::vector<int> seen;
    // Subscribed before the thrower, so it hears 1 before the exception cuts that execution short.
    Disposable sub = cmd.AsObservable().Subscribe([&](const int& v) { seen.push_back(v); });
    Disposable thrower = cmd.Subscribe([](const int& v) {
        if (v == 1) throw std::runtime_error("boom");
    });
    EXPECT_THROW(cmd.Execute(1), std::runtime_error);
    // Membership changes after a throw are applied as usual.
    thrower.Dispose();
    cmd.Execute(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The thrower is silent for 2 either way, so only the count proves that its removal after the
    // exception took effect.
    EXPECT_EQ(cmd.ObserverCount(), 1u);
}

// ---- Subject ----

TEST(Subject, HotStreamDoesNotReplayAndCompletesOnce) {
    Subject<int> s;
    s.OnNext(1);
    std::vector<int> seen;
    int completed = 0;
    // Of the values sent, only 2 is heard: 1 came before this subscription and 3 comes after
    // completion. The second OnCompleted is ignored.
    Disposable sub = s.Subscribe([&](const int& v) { seen.push_back(v); }, [&] { ++completed; });
    s.OnNext(2);
    s.OnCompleted();
    s.OnCompleted();
    s.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(completed, 1);
    // A late subscriber hears the completion at once.
    int late = 0;
    Disposable after = s.Subscribe([](const int&) {}, [&] { ++late; });
    EXPECT_EQ(late, 1);
    sub.Dispose();
}

TEST(Subject, ObservableViewOutlivingTheSubjectYieldsNothing) {
    Observable<int> view;
    Disposable sub;
    {
        Subject<int> s;
        view = s.AsObservable();
        sub = view.Subscribe([](const int&) {});
        // A subscription made through the view counts as one of the subject's own observers.
        EXPECT_EQ(s.ObserverCount(), 1u);
    }
    sub.Dispose();
    int calls = 0;
    Disposable late = view.Subscribe([&](const int&) { ++calls; });
    EXPECT_TRUE(late.IsEmpty());
    EXPECT_EQ(calls, 0);
}

// ---- ReactiveCollection ----

TEST(ReactiveCollection, NotifiesAddRemoveAndReplaceWithIndexAndValues) {
    ReactiveCollection<std::string> list;
    std::vector<std::string> log;
    Disposable a = list.ObserveAdd().Subscribe([&](const CollectionAddEvent<std::string>& e) {
        log.push_back("add " + std::to_string(e.index) + " " + e.value);
    });
    Disposable r = list.ObserveRemove().Subscribe([&](const CollectionRemoveEvent<std::string>& e) {
        log.push_back("remove " + std::to_string(e.index) + " " + e.value);
    });
    Disposable p = list.ObserveReplace().Subscribe([&](const CollectionReplaceEvent<std::string>& e) {
        log.push_back("replace " + std::to_string(e.index) + " " + e.oldValue + "->" + e.newValue);
    });
    // The list grows to w, x, y and Replace makes it w, x, z. Remove("x") therefore reports index
    // 1, and RemoveAt(0) takes w and leaves z alone.
    list.Add("x");
    list.Add("y");
    list.Insert(0, "w");
    list.Replace(2, "z");
    EXPECT_TRUE(list.Remove("x"));
    // Removing a value that is not in the list returns false and adds nothing to the log.
    EXPECT_FALSE(list.Remove("nope"));
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "z");
    list.Add("q");
    // Clear reports one removal per item from the back, q at 1 and then z at 0, so each index is
    // right for the list as it shrinks.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"add 0 x", "add 1 y", "add 0 w", "replace 2 y->z", "remove 1 x",
                                             "remove 0 w", "add 1 q", "remove 1 q", "remove 0 z"}));
}

TEST(ReactiveCollection, AHandlerThatAppendsSeesTheListAlreadyChanged) {
    ReactiveCollection<int> list;
    std::vector<int> counts;
    Disposable a = list.ObserveAdd().Subscribe([&](const CollectionAddEvent<int>& e) {
        counts.push_back(list.Count());
        // Add nests inside the event: 1 adds 2, which adds 3, where the condition stops it. Each
        // level has stored its item before notifying, hence the counts 1, 2, 3.
        if (e.value < 3) list.Add(e.value + 1);
    });
    list.Add(1);
    EXPECT_EQ(list.Items(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

// ---- CompositeDisposable ----

TEST(CompositeDisposable, ClearDisposesInOrderAndKeepsItemsAddedMeanwhile) {
    CompositeDisposable bag;
    std::vector<std::string> log;
    // This disposer adds to the bag while Clear is working through it. The new item must neither
    // run in that pass nor get lost, so one item remains afterwards.
    bag += Disposable([&] {
        log.push_back("first");
        bag += Disposable([&] { log.push_back("late"); });
    });
    bag += Disposable([&] { log.push_back("second"); });
    bag.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(bag.Count(), 1u);
    // Clear leaves the bag usable, whereas Dispose runs what is left and closes it for good.
    bag.Dispose();
    EXPECT_EQ(log.back(), "late");
    // After Dispose, additions are disposed at once.
    bool now = false;
    bag += Disposable([&] { now = true; });
    EXPECT_TRUE(now);
}

} // namespace
