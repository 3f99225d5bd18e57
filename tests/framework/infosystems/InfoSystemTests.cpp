/*
 * Checks a registry that lists enabled info components by class, and the systems that work on
 * those lists. Activating an info's object puts it in the list, at once or after its join delay;
 * the registry then announces it, and a system that has finished its set-up takes it in. A
 * starting system first sets up, then receives the infos already listed, and from then on gets the
 * lists each frame if it updates. The tests follow this path through journals, counters and log
 * lines.
 */
#include <gtest/gtest.h>

#include "tests/framework/infosystems/samples/SampleSystem.h"
#include "tests/support/framework/FrameworkTestRuntime.h"

using namespace Orvane::Common::InfoSystems;
using namespace Orvane::Common::InfoSystems::Samples;
using Aeon::Testing::FrameworkTestRuntime;
using SystemImplementation::InfoEvent;
using SystemImplementation::Infos;

namespace {

std::vector<std::string> Names(const InfoList* list) {
    std::vector<std::string> out;
    // A missing list and an empty one both come out as no names, so tests that care about the
    // difference check List() itself.
    if (!list) return out;
    for (auto* i : *list)
        out.push_back(i->GameObject().Name());
    return out;
}

class InfoRegistryTest : public ::testing::Test {
protected:
    FrameworkTestRuntime rt;
    // Initialized from rt, so it must stay declared after it.
    Aeon::Scene& scene = rt.NewScene();

    SampleInfo& MakeInfo(const std::string& name, bool active = true, double joinDelay = 0) {
        // The object is created inactive so that JoinDelay is set before the component is enabled
        // and reads it. With no delay the info is listed by the time SetActive returns, without a
        // frame.
        auto& o = scene.CreateRoot(name, false);
        auto& info = o.AddComponent<SampleInfo>();
        info.JoinDelay = joinDelay;
        o.SetActive(active);
        return info;
    }
    // Null until an info of the class has first joined. It uses the registry unchecked, so do not
    // call it after Quit, when Instance() returns null.
    const InfoList* List() { return Infos::Instance()->GetInfosOfType(typeid(SampleInfo)); }
};

TEST_F(InfoRegistryTest, TheRegistryIsCreatedOnFirstUseAndStaysTheSame) {
    Infos* first = Infos::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GameObject().Name(), "Orvane.Common.InfoSystems.SystemImplementation.Infos (Singleton)");
    EXPECT_EQ(Infos::Instance(), first);
    EXPECT_EQ(first->GetInfosOfType(typeid(SampleTagInfo)), nullptr) << "a class that never registered has no list";
}

TEST_F(InfoRegistryTest, InfosAreListedInRegistrationOrderAndReenabledOnesGoLast) {
    auto& a = MakeInfo("A");
    MakeInfo("B");
    MakeInfo("C");
    EXPECT_EQ(Names(List()), (std::vector<std::string>{"A", "B", "C"}));
    auto& b = *scene.Find("B");
    b.SetActive(false);
    b.SetActive(true);
    // Turning B off and on again removes it and appends it anew, so it loses its place between A
    // and C.
    EXPECT_EQ(Names(List()), (std::vector<std::string>{"A", "C", "B"}));
    a.GameObject().SetActive(false);
    scene.Find("B")->SetActive(false);
    scene.Find("C")->SetActive(false);
    ASSERT_NE(List(), nullptr) << "a class whose infos all left keeps an empty list";
    EXPECT_TRUE(List()->empty());
}

TEST_F(InfoRegistryTest, AnnouncementsComeAfterTheListChanged) {
    Infos* infos = Infos::Instance();
    std::vector<std::string> seen;
    Aeon::Rx::CompositeDisposable subs; // ends before `seen` does
    subs += infos->NewInfoAdded.Subscribe([&](const InfoEvent& e) {
        EXPECT_EQ(e.first, std::type_index(typeid(SampleInfo)));
        // The list is read from inside the announcement: a size of 1 on adding and 0 on removal
        // proves that it was changed first.
        seen.push_back("added, listed " + std::to_string(Names(List()).size()));
    });
    subs += infos->InfoRemoved.Subscribe(
        [&](const InfoEvent&) { seen.push_back("removed, listed " + std::to_string(Names(List()).size())); });
    auto& a = MakeInfo("A");
    a.GameObject().SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"added, listed 1", "removed, listed 0"}));
}

TEST_F(InfoRegistryTest, DebugLinesOnlyWhenAsked) {
    MakeInfo("Quiet");
    // Has to be checked before logging is switched on, since the log is searched as a whole.
    EXPECT_FALSE(rt.Logs().Contains(Aeon::LogLevel::Info, "[Infos]"));
    Infos::Instance()->SetLogDebug(true);
    auto& loud = MakeInfo("Loud");
    loud.GameObject().SetActive(false);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Info,
                                   "[Infos]:\tAdded info of type #Orvane.Common.InfoSystems.Samples.SampleInfo#"));
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Info,
                                   "[Infos]:\tRemoved info of type #Orvane.Common.InfoSystems.Samples.SampleInfo#"));
}

TEST_F(InfoRegistryTest, AnInfoDisabledWhileWaitingNeverJoinsAndAnnouncesNothing) {
    int announcements = 0;
    Aeon::Rx::CompositeDisposable subs;
    subs += Infos::Instance()->NewInfoAdded.Subscribe([&](const InfoEvent&) { ++announcements; });
    subs += Infos::Instance()->InfoRemoved.Subscribe([&](const InfoEvent&) { ++announcements; });
    auto& slow = MakeInfo("Slow", true, 2.0);
    rt.Step(1.0);
    slow.GameObject().SetActive(false);
    // Brings the time to 3 seconds, past the 2 seconds at which the info would have joined had it
    // stayed active.
    rt.Step(2.0);
    EXPECT_EQ(announcements, 0);
    // Null rather than empty: no info of this class has joined yet, so no list was made for it.
    EXPECT_EQ(List(), nullptr);

    slow.GameObject().SetActive(true);
    // Waiting starts again on enabling, and 2.1 seconds covers a whole delay of 2.0.
    rt.Step(2.1);
    EXPECT_EQ(Names(List()), (std::vector<std::string>{"Slow"}));
}

TEST_F(InfoRegistryTest, AfterQuittingTheRegistryIsGone) {
    // Makes sure that the registry exists, so that quitting has an instance to destroy.
    Infos::Instance();
    rt.Engine().Quit();
    EXPECT_EQ(Infos::Instance(), nullptr);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Warning,
                                   "[Singleton] Instance 'Orvane.Common.InfoSystems.SystemImplementation.Infos' "
                                   "already destroyed. Returning null."));
}

// ---- systems ----

class SystemTest : public InfoRegistryTest {
protected:
    // As with MakeInfo, the object stays inactive until its fields are set. The delay is applied
    // to SampleSystem alone; for another type the assignment is not compiled and the argument has
    // no effect.
    template <typename S> S& MakeSystem(double setupDelay = 0) {
        auto& o = scene.CreateRoot("System", false);
        auto& s = o.AddComponent<S>();
        if constexpr (std::is_same_v<S, SampleSystem>) s.SetupDelay = setupDelay;
        o.SetActive(true);
        return s;
    }
};

TEST_F(SystemTest, ExistingActiveInfosAreOfferedAtEnablingAndFramesAdvanceThem) {
    auto& a = MakeInfo("A");
    auto& b = MakeInfo("B");
    b.Step = 5;
    auto& sleeping = MakeInfo("Sleeping");
    // An info whose object is inactive when the system starts is skipped.
    sleeping.GameObject().SetActive(false);
    auto& system = MakeSystem<SampleSystem>();
    // No frame has run yet: without a delay, set-up and the delivery of existing infos finish
    // inside the activating call.
    EXPECT_EQ(system.Journal, (std::vector<std::string>{"setup", "ready", "+A", "+B"}));
    rt.Frames(3);
    EXPECT_EQ(a.Value, 3);
    // Each frame adds the info's Step to its Value, so three frames at a Step of 5 give 15.
    EXPECT_EQ(b.Value, 15);
    EXPECT_EQ(system.Frames, 3);
}

TEST_F(SystemTest, InfosArrivingDuringSetUpAreDeliveredOnceAfterItAndNoFramesBefore) {
    auto& system = MakeSystem<SampleSystem>(2.0);
    rt.Step(0.5);
    auto& a = MakeInfo("A");
    auto& gone = MakeInfo("Gone");
    rt.Step(0.5);
    gone.GameObject().SetActive(false); // leaves before the set-up ends: never delivered, removal not reported
    EXPECT_EQ(system.Frames, 0);
    EXPECT_EQ(system.Journal, (std::vector<std::string>{"setup"}));
    // The steps add up to 0.5 + 0.5 + 1.1 = 2.1 seconds, just past the set-up delay of 2.0.
    rt.Step(1.1);
    EXPECT_EQ(system.Journal, (std::vector<std::string>{"setup", "ready", "+A"}));
    // The step that ended the set-up may already have advanced A, so the frames below are counted
    // from this value and not from zero.
    const int valueAtReady = a.Value;
    rt.Frames(2);
    EXPECT_EQ(a.Value, valueAtReady + 2);
    a.GameObject().SetActive(false);
    EXPECT_EQ(system.Journal.back(), "-A");
}

TEST_F(SystemTest, ASystemWithoutTheUpdateMarkerGetsNoFrameCalls) {
    MakeInfo("A");
    auto& watcher = MakeSystem<SampleWatcher>();
    rt.Frames(3);
    EXPECT_TRUE(watcher.FrameLists.empty());
    EXPECT_FALSE(watcher.WithUpdate());
}

TEST_F(SystemTest, ATwoClassSystemGetsBothListsInClassOrderAndIgnoresOtherClasses) {
    auto& watcher = MakeSystem<SampleUpdatingWatcher>();
    rt.Frames(1);
    ASSERT_EQ(watcher.FrameLists.size(), 1u);
    // The pair holds the sizes of the two lists, infos first and tags second. The registry returns
    // null for an unknown class, but the system is handed an empty list.
    EXPECT_EQ(watcher.FrameLists[0], (std::pair<size_t, size_t>{0, 0})) << "classes never registered: empty lists";

    MakeInfo("I1");
    MakeInfo("I2");
    auto& tagObject = scene.CreateRoot("T1");
    tagObject.AddComponent<SampleTagInfo>();
    rt.Frames(1);
    EXPECT_EQ(watcher.FrameLists.back(), (std::pair<size_t, size_t>{2, 1}));
    EXPECT_EQ(watcher.Journal, (std::vector<std::string>{"+info I1", "+info I2", "+tag T1"}));

    // Existing infos arrive grouped by class, the first class first.
    auto& second = scene.CreateRoot("Second", false);
    // Added while the object is inactive, so the watcher starts at the SetActive below, when all
    // three infos are already listed.
    auto& late = second.AddComponent<SampleWatcher>();
    second.SetActive(true);
    EXPECT_EQ(late.Journal, (std::vector<std::string>{"+info I1", "+info I2", "+tag T1"}));
}

TEST_F(SystemTest, ADisabledSystemHearsNothingAndStartsOverWhenReenabled) {
    auto& system = MakeSystem<SampleSystem>();
    MakeInfo("A");
    system.GameObject().SetActive(false);
    MakeInfo("B");
    // B is absent because it joined while the system was off, and A gets no "-A" entry, since
    // stopping is not reported as a removal.
    EXPECT_EQ(system.Journal, (std::vector<std::string>{"setup", "ready", "+A", "disabled"}));
    system.Journal.clear();
    system.GameObject().SetActive(true);
    // A is offered again although it never left the registry: a restarted system goes through
    // set-up and takes in the whole list afresh.
    EXPECT_EQ(system.Journal, (std::vector<std::string>{"setup", "ready", "+A", "+B"}));
}

TEST_F(SystemTest, SamplesLoadFromAPrefab) {
    // Must come before the JSON is loaded, which refers to the components by their type names.
    RegisterSampleComponents();
    auto& root = rt.AddFromJson(R"({
        "name": "Sample",
        "children": [
            { "name": "Counter", "components": [ { "type": "SampleInfo", "fields": { "Step": 2 } } ] },
            { "name": "System", "components": [ { "type": "SampleSystem" } ] }
        ]})");
    rt.Frames(2);
    // Two frames at a Step of 2 give 4, which shows that the field was read from the JSON and that
    // the system found the info.
    EXPECT_EQ(root.Find("Counter")->GetComponent<SampleInfo>()->Value, 4);
}

} // namespace
