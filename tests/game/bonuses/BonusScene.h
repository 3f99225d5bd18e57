#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/Enums.h"
#include "game/managers/CBird.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"
#include "game/managers/CSound.h"
#include "game/managers/CStorm.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "tests/support/TestRuntime.h"

namespace BonusTests {

using namespace Tessel::Aeonfold;

// Something that happened, at a time in seconds since the queue was started (or since the scene was set up).
struct Event {
    double time;
    std::string what;
};

// The same events in the same order, each within `tolerance` seconds of its expected time.
::testing::AssertionResult SameTimeline(const std::vector<Event>& actual, const std::vector<Event>& expected,
                                        double tolerance = 0.05);

// The real game scene with every bonus manager. The contracts whose owners are not in the scene yet are played
// here: the sound manager (a stand-in that only records what it was asked to play), the tutorial, and the
// world's readiness (CGame.SystemsIsInitialized) with a known income per second. Everything the bonus managers
// do is recorded as a time-stamped list of events:
//   "offer Ruler" / "offer None" ...   CBonuses.SuggestingBonus changed
//   "active Bird" / "active None" ...  CBonuses.ActiveBonus changed
//   "storm on" / "storm off"           CStorm.IsActive changed
//   "ruler tick" / "bird tick"         a pay-out tick
//   "happy on" / "happy off"           the happy-humans loop started / stopped
//   "sound X2Apply" ...                a one-shot sound, by its name (others by their number)
//   "vibration <id>"                   a vibration asked for
//   any log line, as its text
class BonusSceneTest : public ::testing::Test {
protected:
    ~BonusSceneTest() override;

    // Loads "GameProd" (with the queue's first kind set as a designer would), brings in the stand-ins and runs
    // until every bonus contract is registered.
    void Load(Bonuses firstKind = Bonuses::Ruler);
    // Starts the queue the way the offline earnings check does; event times count from here.
    void StartQueue(float firstDelay);
    // Event times count from now.
    void ResetEventClock();

    // Scene-side stand-ins for the flying bird and the drifting storm cloud (the scene's own are switched off): an
    // untapped bird leaves at the end of its flight, a storm cloud drifts off after its drift time.
    void FlyBirds();
    void DriftStorms();

    double Now();
    void Step(double seconds) { rt.Step(seconds); }
    // Advances to `time` on the event clock.
    void StepTo(double time);

    std::vector<Event> Only(const std::vector<std::string>& kinds) const;
    int Count(const std::string& what) const;
    // The time of the nth (0-based) event `what`, or -1.
    double TimeOf(const std::string& what, int nth = 0) const;
    void ClearEvents() { events.clear(); }

    Aeon::Testing::TestRuntime rt;
    std::shared_ptr<CBonuses> bonuses;
    std::shared_ptr<CRuler> ruler;
    std::shared_ptr<CBird> bird;
    std::shared_ptr<CStorm> storm;
    std::shared_ptr<CBonusX2> booster;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CGame> game;
    std::shared_ptr<CSound> sound;
    std::shared_ptr<Orvane::Common::Modules::Vibrations::CVibrationsManager> vibration;
    std::vector<Event> events;
    // The world's income per second while the test runs.
    float incomePerSecond = 12.5f;
    Aeon::Rx::ReactiveProperty<bool> systemsReady{true};

private:
    void Record(std::string what);
    void RecordSound();

    double _origin = 0;
    int _logListener = -1;
    int _soundOwner = 0;
    int _tutorialOwner = 0;
    Aeon::Rx::ReactiveProperty<bool> _tutorialCompleted{true};
    Aeon::Rx::CompositeDisposable _subscriptions;
};

} // namespace BonusTests
