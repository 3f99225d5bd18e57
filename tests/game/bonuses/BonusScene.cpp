/*
 * Runs the bonus queue inside the loaded game scene and turns what happens into a timeline of
 * named, timed events. Load comes first: it switches off parts of the scene, fills in contracts
 * that nobody registered, resolves the rest and subscribes to them. StartQueue then starts the
 * queue, and FlyBirds and DriftStorms can play the bird and the cloud. All subscriptions end in
 * Record, which stamps the time since _origin, and Only, Count, TimeOf and SameTimeline read the
 * list afterwards.
 */
#include "tests/game/bonuses/BonusScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/rx/TimeStreams.h"
#include "framework/modules/Modules.h"
#include "game/app/App.h"
#include "game/managers/MBonuses.h"

namespace BonusTests {

using Orvane::Common::Contract;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

::testing::AssertionResult SameTimeline(const std::vector<Event>& actual, const std::vector<Event>& expected,
                                        double tolerance) {
    // Events are compared pairwise, texts exactly and times within the tolerance. Two events at
    // the same moment must therefore still come in the expected order.
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i].what == expected[i].what && std::fabs(actual[i].time - expected[i].time) <= tolerance;
    if (same) return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure() << "\n  expected                                     actual\n";
    for (size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        char line[200];
        // The shorter list is padded with -1 and a dash. snprintf cuts a text that does not fit
        // the buffer, which shortens this display but not the comparison, made on the full strings
        // above.
        std::snprintf(line, sizeof line, "  %8.3f %-36s %8.3f %s\n", i < expected.size() ? expected[i].time : -1.0,
                      i < expected.size() ? expected[i].what.c_str() : "-", i < actual.size() ? actual[i].time : -1.0,
                      i < actual.size() ? actual[i].what.c_str() : "-");
        result << line;
    }
    return result;
}

// The callbacks capture this object, so they must be gone before its members are. The log listener
// is held outside the object and needs its own removal; a negative number means none was added.
BonusSceneTest::~BonusSceneTest() {
    _subscriptions.Clear();
    if (_logListener >= 0) Aeon::Log::RemoveListener(_logListener);
}

void BonusSceneTest::Record(std::string what) {
    events.push_back({Now(), std::move(what)});
}

namespace {
std::string SoundName(Sounds s) {
    switch (s) {
    case Sounds::RulerIconAppearance:
        return "RulerIconAppearance";
    case Sounds::X2IconAppearance:
        return "X2IconAppearance";
    case Sounds::X2Apply:
        return "X2Apply";
    case Sounds::BirdQuack:
        return "BirdQuack";
    // A sound without a name here is recorded by its number, so it still appears on the timeline.
    default:
        return std::to_string(static_cast<int>(s));
    }
}
} // namespace

void BonusSceneTest::RecordSound() {
    _subscriptions.Add(sound->PlaySoundOnce.Subscribe([this](const Sounds& s) { Record("sound " + SoundName(s)); }));
    _subscriptions.Add(sound->PlayHappyHumansAudio.Subscribe([this] { Record("happy on"); }));
    _subscriptions.Add(sound->StopHappyHumansAudio.Subscribe([this] { Record("happy off"); }));
}

void BonusSceneTest::Load(Bonuses firstKind) {
    // Added before the scene loads, so that messages logged while loading are recorded too.
    _logListener = Aeon::Log::AddListener([this](Aeon::LogLevel, std::string_view text) { Record(std::string(text)); });
    Aeon::Scene& scene = rt.LoadScene("GameProd");
    // The bonuses run on a stand-in income per second: the world stays off, so no human walks, pays a trip or
    // reports its own income before the systems look for it.
    if (Aeon::SceneObject* world = scene.Find("World")) world->SetActive(false);
    // The managers are tested on their own: this harness starts the queue itself (in place of the offline earnings
    // check), plays the flying bird and the drifting cloud (FlyBirds, DriftStorms) and stands in for the windows
    // that answer the offers, so the scene's own ones are switched off (which also takes back their contracts).
    for (const char* path : {"Events", "App/Managers/MCamera/Sky", "App/Windows/UIManagerX/UIConfirmBonus",
                             "App/Windows/UIManagerX/UIStormReward", "App/Windows/UIManagerX/UIOfflineBonus",
                             "App/Windows/UIManagerX/UILevelBonus"}) {
        Aeon::SceneObject* part = scene.Find(path);
        ASSERT_NE(part, nullptr) << path;
        part->SetActive(false);
    }

    if (firstKind != Bonuses::Ruler) {
        // The designer's setting, applied the way the scene file applies it.
        auto* queue = scene.FindObjectOfType<Managers::MBonuses>();
        ASSERT_NE(queue, nullptr);
        nlohmann::json fields = {{"_startingBonusSuggestion", static_cast<int>(firstKind)}};
        std::vector<std::string> errors;
        std::vector<Aeon::PendingReference> refs;
        // The reference lookup can return null because the one field given here holds a plain
        // number.
        Aeon::FieldBinder binder(fields, "test", errors, refs, [](std::string_view) { return nullptr; });
        queue->Fields(binder);
        ASSERT_TRUE(errors.empty());
    }

    game = App::Managers.Resolve<CGame>();
    ASSERT_NE(game, nullptr);
    game->TotalResourcesPerSec.SetValue(incomePerSecond);
    // From here on the flag follows systemsReady, so the test decides when the systems count as
    // initialized.
    game->SystemsIsInitialized.Follow(systemsReady.AsObservable());

    // The sound manager: recorded whether it is the real one or a stand-in, from the moment it registers (the
    // registration delivers synchronously, before the queue resumes), so the queue's very first stop of the
    // happy-humans loop is seen.
    _subscriptions.Add(App::Managers.ResolveAsync<CSound>().Subscribe([this](const std::shared_ptr<CSound>& s) {
        sound = s;
        RecordSound();
    }));
    rt.Frames(1);
    if (!sound) {
        auto standIn = Contract<CSound>::GetForObject(&_soundOwner, "");
        App::Managers.Register(standIn);
    }
    if (!App::Managers.Resolve<CTutorial>()) {
        auto tutorial = Contract<CTutorial>::GetForObject(&_tutorialOwner, "");
        tutorial->IsCompleted.Follow(_tutorialCompleted.AsObservable());
        App::Managers.Register(tutorial);
    }
    vibration = Modules::All.Resolve<CVibrationsManager>();
    ASSERT_NE(vibration, nullptr);
    // Records the request itself, whether or not the device gives a pulse for it.
    _subscriptions.Add(
        vibration->PlayVibration.Subscribe([this](const int& id) { Record("vibration " + std::to_string(id)); }));

    rt.Frames(2);
    bonuses = App::Managers.Resolve<CBonuses>();
    ruler = App::Managers.Resolve<CRuler>();
    bird = App::Managers.Resolve<CBird>();
    storm = App::Managers.Resolve<CStorm>();
    booster = App::Managers.Resolve<CBonusX2>();
    userData = App::Managers.Resolve<CUserData>();
    ASSERT_NE(bonuses, nullptr);
    ASSERT_NE(ruler, nullptr);
    ASSERT_NE(bird, nullptr);
    ASSERT_NE(storm, nullptr);
    ASSERT_NE(booster, nullptr);
    ASSERT_NE(userData, nullptr);

    _subscriptions.Add(bonuses->SuggestingBonus.SubscribeChanges(
        [this](const Bonuses& b) { Record("offer " + std::string(NameOf(b))); }));
    _subscriptions.Add(bonuses->ActiveBonus.SubscribeChanges(
        [this](const Bonuses& b) { Record("active " + std::string(NameOf(b))); }));
    _subscriptions.Add(
        storm->IsActive.SubscribeChanges([this](const bool& on) { Record(on ? "storm on" : "storm off"); }));
    _subscriptions.Add(ruler->Tick.Subscribe([this] { Record("ruler tick"); }));
    _subscriptions.Add(bird->Tick.Subscribe([this] { Record("bird tick"); }));
    // Taken last, so time zero is the end of loading and not its start.
    _origin = rt.Engine().Clock().time;
}

void BonusSceneTest::StartQueue(float firstDelay) {
    // Moved before Init runs, so whatever the command triggers at once is stamped from the new
    // zero.
    _origin = rt.Engine().Clock().time;
    bonuses->Init.Execute(firstDelay);
}

// Events already recorded keep the times measured from the old origin, and the list is not
// emptied.
void BonusSceneTest::ResetEventClock() {
    _origin = rt.Engine().Clock().time;
}

void BonusSceneTest::FlyBirds() {
    // Both handlers and the cleanup share this one timer handle. When the bird stops being
    // suggested early, the pending timer is dropped and cannot clear a later offer.
    auto flight = std::make_shared<Aeon::Rx::Disposable>();
    _subscriptions.Add(bird->Suggesting.SubscribeChanges([this, flight](const bool& flying) {
        if (!flying) {
            flight->Dispose();
            return;
        }
        *flight = Aeon::Rx::Timer(bird->FlightDuration).Subscribe([this](const Aeon::Rx::Unit&) {
            // What the bird does at the end of its path.
            bonuses->SuggestingBonus.SetValue(Bonuses::None);
            // This change comes back to the outer handler, which disposes the flight.
            bird->Suggesting.SetValue(false);
        });
    }));
    // Clearing the subscriptions also cancels a flight still under way, whose callback uses this
    // object.
    _subscriptions.Add(Aeon::Rx::Disposable([flight] { flight->Dispose(); }));
}

void BonusSceneTest::DriftStorms() {
    auto drift = std::make_shared<Aeon::Rx::Disposable>();
    _subscriptions.Add(storm->IsActive.SubscribeChanges([this, drift](const bool& on) {
        if (!on) {
            drift->Dispose();
            return;
        }
        *drift = Aeon::Rx::Timer(storm->FlightDuration).Subscribe([this](const Aeon::Rx::Unit&) {
            // Only the end of the drift is signalled; this code does not change IsActive itself.
            storm->Finished.Execute();
        });
    }));
    _subscriptions.Add(Aeon::Rx::Disposable([drift] { drift->Dispose(); }));
}

double BonusSceneTest::Now() {
    return rt.Engine().Clock().time - _origin;
}

// The target counts from the origin, not from now: at 3 s, StepTo(10) advances 7 s and StepTo(2)
// does nothing.
void BonusSceneTest::StepTo(double time) {
    if (time > Now()) rt.Step(time - Now());
}

std::vector<Event> BonusSceneTest::Only(const std::vector<std::string>& kinds) const {
    std::vector<Event> out;
    for (const Event& e : events) {
        for (const std::string& k : kinds) {
            if (e.what == k) {
                out.push_back(e);
                // Leaving the inner loop at the first match keeps an event from being added twice
                // when kinds repeats a text.
                break;
            }
        }
    }
    return out;
}

int BonusSceneTest::Count(const std::string& what) const {
    int n = 0;
    for (const Event& e : events)
        n += e.what == what ? 1 : 0;
    return n;
}

// nth counts from zero and goes down only on a matching text, because the right side of && is
// skipped otherwise. With nth 1 the first match lowers it to 0 and the second returns its time.
// Too few matches give -1.
double BonusSceneTest::TimeOf(const std::string& what, int nth) const {
    for (const Event& e : events) {
        if (e.what == what && nth-- == 0) return e.time;
    }
    return -1;
}

} // namespace BonusTests
