/*
 * Tests the tutorial from its first stage to the stored record, in the game scene with its real
 * managers. A test may store a saved game, loads the scene and reports the systems as ready when
 * it wants the tutorial to initialize. Stages are then completed by taps, by named events or
 * directly through StageCompleted; the manager records them, and a test overlay asks for the next.
 * An overlay must be attached before the report if Init is to show a helper. The last test checks
 * the hand animation by itself, counting frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "framework/misc/EventManager.h"
#include "game/app/App.h"
#include "game/components/TutorialHand.h"
#include "game/components/TutorialStage.h"
#include "game/managers/CGame.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/managers/MTutorial.h"
#include "game/ui/TutorialOverlay.h"
#include "tests/support/TestRuntime.h"

using namespace Tessel::Aeonfold;
using Aeon::LogLevel;
using Aeon::Testing::TestRuntime;
using Components::TutorialStage;
using Orvane::Common::Misc::EventManager;

namespace {

const char* const Stage4Event = "TutorialStage4Completed";
const char* const Stage10Event = "TutorialStage10Completed";
const char* const Stage12Event = "TutorialStage12Completed";

// Stands in for the screen overlay: a helper bubble with one button, shown when asked, and each stage's waiting
// started once the stage is "shown", as the overlay does.
class TestOverlay : public UI::TutorialOverlay {
public:
    void BindHelperFromOutside(const Configs::TutorialStageData& data) override {
        helperShownFor.push_back(data.stageNumber);
    }
    Aeon::SceneObject* HelperButtonObject() const override { return button; }
    // A null stage is recorded as -1, so a start without a stage shows in the list and does not
    // crash.
    void StartStage(TutorialStage* stage) override {
        started.push_back(stage ? stage->StageNumber() : -1);
        if (stage) stage->StartWaitingForComplete();
    }

    Aeon::SceneObject* button = nullptr;
    std::vector<int> helperShownFor;
    std::vector<int> started;
};

// A saved game past its first run, with the given tutorial record.
std::string SavedGame(const std::string& tutorialRecord, bool noticeViewed = true) {
    // The tutorial record is pasted in as raw JSON, so it must be a complete value such as an
    // object. With noticeViewed left true, Init begins an unfinished tutorial without waiting for
    // the privacy notice.
    return std::string(R"({"PlayerNameRx":{"Value":"Player"},"LevelRx":{"Value":1},"LastOpenedCivRx":{"Value":1},)") +
           R"("AllResourcesAmountRx":{"Value":1},"ViewedPrivacyNoticeRx":{"Value":)" +
           (noticeViewed ? "true" : "false") + R"(},"TutorialDataRx":{"Value":)" + tutorialRecord + "}}";
}

// The game scene with the real managers. The four entity systems bind the world within the first frames; the test
// plays their "initialized" report instead, so that it decides when the tutorial's Init runs. The overlay is
// attached only where a test needs one.
struct TutorialGame {
    void Start(const std::string& savedGame = "") {
        if (!savedGame.empty()) rt.Fakes().store.Set("GameData", savedGame);
        rt.LoadScene("GameProd");
        game = App::Managers.Resolve<CGame>();
        ASSERT_NE(game, nullptr);
        // Has to come before the first frame, after which the real systems may report; from here
        // on the value follows the test's own property, which starts as false.
        game->SystemsIsInitialized.Follow(_systemsReady.AsObservable());
        rt.Frames(3);
        tutorial = App::Managers.Resolve<CTutorial>();
        userData = App::Managers.Resolve<CUserData>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(userData, nullptr);
        manager = rt.Engine().ActiveScene()->FindObjectOfType<Managers::MTutorial>();
        ASSERT_NE(manager, nullptr);
        // The manager is tested on its own: the scene's overlay is switched off, and a test attaches its own.
        rt.Engine().ActiveScene()->Find("App/Windows/UITutorial")->SetActive(false);
        manager->SetOverlay(nullptr);
        // Keeps the completions in the order they are reported, repeats included, so a stage that
        // reports twice shows up. The finish is counted for the same reason.
        _subscriptions.Add(tutorial->StageCompleted.Subscribe([this](const int& n) { completions.push_back(n); }));
        _subscriptions.Add(tutorial->TutorialFinished.Subscribe([this] { ++finished; }));
    }

    void SystemsReady(bool ready = true) { _systemsReady.SetValue(ready); }

    // The overlay also asks for the next stage when one completes, after the manager has recorded it.
    void AttachOverlay() {
        Aeon::SceneObject& o = rt.AddFromJson(R"({"name": "Overlay", "children": [ { "name": "HelperButton" } ]})");
        overlay = &o.AddComponent<TestOverlay>();
        overlay->button = o.Find("HelperButton");
        manager->SetOverlay(overlay);
        // Closes the chain: completing stage n asks for the stage after n, and the manager answers
        // if that stage shows a helper. After stage 1 this begins stage 2; after stage 3 the
        // manager begins nothing, as stage 4 belongs to the road.
        _subscriptions.Add(
            tutorial->StageCompleted.Subscribe([this](const int& n) { tutorial->BeginNextStage.Execute(n); }));
    }

    Aeon::SceneObject& World() {
        return rt.AddFromJson(R"({"name": "TestWorld", "children": [ { "name": "Road" }, { "name": "HouseButton" },
            { "name": "UpgradeButton" }, { "name": "BackButton" }, { "name": "Creature" }, { "name": "StormButton" },
            { "name": "Hidden", "active": false } ]})");
    }

    void Begin(int stage, Aeon::SceneObject* target) {
        TutorialStageInitData data;
        data.StageNumber = stage;
        data.StageObject = target;
        tutorial->BeginStage.Execute(data);
    }

    // What the input layer does on a tap: every live tap handler of the object hears it.
    static void Tap(Aeon::SceneObject& o) {
        // An object may carry more than one stage; a finished stage is disabled and so is passed
        // over.
        for (TutorialStage* stage : o.GetComponents<TutorialStage>()) {
            if (stage->IsActiveAndEnabled()) stage->OnPointerClick();
        }
    }

    std::vector<int> Steps() {
        std::vector<int> out;
        // Id 0 marks the beginning of the tutorial and the other ids are completed stages. The id
        // must be present as a 64-bit integer: at and std::get throw otherwise.
        for (const auto& e : rt.Fakes().gamepulse.Events()) {
            if (e.name == "TUTORIAL_STEP") out.push_back(static_cast<int>(std::get<int64_t>(e.parameters.at("id"))));
        }
        return out;
    }

    // The tutorial record as the next save of the game writes it.
    nlohmann::json SavedTutorial() {
        // Pausing makes the game write its save. Nothing here resumes the engine, so let the
        // frames a test needs run first. Without a stored save the result is a null JSON value.
        rt.Engine().Pause(true);
        auto text = rt.Fakes().store.Get("GameData");
        return text ? nlohmann::json::parse(*text)["TutorialDataRx"]["Value"] : nlohmann::json();
    }

    int LinesWith(const std::string& fragment) { return rt.Logs().CountContaining(fragment); }

    std::shared_ptr<Data::TutorialData> Record() const { return userData->TutorialData.Value(); }
    TutorialStage* Current() const { return tutorial->CurrentStage.Value(); }
    // Looks the list up at each call, so it also shows a list that the manager has put in place of
    // the old one. Keep no reference to it across a stage change.
    const std::vector<int>& Completed() const { return *tutorial->CompletedStages; }

    TestRuntime rt;
    std::shared_ptr<CTutorial> tutorial;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CGame> game;
    Managers::MTutorial* manager = nullptr;
    TestOverlay* overlay = nullptr;
    std::vector<int> completions;
    int finished = 0;

private:
    Aeon::Rx::ReactiveProperty<bool> _systemsReady{false};
    // Declared last and so destroyed first: the handlers capture this object, and they must end
    // before the vector and counter they write to.
    Aeon::Rx::CompositeDisposable _subscriptions;
};

class TutorialTest : public ::testing::Test, protected TutorialGame {};

// Both ends are included: Range(1, 3) gives 1, 2, 3, and a start above the end gives an empty
// list.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

TEST_F(TutorialTest, InTheGameSceneTheProgressManagerFinishesItsStartOnTheTutorial) {
    Start();
    EXPECT_TRUE(userData->IsInitialized.Value()) << "it waits for CTutorial after registering";
    const auto settings = tutorial->Settings.Value();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->stages.size(), 12u);
    // One less than the number of stages: the twelfth, the storm, can come at another time and is
    // not needed to finish.
    EXPECT_EQ(settings->stageTargetForComplete, 11);
    EXPECT_FALSE(tutorial->IsInitialized.Value()) << "Init waits for the world's systems";
    EXPECT_EQ(rt.Logs().Count(LogLevel::Error), 0);
}

TEST_F(TutorialTest, AFirstRunBeginsAtStageOneWhenTheNoticeIsAcceptedAndRecordsEachStageInTheSave) {
    Start();
    AttachOverlay();
    SystemsReady();
    EXPECT_TRUE(tutorial->IsInitialized.Value());
    EXPECT_EQ(tutorial->CurrentStageNumber.Value(), 1);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(Steps().empty()) << "the privacy notice has not been accepted yet";
    ASSERT_NE(Record(), nullptr);
    EXPECT_EQ(Record()->completedStages, tutorial->CompletedStages) << "one list, shared with the saved record";

    tutorial->BeginTutorial.Execute(); // what accepting the notice does
    EXPECT_EQ(Steps(), (std::vector<int>{0}));
    EXPECT_EQ(overlay->helperShownFor, (std::vector<int>{1}));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->StageNumber(), 1);
    EXPECT_EQ(Current()->GameObjectPtr(), overlay->button);

    // The tap completes stage 1, the manager moves the number to 2, and the overlay's request then
    // puts stage 2 on the same button, all within this call.
    Tap(*overlay->button);
    EXPECT_EQ(Completed(), (std::vector<int>{1}));
    EXPECT_EQ(tutorial->CurrentStageNumber.Value(), 2);
    ASSERT_NE(Current(), nullptr) << "the overlay asked for the next helper stage";
    EXPECT_EQ(Current()->StageNumber(), 2);
    Tap(*overlay->button);

    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(overlay->helperShownFor, (std::vector<int>{1, 2, 3}));
    // The saved number is the stage under way, not the last one completed: after two completions
    // it is 3 and the list holds 1 and 2.
    EXPECT_EQ(SavedTutorial(),
              nlohmann::json::parse(R"({"tutorialStage":3,"tutorialIsCompleted":false,"completedStages":[1,2]})"));
}

TEST_F(TutorialTest, TheWholeChainCompletesTheTutorialOnceAtTheEleventhRecordedStage) {
    Start(SavedGame(R"({"tutorialStage":1,"tutorialIsCompleted":false,"completedStages":null})"));
    AttachOverlay();
    Aeon::SceneObject& world = World();
    // The stages that other parts begin in their own objects; the first civilization's road begins its own.
    Aeon::SceneObject& road = *rt.Engine().ActiveScene()->Find("World/CroMagnons/Roads/Road");
    Aeon::Rx::CompositeDisposable hooks;
    // Stage 10 follows the completion of stage 9 itself, while stages 6 to 8 answer the request
    // for a next stage. In both hooks n is the stage just completed, so 5 begins stage 6.
    hooks.Add(tutorial->StageCompleted.Subscribe([&](const int& n) {
        if (n == 9) Begin(10, world.Find("Creature"));
    }));
    hooks.Add(tutorial->BeginNextStage.Subscribe([&](const int& n) {
        if (n == 5) Begin(6, world.Find("HouseButton"));
        if (n == 6) Begin(7, world.Find("UpgradeButton"));
        if (n == 7) Begin(8, world.Find("BackButton"));
    }));
    SystemsReady(); // the notice was accepted in an earlier run: Init begins the tutorial

    Aeon::SceneObject& helper = *overlay->button;
    Tap(helper);
    Tap(helper);
    Tap(helper);
    Tap(road);
    EXPECT_EQ(Completed(), Range(1, 3)) << "the road's stage waits for its event, not for a tap";
    EventManager::TriggerEvent(Stage4Event);
    Tap(helper);
    Tap(*world.Find("HouseButton"));
    Tap(*world.Find("UpgradeButton"));
    Tap(*world.Find("BackButton"));
    Tap(helper);
    EventManager::TriggerEvent(Stage10Event);
    // Ten stages are recorded at this point, one short of the target of 11.
    EXPECT_EQ(finished, 0);
    Tap(helper);

    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(tutorial->IsCompleted.Value());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Completed(), Range(1, 11));
    EXPECT_EQ(Steps(), Range(0, 11));
    // The manager showed a helper for these six stages, yet the overlay started all eleven, since
    // stages with a target in the world pass through it as well.
    EXPECT_EQ(overlay->helperShownFor, (std::vector<int>{1, 2, 3, 5, 9, 11}));
    EXPECT_EQ(overlay->started, Range(1, 11));

    // Nothing but stage 12 is recorded any more.
    tutorial->StageCompleted.Execute(5);
    EXPECT_EQ(Completed(), Range(1, 11));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SavedTutorial(), nlohmann::json::parse(R"({"tutorialStage":12,"tutorialIsCompleted":true,
        "completedStages":[1,2,3,4,5,6,7,8,9,10,11]})"));

    // The progress manager heard it: resources count towards experience from now on.
    userData->AddResources.Execute(1000);
    EXPECT_GT(userData->Experience.Value(), 0);
}

TEST_F(TutorialTest, APlayerWhoQuitDuringStageSixStartsAgainFromStageOne) {
    Start(SavedGame(R"({"tutorialStage":6,"tutorialIsCompleted":false,"completedStages":[1,2,3,4,5]})"));
    EXPECT_EQ(tutorial->CurrentStageNumber.Value(), 6);
    EXPECT_EQ(tutorial->CompletedStages, Record()->completedStages) << "the saved list itself, not a copy";

    SystemsReady();
    EXPECT_EQ(tutorial->CurrentStageNumber.Value(), 1);
    EXPECT_TRUE(Completed().empty());
    // Compares pointers: after the reset the record and the contract must still share one list, or
    // later stages would be missing from the save.
    EXPECT_EQ(tutorial->CompletedStages, Record()->completedStages);
    EXPECT_EQ(Steps(), (std::vector<int>{0})) << "the notice was accepted before: the tutorial begins again";
    EXPECT_EQ(SavedTutorial(),
              nlohmann::json::parse(R"({"tutorialStage":1,"tutorialIsCompleted":false,"completedStages":[]})"));

    // Init runs once: the systems reporting again later neither restarts nor begins anything.
    tutorial->StageCompleted.Execute(1);
    // Going to false first gives a real change when true follows, so the test would notice an Init
    // that ran on each report.
    SystemsReady(false);
    SystemsReady(true);
    EXPECT_EQ(Completed(), (std::vector<int>{1}));
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1}));
}

TEST(TutorialSavedTest, ACompletedTutorialDoesNotBeginAndStillRecordsTheFirstStormOnce) {
    struct Case {
        const char* savedList;
        std::vector<int> after;
    };
    // Both saves are completed, one with a full list and one with none. The storm adds 12 to each:
    // the first becomes 1 to 12, the second just 12.
    for (const Case& c : {Case{"[1,2,3,4,5,6,7,8,9,10,11]", Range(1, 12)}, Case{"null", {12}}}) {
        SCOPED_TRACE(c.savedList);
        TutorialGame g;
        g.Start(SavedGame(std::string(R"({"tutorialStage":12,"tutorialIsCompleted":true,"completedStages":)") +
                          c.savedList + "}"));
        g.SystemsReady();
        EXPECT_TRUE(g.tutorial->IsInitialized.Value());
        EXPECT_TRUE(g.tutorial->IsCompleted.Value());
        EXPECT_EQ(g.Current(), nullptr);
        EXPECT_TRUE(g.Steps().empty());
        // A save without a list keeps none until the tutorial next writes its state.
        EXPECT_EQ(g.Record()->completedStages == nullptr, std::string(c.savedList) == "null");

        Aeon::SceneObject& storm = *g.World().Find("StormButton");
        g.Begin(12, &storm);
        ASSERT_NE(g.Current(), nullptr);
        EXPECT_EQ(g.Current()->StageNumber(), 12);
        TutorialGame::Tap(storm);
        EXPECT_TRUE(g.completions.empty()) << "the storm's stage completes by its event";
        EventManager::TriggerEvent(Stage12Event);
        EventManager::TriggerEvent(Stage12Event);

        EXPECT_EQ(g.Completed(), c.after);
        EXPECT_EQ(g.Steps(), (std::vector<int>{12}));
        EXPECT_EQ(g.tutorial->CurrentStageNumber.Value(), 12);
        EXPECT_EQ(g.Current(), nullptr);
        EXPECT_EQ(g.finished, 0);
        // Holds for the save without a list too: recording the stage gave the record the list that
        // the contract uses.
        EXPECT_EQ(g.Record()->completedStages, g.tutorial->CompletedStages);
        EXPECT_EQ(g.SavedTutorial()["completedStages"], nlohmann::json(c.after));
    }
}

TEST_F(TutorialTest, StageTwelveDuringTheTutorialCountsTowardsCompletionAtTheNextStage) {
    Start();
    SystemsReady();
    for (int n = 1; n <= 5; ++n)
        tutorial->StageCompleted.Execute(n);
    Aeon::SceneObject& storm = *World().Find("StormButton");
    Begin(12, &storm);
    Begin(12, &storm); // the next storm, while the first one's stage still waits
    EventManager::TriggerEvent(Stage12Event);
    EXPECT_EQ(Completed(), (std::vector<int>{1, 2, 3, 4, 5, 12}));
    // Stage 12 is recorded but does not move the number, which still points to the stage that
    // comes after 5.
    EXPECT_EQ(tutorial->CurrentStageNumber.Value(), 6);

    for (int n = 6; n <= 9; ++n)
        tutorial->StageCompleted.Execute(n);
    // Six entries and these four make ten, below the target of 11. Stage 10 brings the eleventh,
    // although stage 11 itself has not been played.
    EXPECT_FALSE(tutorial->IsCompleted.Value());
    tutorial->StageCompleted.Execute(10);
    EXPECT_TRUE(tutorial->IsCompleted.Value()) << "eleven stages are recorded";
    EXPECT_EQ(finished, 1);
    // There is no 0 because a first run waits for the notice and nothing here executes
    // BeginTutorial. The 12 stands where the storm happened.
    EXPECT_EQ(Steps(), (std::vector<int>{1, 2, 3, 4, 5, 12, 6, 7, 8, 9, 10}));
}

TEST_F(TutorialTest, EachStageCompletesOnlyTheWayItsDataSaysAndOnlyOnce) {
    Start();
    SystemsReady();
    struct Case {
        int stage;
        const char* completesBy; // "tap" or the event's name
    };
    for (const Case& c : {Case{4, Stage4Event}, Case{6, "tap"}, Case{10, Stage10Event}, Case{12, Stage12Event}}) {
        SCOPED_TRACE(c.stage);
        completions.clear();
        Aeon::SceneObject& target = rt.AddFromJson(R"({"name": "Target"})");
        Begin(c.stage, &target);
        TutorialStage* stage = target.GetComponent<TutorialStage>();
        ASSERT_NE(stage, nullptr);

        Tap(target);
        const bool byTap = std::string(c.completesBy) == "tap";
        EXPECT_EQ(completions.size(), byTap ? 1u : 0u);
        // All three events are sent, and a second tap after them: an event of another stage must
        // change nothing, and neither must a repeat.
        for (const char* event : {Stage4Event, Stage10Event, Stage12Event})
            EventManager::TriggerEvent(event);
        Tap(target);

        EXPECT_EQ(completions, (std::vector<int>{c.stage}));
        EXPECT_TRUE(stage->IsFinished());
        EXPECT_FALSE(stage->IsActiveAndEnabled()) << "a finished stage is switched off for good";
        EXPECT_EQ(Current(), nullptr);
        if (!byTap) {
            EXPECT_EQ(EventManager::Instance()->ListenerCount(c.completesBy), 0u);
        }
    }

    // Completed from outside (the overlay's tap area already reported it): it leaves without reporting again.
    completions.clear();
    Aeon::SceneObject& target = rt.AddFromJson(R"({"name": "Target"})");
    Begin(6, &target);
    target.GetComponent<TutorialStage>()->ManualComplete();
    Tap(target);
    // Nothing is reported, but the current stage is still cleared, so the caller of ManualComplete
    // is the one who reports.
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(TutorialTest, StagesWhoseObjectsAreDestroyedAreForgotten) {
    Start();
    SystemsReady();
    Aeon::SceneObject& world = World();
    Aeon::Scene& scene = *rt.Engine().ActiveScene();

    Begin(4, world.Find("Road"));
    ASSERT_NE(Current(), nullptr);
    scene.Destroy(*world.Find("Road"));
    rt.Frames(1);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(EventManager::Instance()->ListenerCount(Stage4Event), 0u);

    // A target that never became active gets no destroy callback; the stage still leaves with it.
    Begin(10, world.Find("Hidden"));
    ASSERT_NE(Current(), nullptr);
    scene.Destroy(*world.Find("Hidden"));
    rt.Frames(1);
    EXPECT_EQ(Current(), nullptr);

    EventManager::TriggerEvent(Stage4Event);
    EventManager::TriggerEvent(Stage10Event);
    EXPECT_TRUE(completions.empty());

    // A new target for the same stage plays as usual.
    Begin(4, world.Find("Creature"));
    EventManager::TriggerEvent(Stage4Event);
    EXPECT_EQ(completions, (std::vector<int>{4}));
}

TEST_F(TutorialTest, WithoutAnOverlayHelperStagesAreSkippedAndRequestsWithoutTargetOrDataAreDropped) {
    Start(SavedGame(R"({"tutorialStage":1,"tutorialIsCompleted":false,"completedStages":null})"));
    SystemsReady();
    EXPECT_EQ(Steps(), (std::vector<int>{0}));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "no tutorial overlay to show the helper of stage 1"));
    EXPECT_EQ(Current(), nullptr);

    tutorial->BeginNextStage.Execute(1);
    tutorial->BeginNextStage.Execute(3); // other parts' number: the manager begins nothing for it
    // Init gave the first line for stage 1, and the request after stage 1 gave the second for
    // stage 2.
    EXPECT_EQ(LinesWith("no tutorial overlay to show the helper of stage "), 2) << "stage 2 only, none for 3";

    Begin(6, nullptr);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "CAN'T ADD STAGE WITHOUT TARGET OBJECT!"));
    Aeon::SceneObject& target = rt.AddFromJson(R"({"name": "Target"})");
    Begin(13, &target);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "stage 13 is not in the tutorial settings"));
    // The unknown stage left no component on the target, so the same object can serve stage 6
    // below.
    EXPECT_EQ(target.GetComponent<TutorialStage>(), nullptr);
    EXPECT_EQ(Current(), nullptr);

    // A world stage needs no overlay: it waits for its tap unseen.
    Begin(6, &target);
    Tap(target);
    EXPECT_EQ(completions, (std::vector<int>{6}));
}

TEST(TutorialHandTest, TheTapBobsHalfTheHandsHeightOnGameTimeAndStopsWhereItIs) {
    TestRuntime rt;
    // The scale of 2 in y gives a half height of 1, so from y = 5 the hand should rise to 6 and
    // return.
    Aeon::SceneObject& o =
        rt.AddFromJson(R"({"name": "Road", "transform": { "position": [3, 5, 0], "scale": [1, 2, 1] },
                           "components": [ { "type": "TutorialHand" } ]})");
    auto* hand = o.GetComponent<Components::TutorialHand>();
    ASSERT_NE(hand, nullptr);
    auto y = [&] { return o.GetTransform().LocalPosition().y; };

    hand->PlayTap();
    float low = y(), high = y();
    for (int frame = 0; frame < 120; ++frame) {
        rt.Frames(1);
        low = std::min(low, y());
        high = std::max(high, y());
        // The frame counter starts at 0, so 29 is the thirtieth frame: 30 frames at 60 per second
        // are 0.5 s. In the same way 59 is the end of the first full second.
        if (frame == 29) {
            EXPECT_NEAR(y(), 6.0f, 0.01f) << "the top after 0.5 s";
        }
        if (frame == 59) {
            EXPECT_NEAR(y(), 5.0f, 0.01f) << "back down after 1 s";
        }
    }
    EXPECT_NEAR(low, 5.0f, 1e-4f);
    EXPECT_NEAR(high, 6.0f, 0.01f);
    EXPECT_EQ(o.GetTransform().LocalPosition().x, 3.0f);

    // The 120 frames end at the bottom of a bob. Ten more bring the hand into a rise, where a
    // clock that still ran would move it visibly.
    rt.Frames(10);
    const float paused = y();
    Aeon::Time::SetTimeScale(0);
    rt.Frames(10);
    EXPECT_EQ(y(), paused) << "game time stands still";
    Aeon::Time::SetTimeScale(1);

    hand->Stop();
    const float stopped = y();
    rt.Frames(20);
    EXPECT_EQ(y(), stopped);
    EXPECT_FALSE(hand->IsPlaying());

    hand->PlayTap(); // from where it stands now
    rt.Frames(30);
    // The new tap starts from the height where the hand stopped, not from 5, so the top is that
    // height plus 1.
    EXPECT_NEAR(y(), stopped + 1.0f, 0.01f);
    hand->Reset();
    EXPECT_FALSE(hand->IsPlaying());
}

} // namespace
