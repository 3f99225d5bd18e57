/*
 * Checks the order in which the engine calls component callbacks as objects are activated,
 * updated, destroyed, detached and carried over scene loads. Probes append tagged entries to one
 * shared log, a test drives the scene or runs frames, and Take hands over the entries gathered
 * since the previous Take for comparison. Hooks on a probe let a test change the tree from inside
 * a callback, while the engine is still walking it. The tests at the end use small components with
 * counters or their own log to check which classes receive frame calls and fixed steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/engine/EngineTestRuntime.h"

using namespace Aeon;
using Aeon::Testing::EngineTestRuntime;

namespace {

// Writes "<tag>.<Callback>" for every callback it hears; the test can hook any callback.
class Probe : public Component {
public:
    std::string tag;
    // May stay null: the probe that the registry makes for the "Bootstrap" scene never gets a log,
    // and Hear then records nothing.
    std::vector<std::string>* log = nullptr;
    // Hooks usually capture a test's locals by reference, while the runtime belongs to the fixture
    // and is torn down after the test body has returned. An onDisable or onDestroy hook that could
    // still fire during teardown must therefore not use such locals.
    std::function<void()> onAwake, onEnable, onDisable, onUpdate, onDestroy;

    void Awake() override { Hear("Awake", onAwake); }
    void OnEnable() override { Hear("OnEnable", onEnable); }
    void OnDisable() override { Hear("OnDisable", onDisable); }
    void Update() override { Hear("Update", onUpdate); }
    void OnDestroy() override { Hear("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { log->push_back(tag + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { log->push_back(tag + ".Quit"); }

private:
    // The entry is written before the hook runs, so whatever the hook triggers is logged after its
    // cause, and a hook that throws still leaves its own entry behind.
    void Hear(const char* what, const std::function<void()>& hook) {
        if (log) log->push_back(tag + "." + what);
        if (hook) hook();
    }
};

class Lifecycle : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the runtime, whose teardown still reports
    EngineTestRuntime rt;
    // Borrowed, and set only in SetUp. A later rt.NewScene does not update it, so tests that
    // replace the scene ask the engine for the active one afterwards.
    Scene* scene = nullptr;

    void SetUp() override { scene = &rt.NewScene(); }
    // Configured before it is attached, so that an Awake on attaching is heard too.
    Probe& AddProbe(SceneObject& o, const std::string& tag) {
        auto p = std::make_unique<Probe>();
        p->tag = tag;
        p->log = &log;
        // The downcast is valid because the component handed over is the Probe made above;
        // ownership passes to the object and the caller keeps only a reference.
        return static_cast<Probe&>(o.AttachComponent(std::move(p)));
    }
    // Root R with probes r1, r2; children A (probe a) and B (probe b); A's child A1 (probe a1); built inactive.
    SceneObject& BuildTree() {
        // The false makes the root inactive, so nothing wakes while the tree is put together and a
        // test can still set flags and hooks before the first activation.
        auto root = std::make_unique<SceneObject>("R", false);
        AddProbe(*root, "r1");
        AddProbe(*root, "r2");
        SceneObject& a = root->CreateChild("A");
        AddProbe(a, "a");
        AddProbe(a.CreateChild("A1"), "a1");
        AddProbe(root->CreateChild("B"), "b");
        return scene->AddRoot(std::move(root));
    }
    // Returns the entries and leaves the log empty, so each expectation covers only what happened
    // since the last call. Calling it without using the result drops setup noise such as the first
    // Awakes.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(Lifecycle, ActivationAwakesOnceThenEnablesParentFirstComponentsInOrder) {
    SceneObject& r = BuildTree();
    EXPECT_TRUE(log.empty());
    r.SetActive(true);
    // Awake and OnEnable come as a pair for each component, not as two passes over the tree. The
    // walk is depth-first: a1, below A, comes before b, although B is a direct child of R.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r1.Awake", "r1.OnEnable", "r2.Awake", "r2.OnEnable", "a.Awake",
                                                "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"}));
    r.SetActive(false);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"r1.OnDisable", "r2.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable"}));
    r.SetActive(true); // re-activation: no second Awake
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"r1.OnEnable", "r2.OnEnable", "a.OnEnable", "a1.OnEnable", "b.OnEnable"}));
    r.SetActive(true); // no change, no callbacks
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, AnInactiveChildStaysAsleepUntilItIsActivated) {
    SceneObject& r = BuildTree();
    SceneObject& a = *r.Find("A");
    // R is still inactive here, so this only clears A's own flag and calls nothing. Activating R
    // then has to pass over A together with everything below it.
    a.SetActive(false);
    r.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r1.Awake", "r1.OnEnable", "r2.Awake", "r2.OnEnable", "b.Awake",
                                                "b.OnEnable"}));
    // A1's own flag was never cleared; it is inactive only because its parent A is.
    EXPECT_FALSE(r.Find("A/A1")->ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable"}));
}

TEST_F(Lifecycle, ADisabledComponentAwakesButIsNotEnabledUntilEnabled) {
    auto root = std::make_unique<SceneObject>("R", false);
    Probe& p = AddProbe(*root, "p");
    // Set before the object first becomes active, so activation finds the component already
    // disabled: it gets its Awake, and OnEnable waits for SetEnabled(true).
    p.SetEnabled(false);
    SceneObject& r = scene->AddRoot(std::move(root));
    r.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake"}));
    EXPECT_FALSE(p.IsActiveAndEnabled());
    p.SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable"}));
    p.SetEnabled(false);
    // The repeated call must add nothing: a single OnDisable is expected for the two calls.
    p.SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable"}));
    // Enabling a component of an inactive object changes nothing until the object is active.
    r.SetActive(false);
    p.SetEnabled(true);
    EXPECT_TRUE(log.empty());
    r.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable"}));
}

TEST_F(Lifecycle, ObjectsOfAnUnloadedSceneAreNotLive) {
    // A scene that is not handed to the runtime, so its loaded state changes only through
    // SetLoaded. Until then its objects count as inactive and their components do not wake.
    Scene offline("Offline");
    SceneObject& o = offline.CreateRoot("O");
    Probe& p = AddProbe(o, "p");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(o.ActiveInHierarchy());
    offline.SetLoaded(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    offline.SetLoaded(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    // The reference is read after the unload, so unloading has to mark the component destroyed
    // while the scene still holds its memory.
    EXPECT_TRUE(p.IsDestroyed());
}

TEST_F(Lifecycle, CallbacksThatActivateOrDeactivateOtherObjectsMidWalkLeaveAConsistentState) {
    SceneObject& r = BuildTree();
    SceneObject& a = *r.Find("A");
    SceneObject& b = *r.Find("B");
    Probe& rp = *r.GetComponent<Probe>();
    // r1 switches B off while R is being enabled; a turns it on again from inside its own OnEnable.
    rp.onEnable = [&] { b.SetActive(false); };
    // With both hooks set, B is off before the walk reaches it, so b has not woken yet. Switching
    // B on inside a's OnEnable runs b.Awake and b.OnEnable nested there, ahead of a1. When the
    // outer walk arrives at B, b is already enabled and must not be called again.
    a.GetComponent<Probe>()->onEnable = [&] { b.SetActive(true); };
    r.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r1.Awake", "r1.OnEnable", "r2.Awake", "r2.OnEnable", "a.Awake",
                                                "a.OnEnable", "b.Awake", "b.OnEnable", "a1.Awake", "a1.OnEnable"}));
    EXPECT_TRUE(b.GetComponent<Probe>()->IsActiveAndEnabled());

    // a deactivates the whole tree while it is being re-enabled: everything ends disabled, each callback once.
    rp.onEnable = nullptr;
    // The nested deactivation disables just the components enabled so far: r1, r2 and a. The outer
    // walk must then stop, because a1 and b were not reached and so get neither OnEnable nor
    // OnDisable.
    a.GetComponent<Probe>()->onEnable = [&] { r.SetActive(false); };
    r.SetActive(false);
    Take();
    r.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r1.OnEnable", "r2.OnEnable", "a.OnEnable", "r1.OnDisable",
                                                "r2.OnDisable", "a.OnDisable"}));
    for (Probe* p : r.GetComponentsInChildren<Probe>(true))
        EXPECT_FALSE(p->IsActiveAndEnabled()) << p->tag;
}

TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    auto root = std::make_unique<SceneObject>("R", false);
    Probe& p = AddProbe(*root, "p");
    Probe& q = AddProbe(*root, "q");
    // Taken before the move below. Moving the unique_ptr passes on ownership without relocating
    // the object, so the pointer stays good inside the hook.
    SceneObject* self = root.get();
    p.onAwake = [&] { self->SetActive(false); };
    scene->AddRoot(std::move(root)).SetActive(true);
    // Only p appears: its OnEnable is dropped, and q does not even get an Awake, because the
    // object is inactive by the time its turn would come.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake"}));
    EXPECT_FALSE(q.IsActiveAndEnabled());
}

TEST_F(Lifecycle, UpdateRunsOnlyForLiveComponentsAndNewOnesStartNextFrame) {
    SceneObject& r = BuildTree();
    r.Find("B")->SetActive(false);
    r.SetActive(true);
    Probe& r1 = *r.GetComponent<Probe>();
    r1.SetEnabled(false);
    Take();
    rt.Frames(1);
    // r1 is missing because the component is disabled, b because its object is inactive. The rest
    // keep the tree order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r2.Update", "a.Update", "a1.Update"}));

    // During a pass: a disables a1 (skipped at once) and adds a component (first updated next frame).
    SceneObject& a = *r.Find("A");
    bool acted = false;
    a.GetComponent<Probe>()->onUpdate = [&] {
        // The hook runs again in the following frame; the flag keeps it from adding a second
        // "late" probe there.
        if (std::exchange(acted, true)) return;
        r.Find("A/A1")->GetComponent<Probe>()->SetEnabled(false);
        AddProbe(a, "late");
    };
    rt.Frames(1);
    // Awake and OnEnable of the new component run at once, nested in a's Update, but its Update
    // has to wait. In the next frame it follows a, and a1 is gone from the list.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"r2.Update", "a.Update", "a1.OnDisable", "late.Awake", "late.OnEnable"}));
    rt.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r2.Update", "a.Update", "late.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheFrameEndThenDisablesAndDestroys) {
    SceneObject& r = BuildTree();
    r.SetActive(true);
    Take();
    SceneObject& a = *r.Find("A");
    a.GetComponent<Probe>()->onUpdate = [&] { scene->Destroy(a); };
    // At the frame's end each component's OnDisable is followed directly by its OnDestroy, parent
    // before child, rather than the whole subtree being disabled first.
    rt.Frames(1);
    // a1 still updates in this frame: the object goes at the frame's end.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r1.Update", "r2.Update", "a.Update", "a1.Update", "b.Update",
                                                "a.OnDisable", "a.OnDestroy", "a1.OnDisable", "a1.OnDestroy"}));
    EXPECT_EQ(r.Find("A"), nullptr);
    EXPECT_EQ(r.ChildCount(), 1);
    rt.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r1.Update", "r2.Update", "b.Update"}));
}

TEST_F(Lifecycle, DestroyingAParentAndAChildInOneFrameDestroysEachOnce) {
    SceneObject& r = BuildTree();
    r.SetActive(true);
    Take();
    // Child first, then parent; and an unrelated root too.
    SceneObject& other = scene->CreateRoot("Other");
    AddProbe(other, "o");
    Take();
    // A1 is now due for destruction twice, on its own and as part of R, and Other is requested
    // twice below. Each probe must still report exactly one OnDisable and one OnDestroy.
    scene->Destroy(*r.Find("A/A1"));
    scene->Destroy(r);
    scene->Destroy(other);
    scene->Destroy(other);
    rt.Frames(1);
    std::vector<std::string> got = Take();
    // Counting leaves the order of the destructions open, which this test does not pin down.
    auto count = [&](const std::string& s) { return std::count(got.begin(), got.end(), s); };
    for (const char* tag : {"r1", "r2", "a", "a1", "b", "o"}) {
        EXPECT_EQ(count(std::string(tag) + ".OnDestroy"), 1) << tag;
        EXPECT_EQ(count(std::string(tag) + ".OnDisable"), 1) << tag;
    }
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(Lifecycle, DestroyingChildrenFromOnDestroyOfTheirParentIsSafe) {
    SceneObject& r = BuildTree();
    r.SetActive(true);
    // A component that cleans up what it spawned, which happens to be under its own object.
    r.GetComponent<Probe>()->onDestroy = [&] {
        // Find's result is dereferenced, so the children must still be attached while their
        // parent's OnDestroy runs. Both are already going down with R, and these requests must not
        // destroy them again.
        scene->Destroy(*r.Find("A"));
        scene->Destroy(*r.Find("B"));
    };
    Take();
    scene->Destroy(r);
    rt.Frames(1);
    std::vector<std::string> got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "a.OnDestroy"), 1);
    EXPECT_TRUE(scene->Roots().empty());
    // A further frame, to show that no request left over from the hook refers to an object that is
    // already gone.
    rt.Frames(1);
}

TEST_F(Lifecycle, DestroyingAnObjectFromOnDestroyOfAnotherHappensInTheSameFrameEnd) {
    SceneObject& x = scene->CreateRoot("X");
    SceneObject& y = scene->CreateRoot("Y");
    // The request for Y arrives while the frame end is already working through its destructions,
    // so that work has to pick up entries added along the way. Y was live during the pass and
    // still gets its Update first.
    AddProbe(x, "x").onDestroy = [&] { scene->Destroy(y); };
    AddProbe(y, "y");
    Take();
    scene->Destroy(x);
    rt.Frames(1);
    // Marked before the frame, x is no longer active and gets no Update.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"y.Update", "x.OnDisable", "x.OnDestroy", "y.OnDisable", "y.OnDestroy"}));
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(Lifecycle, DestroyImmediateOfAnotherObjectDuringUpdateIsSafe) {
    SceneObject& x = scene->CreateRoot("X");
    SceneObject& y = scene->CreateRoot("Y");
    // Y comes after X in the same update pass and is destroyed before its turn, so the pass must
    // drop it: the log holds no y.Update.
    AddProbe(x, "x").onUpdate = [&] { scene->DestroyImmediate(y); };
    AddProbe(y, "y");
    Take();
    rt.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Update", "y.OnDisable", "y.OnDestroy"}));
    EXPECT_EQ(scene->Roots().size(), 1u);
}

TEST_F(Lifecycle, DestroyImmediateOfAnAncestorOfAPendingDestroyIsSafe) {
    SceneObject& r = BuildTree();
    r.SetActive(true);
    scene->Destroy(*r.Find("A/A1"));
    // A1 is still waiting for the frame's end when its ancestor is destroyed at once. The waiting
    // request must not reach A1 again in the next frame, hence the empty log after it.
    scene->DestroyImmediate(r);
    Take();
    rt.Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(Lifecycle, ReplacingTheSceneAtOnceDuringUpdateEndsThatScenesUpdates) {
    SceneObject& x = scene->CreateRoot("X");
    // The scene is torn down while its own update pass is running. The pass must end there: y is
    // disabled and destroyed without an Update. Compare LoadScene, which waits for the frame's end
    // and lets y update first.
    AddProbe(x, "x").onUpdate = [&] { rt.NewScene("Replacement"); };
    AddProbe(scene->CreateRoot("Y"), "y");
    Take();
    rt.Frames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"x.Update", "x.OnDisable", "x.OnDestroy", "y.OnDisable", "y.OnDestroy"}));
    EXPECT_EQ(rt.Engine().ActiveScene()->Name(), "Replacement");
    rt.Frames(1);
}

TEST_F(Lifecycle, AQuitHandlerThatDestroysAnotherObjectAtOnceIsSafe) {
    struct Quitter : Component {
        std::function<void()> onQuit;
        // Called without a check, so onQuit must be set before the engine quits. The class writes
        // nothing to the log, which is why the expected list holds only y's entries.
        void OnApplicationQuit() override { onQuit(); }
    };
    auto& quitter = scene->CreateRoot("X").AddComponent<Quitter>();
    SceneObject& y = scene->CreateRoot("Y");
    // Y is destroyed before the quit walk reaches it, so no y.Quit is expected.
    quitter.onQuit = [&] { scene->DestroyImmediate(y); };
    AddProbe(y, "y");
    Take();
    rt.Engine().Quit();
    EXPECT_EQ(Take(), (std::vector<std::string>{"y.OnDisable", "y.OnDestroy"}));
}

TEST_F(Lifecycle, PauseAndQuitReachLiveComponentsOnly) {
    SceneObject& r = BuildTree();
    r.SetActive(true);
    r.Find("B")->SetActive(false);
    r.GetComponent<Probe>()->SetEnabled(false);
    Take();
    rt.Engine().Pause(true);
    rt.Engine().Pause(false);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"r2.Pause", "a.Pause", "a1.Pause", "r2.Resume", "a.Resume", "a1.Resume"}));
    rt.Engine().Quit();
    // The second call must not notify anyone again; each live component reports a single Quit.
    rt.Engine().Quit();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r2.Quit", "a.Quit", "a1.Quit"}));
    EXPECT_TRUE(rt.Engine().IsQuitting());
}

TEST_F(Lifecycle, ACallbackThatThrowsIsLoggedAndTheWalkGoesOn) {
    auto root = std::make_unique<SceneObject>("R", false);
    Probe& p = AddProbe(*root, "p");
    AddProbe(*root, "q");
    // The exception must stop neither the walk, so q is still woken and enabled, nor p itself: p
    // counts as enabled afterwards and receives its Update in the next frame.
    p.onEnable = [] { throw std::runtime_error("enable failed"); };
    p.onUpdate = [] { throw std::runtime_error("update failed"); };
    scene->AddRoot(std::move(root)).SetActive(true);
    rt.Frames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "q.Awake", "q.OnEnable", "p.Update", "q.Update"}));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Exception, "enable failed"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Exception, "update failed"));
}

TEST_F(Lifecycle, DetachingAndReattachingASubtreeDisablesAndReenablesIt) {
    SceneObject& r = BuildTree();
    r.SetActive(true);
    Take();
    // Detaching gives the caller ownership and disables the subtree without destroying it.
    // Attaching it under B therefore brings only OnEnable, with no second Awake.
    std::unique_ptr<SceneObject> a = r.DetachChild(*r.Find("A"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a1.OnDisable"}));
    r.Find("B")->AddChild(std::move(a));
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a1.OnEnable"}));
    EXPECT_EQ(r.Find("B/A/A1")->Path(), "R/B/A/A1");
}

TEST_F(Lifecycle, LoadingASceneTearsDownTheOldOneButKeepsDontDestroyOnLoadObjects) {
    SceneObject& keep = scene->CreateRoot("Keep");
    AddProbe(keep, "keep");
    AddProbe(scene->CreateRoot("Gone"), "gone");
    // Keep leaves the old scene's teardown, so loading "Next" reports only gone, and keep goes on
    // updating under the new scene.
    rt.Engine().MarkDontDestroyOnLoad(keep);
    Take();
    rt.NewScene("Next");
    EXPECT_EQ(Take(), (std::vector<std::string>{"gone.OnDisable", "gone.OnDestroy"}));
    rt.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"keep.Update"}));
}

TEST_F(Lifecycle, ASceneLoadRequestedDuringUpdateHappensAtTheFrameEnd) {
    // The game's first scene holds one component of the game's; a probe stands in for it here.
    ComponentRegistry::Register<Probe>("Bootstrap");
    SceneObject& x = scene->CreateRoot("X");
    // LoadScene only records the request here. y still gets its Update, and the old scene is torn
    // down once the pass is over.
    AddProbe(x, "x").onUpdate = [&] { rt.Engine().LoadScene("Bootstrap"); };
    AddProbe(scene->CreateRoot("Y"), "y");
    Take();
    rt.Frames(1);
    // The probe created for the new scene has no log, so its own Awake and OnEnable do not show up
    // here.
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Update", "y.Update", "x.OnDisable", "x.OnDestroy", "y.OnDisable",
                                                "y.OnDestroy"}));
    ASSERT_NE(rt.Engine().ActiveScene(), nullptr);
    EXPECT_EQ(rt.Engine().ActiveScene()->Name(), "Bootstrap");
}

} // namespace

namespace {

// Moves its root to the persistent scene from inside Awake, that is, while the loading scene is
// still walking its roots. The base Awake runs first so that the entry is logged before the move.
class PersistentProbe : public Probe {
public:
    void Awake() override {
        Probe::Awake();
        Runtime::Current()->MarkDontDestroyOnLoad(GameObject());
    }
};

TEST_F(Lifecycle, MarkingARootToSurviveLoadsDuringSceneLoadingSkipsNoOtherRoot) {
    auto next = std::make_unique<Scene>("Next");
    auto& first = next->CreateRoot("First").AddComponent<PersistentProbe>();
    // Tag and log can be set after AddComponent because the scene is not loaded yet, so Awake has
    // not run.
    first.tag = "first";
    first.log = &log;
    AddProbe(next->CreateRoot("Second"), "second");
    AddProbe(next->CreateRoot("Third"), "third");
    // First leaves the root list during this call. A walk by index over the live list would then
    // find Second at position 0 and continue with Third at position 1, skipping Second.
    rt.Engine().SetActiveScene(std::move(next));
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                                                "third.Awake", "third.OnEnable"}));
    // Moving to the persistent scene is not a deactivation, nor is a later scene change.
    rt.NewScene("Later");
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"second.OnDisable", "second.OnDestroy", "third.OnDisable", "third.OnDestroy"}));
    rt.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Update"}));
}

TEST_F(Lifecycle, AFlaggedRootMovesToTheNextSceneWithoutBeingDisabled) {
    SceneObject& keep = scene->CreateRoot("Keep");
    AddProbe(keep, "keep");
    // Sets only the flag on the object instead of calling the engine. The next load must honour it
    // by moving the root to the persistent scene, with no callback at all.
    keep.SetDontDestroyOnLoad(true);
    Take();
    rt.NewScene("Next");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keep.GetScene(), &rt.Engine().PersistentScene());
}

TEST_F(Lifecycle, ReparentingASiblingDuringActivationSkipsNoOtherChild) {
    auto root = std::make_unique<SceneObject>("R", false);
    SceneObject& a = root->CreateChild("A");
    SceneObject& b = root->CreateChild("B");
    SceneObject& c = root->CreateChild("C");
    SceneObject* r = root.get();
    bool moved = false;
    AddProbe(a, "a").onEnable = [&] {
        // A popup that moves itself to the end of its parent when first shown.
        if (std::exchange(moved, true)) return;
        // The move turns the children from A, B, C into B, C, A. A walk by index that goes on at
        // position 1 would meet C and miss B.
        auto self = r->DetachChild(a);
        r->AddChild(std::move(self));
    };
    AddProbe(b, "b");
    AddProbe(c, "c");
    scene->AddRoot(std::move(root)).SetActive(true);
    std::vector<std::string> got = Take();
    // Only b and c are counted, since a may report OnEnable more than once because of the move.
    for (const char* tag : {"b", "c"})
        EXPECT_EQ(std::count(got.begin(), got.end(), std::string(tag) + ".OnEnable"), 1) << tag;
    EXPECT_TRUE(b.GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_TRUE(c.GetComponent<Probe>()->IsActiveAndEnabled());
}

} // namespace

namespace {

struct NoFrameWork : Aeon::Component {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};
struct Ticking : Aeon::Component {
    int updates = 0;
    void Update() override { ++updates; }
};
// Overrides nothing itself, to show that an Update inherited from a base counts as a frame call.
struct TickingChild : Ticking {};
// Overrides FixedUpdate alone, which is enough for HasFrameCalls as well as HasFixedCalls.
struct Stepping : Aeon::Component {
    void FixedUpdate() override {}
};

// Classes that override no frame callback are left out of the frame loop's list, but still hear the application's
// pause and quit; a class inherits the frame calls of a base that declares them.
TEST(FrameCallsTest, OnlyClassesWithFrameCallbacksAreCalledEachFrameButAllHearTheQuit) {
    static_assert(!Aeon::HasFrameCalls<NoFrameWork>());
    static_assert(Aeon::HasFrameCalls<Ticking>());
    static_assert(Aeon::HasFrameCalls<TickingChild>());
    static_assert(Aeon::HasFrameCalls<Stepping>());

    Aeon::Testing::EngineTestRuntime rt;
    auto& o = rt.NewScene().CreateRoot("O");
    auto& quiet = o.AddComponent<NoFrameWork>();
    auto& ticking = o.AddComponent<TickingChild>();
    // The instance has to give the same answer as the compile-time check on its class.
    EXPECT_FALSE(quiet.WantsFrameCalls());
    EXPECT_TRUE(ticking.WantsFrameCalls());
    rt.Frames(3);
    EXPECT_EQ(ticking.updates, 3);
    rt.Engine().Quit();
    EXPECT_EQ(quiet.quits, 1);
}

// The fixed-rate steps go to the classes that override FixedUpdate, in tree order, each step before the frame's
// updates; a class that only updates is not walked for them, and a component made outside the registry and
// AddComponent keeps both kinds of call.
struct Logging : Aeon::Component {
    // Used without a null check, so it must be set before the first tick; setting it after
    // AddComponent is early enough, as only the two frame callbacks write to it.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void FixedUpdate() override { log->push_back(name + ".fixed"); }
    void Update() override { log->push_back(name + ".update"); }
};

TEST(FrameCallsTest, FixedStepsReachOnlyTheClassesThatTakeThemInTreeOrder) {
    static_assert(Aeon::HasFixedCalls<Stepping>());
    static_assert(!Aeon::HasFixedCalls<Ticking>());
    Aeon::Testing::EngineTestRuntime rt;
    std::vector<std::string> log;
    auto& root = rt.NewScene().CreateRoot("Root");
    auto& ticking = root.AddComponent<Ticking>();
    EXPECT_TRUE(ticking.WantsFrameCalls());
    EXPECT_FALSE(ticking.WantsFixedCalls());
    auto& second = root.CreateChild("Second").AddComponent<Logging>();
    second.log = &log;
    second.name = "second";
    // Built by hand rather than through AddComponent, so it keeps both kinds of call. It is
    // attached after "second" but sits on the root, and tree order puts it first.
    auto made = std::make_unique<Logging>();
    made->log = &log;
    made->name = "first";
    auto& first = static_cast<Logging&>(root.AttachComponent(std::move(made)));
    EXPECT_TRUE(first.WantsFixedCalls());

    // One frame of two fixed steps.
    rt.Engine().Tick(2 * Aeon::Time::FixedDeltaTime() + 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"first.fixed", "second.fixed", "first.fixed", "second.fixed",
                                             "first.update", "second.update"}));
    EXPECT_EQ(ticking.updates, 1);
}

} // namespace
