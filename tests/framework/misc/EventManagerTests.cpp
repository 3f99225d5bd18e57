/*
 * Checks that events reach their listeners, that list walks cope with appends made by their own
 * action, and that a duration can be awaited. The event and time tests build a runtime first, then
 * act and compare what the callbacks recorded. The list tests need no runtime and work on plain
 * containers and reactive collections.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/extensions/ListExtensions.h"
#include "framework/extensions/TimeSpanExtension.h"
#include "framework/misc/EventManager.h"
#include "tests/support/framework/FrameworkTestRuntime.h"

using Aeon::Testing::FrameworkTestRuntime;
using Orvane::Common::Misc::EventManager;

namespace {

TEST(EventManagerTest, TriggerCallsTheListenersOfThatMomentInOrder) {
    FrameworkTestRuntime rt;
    std::vector<std::string> calls;
    Aeon::Rx::Disposable late;
    auto a = EventManager::StartListening("TutorialStage4Completed", [&] {
        calls.push_back("a");
        // Joins during the trigger: first called by the next one.
        late = EventManager::StartListening("TutorialStage4Completed", [&] { calls.push_back("late"); });
    });
    auto b = EventManager::StartListening("TutorialStage4Completed", [&] { calls.push_back("b"); });
    auto other = EventManager::StartListening("TutorialStage10Completed", [&] { calls.push_back("other"); });
    EventManager::TriggerEvent("TutorialStage4Completed");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    // With a gone, the second trigger reaches b and then late, which joined after b. It also means
    // late is not assigned again.
    EventManager::StopListening(a);
    EventManager::TriggerEvent("TutorialStage4Completed");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));

    calls.clear();
    EventManager::TriggerEvent("NobodyListens");
    EXPECT_TRUE(calls.empty());
    b.Dispose();
    late.Dispose();
    other.Dispose();
    // Zero here shows that StopListening and Dispose both take the entry out, including the one
    // added during a trigger.
    EXPECT_EQ(EventManager::Instance()->ListenerCount("TutorialStage4Completed"), 0u);
}

TEST(ListExtensionsTest, ForEachVisitsElementsAppendedOnTheWay) {
    std::vector<int> list = {1, 2};
    std::vector<int> seen;
    Orvane::Common::Extensions::IListExtension::ForEach(list, [&](int v) {
        seen.push_back(v);
        // 1 appends 3, 2 appends 4 and 3 appends 5; 4 and 5 append nothing, so the walk ends after
        // five visits. An end fixed before the walk would give only 1 and 2.
        if (v < 4) list.push_back(v + 2);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));

    Aeon::Rx::ReactiveCollection<int> collection;
    collection.Add(10);
    seen.clear();
    Orvane::Common::Extensions::ObservableCollectionExtensions::ForEach(collection, [&](int v) {
        seen.push_back(v);
        if (v == 10) collection.Add(11);
    });
    EXPECT_EQ(seen, (std::vector<int>{10, 11}));

    std::list<int> linked = {3, 1, 2};
    seen.clear();
    Orvane::Common::Extensions::ILinkedListExtension::ForEach(linked, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
}

// An append from inside the walk moves the list's storage; what the action was handed must stay readable after.
TEST(ListExtensionsTest, TheActionReadsItsElementAfterAnAppendMovedTheList) {
    const std::string first(64, 'a'); // long enough to live on the heap
    std::vector<std::string> list = {first};
    // Spare capacity would let the appends below fit without moving the storage, and the case
    // would not be exercised.
    list.shrink_to_fit();
    std::vector<std::string> seen;
    Orvane::Common::Extensions::IListExtension::ForEach(list, [&](const std::string& v) {
        // Only the first visit appends; without this condition the walk would keep growing its own
        // list.
        if (list.size() == 1) {
            for (int i = 0; i < 32; ++i)
                list.push_back(std::string(64, 'b'));
        }
        seen.push_back(v);
    });
    // One original element plus 32 appended ones.
    ASSERT_EQ(seen.size(), 33u);
    EXPECT_EQ(seen.front(), first);

    Aeon::Rx::ReactiveCollection<std::string> collection;
    collection.Add(first);
    seen.clear();
    Orvane::Common::Extensions::ObservableCollectionExtensions::ForEach(collection, [&](const std::string& v) {
        if (collection.Count() == 1) {
            for (int i = 0; i < 32; ++i)
                collection.Add(std::string(64, 'b'));
        }
        seen.push_back(v);
    });
    ASSERT_EQ(seen.size(), 33u);
    EXPECT_EQ(seen.front(), first);
}

// The flag is a reference held across the suspension, so the caller's variable must outlive the
// wait.
Aeon::Async::Task WaitADuration(bool& done) {
    co_await Orvane::Common::Extensions::TimeSpan::FromSeconds(2);
    done = true;
}

TEST(TimeSpanTest, AwaitingADurationCountsScaledTime) {
    FrameworkTestRuntime rt;
    bool done = false;
    WaitADuration(done);
    rt.Step(1.0);
    Aeon::Time::SetTimeScale(0);
    rt.Step(5.0);
    EXPECT_FALSE(done) << "a paused game stands the wait still";
    Aeon::Time::SetTimeScale(1);
    // 1.0 s counted before the pause and 5.0 s counted as nothing, so 1.05 s more makes 2.05 s,
    // just past the 2 s duration.
    rt.Step(1.05);
    EXPECT_TRUE(done);
}

} // namespace
