// The engine's lists of running components, kept current as components start and stop: after any mix of switching
// objects and components on and off, adding, moving, reordering and destroying objects, they hold what a fresh walk
// of the scenes finds, in the same order, and the frame loop updates exactly that.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/engine/EngineTestRuntime.h"

using namespace Aeon;
using Aeon::Testing::EngineTestRuntime;

namespace {

std::vector<Component*>* g_updated = nullptr;

class Ticking : public Component {
public:
    void Update() override {
        if (g_updated) g_updated->push_back(this);
    }
};
class Quiet : public Component {};
// A kind the lists were never told about: it is covered like every other.
class Latecomer : public Ticking {};

bool IsQuiet(const Component& c) {
    return dynamic_cast<const Quiet*>(&c) != nullptr;
}

template <typename Accept> void Walk(const SceneObject& o, std::vector<Component*>& out, Accept accept) {
    if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
    for (auto& c : o.Components()) {
        if (c->IsActiveAndEnabled() && accept(*c)) out.push_back(c.get());
    }
    for (auto& child : o.Children())
        Walk(*child, out, accept);
}

template <typename Accept> std::vector<Component*> Fresh(Runtime& runtime, bool persistentFirst, Accept accept) {
    std::vector<Component*> out;
    auto scene = [&](Scene* s) {
        if (!s || !s->IsLoaded()) return;
        for (auto& r : s->Roots())
            Walk(*r, out, accept);
    };
    if (persistentFirst) scene(&runtime.PersistentScene());
    scene(runtime.ActiveScene());
    if (!persistentFirst) scene(&runtime.PersistentScene());
    return out;
}

std::vector<Component*> Running(const std::vector<Component*>& items) {
    std::vector<Component*> out;
    for (Component* c : items) {
        if (c && c->IsActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

class LiveListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = rt.NewScene();
        for (int r = 0; r < 3; ++r)
            Grow(scene.CreateRoot("Root" + std::to_string(r)), 3);
        Grow(rt.Engine().PersistentScene().CreateRoot("Kept"), 2);
        g_updated = &updated;
    }
    void TearDown() override { g_updated = nullptr; }

    void Grow(SceneObject& o, int depth) {
        o.AddComponent<Ticking>();
        if (objects.size() % 3 == 0) o.AddComponent<Quiet>();
        objects.push_back(&o);
        if (depth == 0) return;
        for (int i = 0; i < 2; ++i)
            Grow(o.CreateChild(o.Name() + "/" + std::to_string(i), (objects.size() % 5) != 0), depth - 1);
    }
    SceneObject* Pick() { return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)]; }
    bool IsUnder(const SceneObject* o, const SceneObject* top) {
        for (; o; o = o->Parent())
            if (o == top) return true;
        return false;
    }
    void Forget(SceneObject& top) {
        std::erase_if(objects, [&](SceneObject* o) { return IsUnder(o, &top); });
    }

    // One change of the kind `kind` on a random object.
    void Change(int kind) {
        SceneObject* o = Pick();
        switch (kind) {
        case 0:
            o->SetActive(!o->ActiveSelf());
            break;
        case 1: {
            Component& c = *o->Components().back();
            c.SetEnabled(!c.Enabled());
            break;
        }
        case 2:
            o->SetSiblingIndex(0);
            break;
        case 3: {
            SceneObject& child = o->CreateChild("New" + std::to_string(objects.size()));
            child.AddComponent<Latecomer>();
            objects.push_back(&child);
            break;
        }
        case 4:
            if (o->Parent() && objects.size() > 10) {
                Forget(*o);
                o->GetScene()->Destroy(*o);
            }
            break;
        case 5:
            o->AddComponent<Quiet>();
            break;
        default: {
            // Moving an object under another that is not below it.
            SceneObject* to = Pick();
            if (o->Parent() && !IsUnder(to, o)) to->AddChild(o->Parent()->DetachChild(*o));
            break;
        }
        }
    }

    EngineTestRuntime rt;
    std::vector<SceneObject*> objects;
    std::vector<Component*> updated;
    std::mt19937 random{7};
};

TEST_F(LiveListTest, ListsHoldWhatAFreshWalkFindsAfterEveryKindOfChange) {
    LiveList quiet(rt.Engine(), IsQuiet, LiveList::Order::ActiveSceneFirst);
    std::uniform_int_distribution<int> kinds(0, 6);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Mostly switching on and off, as a running game does; now and then a change of shape.
        const int changes = 1 + step % 3;
        for (int i = 0; i < changes; ++i)
            Change(step % 10 < 7 ? kinds(random) % 2 : kinds(random));
        const auto expectedUpdates = Fresh(rt.Engine(), true, [](const Component& c) { return c.WantsFrameCalls(); });
        updated.clear();
        rt.Frames(1);
        ASSERT_EQ(updated, expectedUpdates);
        // After the frame: destroyed objects are gone and the list is current again.
        ASSERT_EQ(Running(quiet.Items()), Fresh(rt.Engine(), false, IsQuiet));
    }
}

TEST_F(LiveListTest, ComponentsThatStartDuringTheUpdatesRunFromTheNextFrame) {
    // Each ticking component switches the next object on as it runs; the newly started ones wait a frame.
    SceneObject& root = *rt.Engine().ActiveScene()->Roots().front();
    SceneObject& later = root.CreateChild("Later", false);
    auto& waiting = later.AddComponent<Ticking>();
    struct Starter : Component {
        SceneObject* target = nullptr;
        void Update() override { target->SetActive(true); }
    };
    root.AddComponent<Starter>().target = &later;
    rt.Frames(1);
    updated.clear();
    rt.Frames(1);
    EXPECT_NE(std::find(updated.begin(), updated.end(), &waiting), updated.end());
}

TEST_F(LiveListTest, AComponentFreedWhileTheListIsWalkedTurnsNull) {
    LiveList quiet(rt.Engine(), IsQuiet, LiveList::Order::ActiveSceneFirst);
    const std::vector<Component*>& items = quiet.Items();
    ASSERT_FALSE(items.empty());
    const size_t size = items.size();
    SceneObject* owner = items.front()->GameObjectPtr();
    const int quietOnOwner = static_cast<int>(owner->GetComponents<Quiet>().size());
    Forget(*owner);
    owner->GetScene()->DestroyImmediate(*owner);
    // The walk in progress keeps its length; the freed entries are null.
    EXPECT_EQ(items.size(), size);
    EXPECT_GE(std::count(items.begin(), items.end(), nullptr), quietOnOwner);
    EXPECT_EQ(Running(quiet.Items()), Fresh(rt.Engine(), false, IsQuiet));
}

} // namespace
