/*
 * Checks the order in which the game starts: the game manager switches on the systems and the
 * world, and the music starts once a sound manager is registered. The cases, except the last,
 * build a small inactive scene from JSON with test components for sound and systems, enable its
 * objects by hand and compare states with or without frames in between. The test sound leaves its
 * results in static fields, which must be reset before a run. The last case loads the real scenes
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "framework/extensions/ContractExtension.h"
#include "game/app/App.h"
#include "game/app/SocialNetwork.h"
#include "game/managers/CGame.h"
#include "game/managers/CSound.h"
#include "game/managers/MGame.h"
#include "tests/support/TestRuntime.h"

using namespace Tessel::Aeonfold;
using Aeon::Testing::TestRuntime;

namespace {

// Stands in for the sound manager: registers CSound when enabled and counts the music starts.
class TestSound : public Aeon::Component {
public:
    // Static because the scene creates the component from JSON by type name. The values survive
    // from one test to the next, so SetUp and the ordering loop reset what they compare.
    static inline int musicStarts = 0;
    static inline int musicStartFrame = -1;
    static inline bool worldActiveAtMusic = false;
    void OnEnable() override {
        auto contract = Orvane::Common::Extensions::ContractExtension::Get<CSound>(this, "");
        // Subscribes before it registers the contract: whoever gets CSound from App::Managers and
        // asks for music at once must already find a listener.
        _sub = contract->PlayBackgroundMusic.Subscribe([] {
            ++musicStarts;
            musicStartFrame = Aeon::Time::FrameCount();
            auto* scene = Aeon::Runtime::Current()->ActiveScene();
            worldActiveAtMusic = scene->Find("Root/World")->ActiveInHierarchy();
        });
        App::Managers.Register(contract);
    }
    void OnDisable() override { _sub.Dispose(); }

private:
    Aeon::Rx::Disposable _sub;
};

// An entity system that reports initialized one frame after it is enabled, as the world's systems do.
class TestSystem : public Systems::EntitySystem {
public:
    // Read after the awaited frame, so a test has to set it before the frame that follows
    // enabling.
    bool holdBack = false;

private:
    Aeon::Async::Task StartUp() override {
        co_await Aeon::Async::NextFrame();
        if (!holdBack) IsInitialized.SetValue(true);
    }
};

// Sound, Game, Systems and World are inactive, so loading enables no component and the test
// chooses the order. The four systems are active in themselves and wait for their parent, so
// switching on Systems enables them together.
const char* SceneJson = R"({
  "name": "Root",
  "children": [
    { "name": "Sound", "active": false, "components": [ { "type": "TestSound" } ] },
    { "name": "Game", "active": false, "components": [ { "type": "MGame", "fields": {
        "_systemsHolder": { "ref": "Systems" }, "_worldHolder": { "ref": "World" },
        "_buildingsSystem": { "ref": "Systems/Buildings" }, "_civilizationsSystem": { "ref": "Systems/Civilizations" },
        "_housesSystem": { "ref": "Systems/Houses" }, "_humansSystem": { "ref": "Systems/Humans" } } } ] },
    { "name": "Systems", "active": false, "children": [
        { "name": "Buildings", "components": [ { "type": "TestSystem" } ] },
        { "name": "Civilizations", "components": [ { "type": "TestSystem" } ] },
        { "name": "Houses", "components": [ { "type": "TestSystem" } ] },
        { "name": "Humans", "components": [ { "type": "TestSystem" } ] } ] },
    { "name": "World", "active": false }
  ]})";

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Aeon::ComponentRegistry::Register<TestSound>("TestSound");
        Aeon::ComponentRegistry::Register<TestSystem>("TestSystem");
        TestSound::musicStarts = 0;
        TestSound::musicStartFrame = -1;
        TestSound::worldActiveAtMusic = false;
        root = &rt.AddFromJson(SceneJson);
    }
    TestRuntime rt;
    Aeon::SceneObject* root = nullptr;
};

struct EndState {
    bool systemsActive, worldActive, initialized, social;
    int musicStarts;
    bool operator==(const EndState&) const = default;
};

TEST(StartupOrderTest, AnyEnablingOrderReachesTheSameState) {
    Aeon::ComponentRegistry::Register<TestSound>("TestSound");
    Aeon::ComponentRegistry::Register<TestSystem>("TestSystem");
    // next_permutation stops after the last arrangement in sorted order, so the list must begin
    // sorted for the loop to see all 3! = 6 orders, from Game, Sound, Systems to Systems, Sound,
    // Game.
    std::vector<std::string> order = {"Game", "Sound", "Systems"};
    std::vector<EndState> results;
    do {
        TestRuntime fresh;
        auto& r = fresh.AddFromJson(SceneJson);
        TestSound::musicStarts = 0;
        for (auto& name : order) {
            r.Find(name)->SetActive(true);
            fresh.Frames(1);
        }
        // Gives the systems their one-frame delay and the waiting music its turn in the loop when
        // the last object has just been enabled.
        fresh.Frames(3);
        auto game = App::Managers.Resolve<CGame>();
        ASSERT_NE(game, nullptr);
        results.push_back({r.Find("Systems")->ActiveSelf(), r.Find("World")->ActiveSelf(),
                           game->SystemsIsInitialized.Value(), SocialNetwork::IsInitialized(), TestSound::musicStarts});
    } while (std::next_permutation(order.begin(), order.end()));
    ASSERT_EQ(results.size(), 6u);
    for (auto& r : results)
        EXPECT_EQ(r, (EndState{true, true, true, true, 1}));
}

TEST_F(StartupTest, WithSoundAlreadyRegisteredTheStartRunsInsideTheEnabling) {
    root->Find("Sound")->SetActive(true);
    const int frame = Aeon::Time::FrameCount();
    root->Find("Game")->SetActive(true);
    // No frame has run: systems, world and music all happened during the game manager's enabling.
    EXPECT_TRUE(root->Find("Systems")->ActiveSelf());
    EXPECT_TRUE(root->Find("World")->ActiveSelf());
    EXPECT_EQ(TestSound::musicStarts, 1);
    EXPECT_EQ(TestSound::musicStartFrame, frame);
}

TEST_F(StartupTest, MusicWaitsForTheSoundManagerButTheWorldDoesNot) {
    root->Find("Game")->SetActive(true);
    EXPECT_TRUE(root->Find("Systems")->ActiveSelf());
    EXPECT_TRUE(root->Find("World")->ActiveSelf());
    rt.Frames(5);
    EXPECT_EQ(TestSound::musicStarts, 0);
    root->Find("Sound")->SetActive(true);
    EXPECT_EQ(TestSound::musicStarts, 0) << "the wait resumes from the main loop, not inside the registration";
    rt.Frames(1);
    EXPECT_EQ(TestSound::musicStarts, 1);
    EXPECT_TRUE(TestSound::worldActiveAtMusic);
}

TEST_F(StartupTest, SystemsReadInitializedOnlyWhenAllFourAre) {
    // Set while Systems is still inactive; enabling Game switches the systems on, and their
    // start-up reads the flag one frame later.
    root->Find("Systems/Humans")->GetComponent<TestSystem>()->holdBack = true;
    root->Find("Game")->SetActive(true);
    auto game = App::Managers.Resolve<CGame>();
    ASSERT_NE(game, nullptr);
    rt.Frames(3);
    EXPECT_FALSE(game->SystemsIsInitialized.Value());
    // No frame runs between the report and the check: the combined value follows its four inputs
    // at once, upwards here and downwards below.
    root->Find("Systems/Humans")->GetComponent<TestSystem>()->IsInitialized.SetValue(true);
    EXPECT_TRUE(game->SystemsIsInitialized.Value());
    root->Find("Systems/Houses")->GetComponent<TestSystem>()->IsInitialized.SetValue(false);
    EXPECT_FALSE(game->SystemsIsInitialized.Value());
}

TEST_F(StartupTest, DisablingTheGameManagerEndsTheHolderBindingsOnly) {
    root->Find("Game")->SetActive(true);
    auto game = App::Managers.Resolve<CGame>();
    root->Find("Game")->SetActive(false);
    // The contract outlives the disabled component, so the command can still be executed, but it
    // no longer reaches the world holder.
    game->EnableWorld.Execute(false);
    EXPECT_TRUE(root->Find("World")->ActiveSelf()) << "the binding ended with the subscriptions";
    EXPECT_EQ(App::Managers.Resolve<CGame>(), game) << "the registration stays";
}

TEST_F(StartupTest, ASecondGameManagerFailsToRegister) {
    root->Find("Game")->SetActive(true);
    // Created inactive so that adding the component does not enable it; the registration is tried
    // when the object is switched on.
    auto& second = root->CreateChild("SecondGame", false);
    second.AddComponent<Managers::MGame>();
    second.SetActive(true);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Exception, "of contract is exists in container"));
}

TEST(GameSceneTest, TheRealScenesStartTheGame) {
    TestRuntime rt;
    rt.LoadScene("Bootstrap");
    EXPECT_EQ(Aeon::Time::TargetFrameRate(), 60);
    // Bootstrap hands over to GameProd within these two frames.
    rt.Frames(2);
    ASSERT_NE(rt.Engine().ActiveScene(), nullptr);
    EXPECT_EQ(rt.Engine().ActiveScene()->Name(), "GameProd");
    EXPECT_NE(App::Managers.Resolve<CGame>(), nullptr);
    EXPECT_TRUE(rt.Engine().ActiveScene()->Find("Systems")->ActiveSelf());
    EXPECT_TRUE(rt.Engine().ActiveScene()->Find("World")->ActiveSelf());
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0);
}

} // namespace
