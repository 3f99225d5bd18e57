/*
 * Checks the vibration service through its registered contract, with a fake device that records
 * pulses. Each test starts with Build, which creates the manager from JSON, resolves the contract
 * and lets a second of game time pass. Requests then go through PlayVibration, and the results are
 * read from the recorded pulses and the log. The gap between requests matters throughout: 8 ms
 * after the previous one gives no pulse, 12 ms does. The tests also settle which requests move
 * that reference time and which leave it alone.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "framework/modules/Modules.h"
#include "framework/modules/vibrations/VibrationsManager.h"
#include "tests/support/framework/FrameworkTestRuntime.h"

namespace {

using Aeon::LogLevel;
using Aeon::Os::VibrationPulse;
using Aeon::Testing::FrameworkTestRuntime;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;
using Orvane::Common::Modules::Vibrations::VibrationsManager;

// The flag is spliced in as a bare JSON boolean, without quotes. Ids 1 to 4 are configured, each
// with a different type, so 42 and 99 can serve as unknown ids below.
std::string ManagerPrefab(bool enableLog) {
    return std::string(R"({ "name": "Vibrations", "components": [ { "type": "VibrationsManager", "fields": {
             "_enableLog": )") +
           (enableLog ? "true" : "false") + R"(,
             "_config": { "Vibrations": [ { "description": "bonus", "id": 1, "type": "Success" },
                                          { "description": "road", "id": 2, "type": "LightImpact" },
                                          { "description": "upgrade", "id": 3, "type": "MediumImpact" },
                                          { "description": "creature", "id": 4, "type": "Selection" } ] } } } ] })";
}

class VibrationsManagerTest : public ::testing::Test {
protected:
    void Build(bool enableLog = false) {
        object = &rt.AddFromJson(ManagerPrefab(enableLog));
        contract = Modules::All.Resolve<CVibrationsManager>();
        ASSERT_NE(contract, nullptr);
        // Well past the start: the first pulse of a run is not what these tests are about.
        rt.Step(1.0);
    }
    // Advances game time by a few milliseconds in one frame.
    void Wait(double seconds) { rt.Engine().Tick(seconds); }
    size_t Pulses() { return rt.Fakes().vibration.Pulses().size(); }

    // Members are destroyed in reverse order, so the contract handle is released before the
    // runtime.
    FrameworkTestRuntime rt;
    Aeon::SceneObject* object = nullptr;
    std::shared_ptr<CVibrationsManager> contract;
};

TEST_F(VibrationsManagerTest, EveryConfiguredIdGivesTheSameShortPulse) {
    Build();
    EXPECT_TRUE(contract->VibrationsEnabled.Value());
    for (int id = 1; id <= 4; ++id) {
        contract->PlayVibration.Execute(id);
        // 100 ms is far beyond the gap that drops a pulse, so four requests must give four pulses.
        Wait(0.1);
    }
    const std::vector<VibrationPulse> expected(4, VibrationPulse{10, 10});
    EXPECT_EQ(rt.Fakes().vibration.Pulses(), expected);
}

TEST_F(VibrationsManagerTest, RequestsTooCloseToThePreviousOneGiveNoPulse) {
    Build();
    contract->PlayVibration.Execute(2);
    Wait(0.005);
    contract->PlayVibration.Execute(2);
    EXPECT_EQ(Pulses(), 1u) << "two requests 5 ms apart";

    // Every dropped request moves the reference, so a rapid stream stays silent however long it lasts.
    for (int i = 0; i < 40; ++i) {
        // With the pulse at 0 and a dropped request at 5 ms, these fall at 13, 21, 29 ms and so
        // on. Were the reference still at 0, the one at 13 ms would already pulse.
        Wait(0.008);
        contract->PlayVibration.Execute(2);
    }
    EXPECT_EQ(Pulses(), 1u) << "a stream of requests 8 ms apart";

    Wait(0.012);
    contract->PlayVibration.Execute(2);
    EXPECT_EQ(Pulses(), 2u) << "12 ms after the last request";
}

TEST_F(VibrationsManagerTest, UnknownIdWarnsAndLeavesTheReferenceTime) {
    Build();
    contract->PlayVibration.Execute(1);
    Wait(0.005);
    contract->PlayVibration.Execute(42);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "There is no config data for #id = 42# vibration."));
    EXPECT_EQ(Pulses(), 1u);

    // 12 ms after the first request and 7 ms after the unknown one: only the first counts.
    Wait(0.007);
    contract->PlayVibration.Execute(1);
    EXPECT_EQ(Pulses(), 2u);
}

TEST_F(VibrationsManagerTest, SwitchedOffDropsSilentlyAndLeavesTheReferenceTime) {
    Build(/*enableLog=*/true);
    contract->PlayVibration.Execute(3);
    ASSERT_EQ(Pulses(), 1u);
    // With logging on, the first request has written its own line, which would spoil the check for
    // an empty log.
    rt.Logs().Clear();

    contract->VibrationsEnabled.SetValue(false);
    Wait(0.005);
    contract->PlayVibration.Execute(3);
    contract->PlayVibration.Execute(99);
    EXPECT_EQ(Pulses(), 1u);
    EXPECT_TRUE(rt.Logs().Lines().empty()) << "a switched-off request logs nothing, not even an unknown id";

    contract->VibrationsEnabled.SetValue(true);
    // 5 + 7 = 12 ms since the first request. Had the switched-off requests moved the reference,
    // the gap would be 7 ms and the pulse dropped.
    Wait(0.007);
    contract->PlayVibration.Execute(3);
    EXPECT_EQ(Pulses(), 2u) << "12 ms after the last request that passed the switch";
}

TEST_F(VibrationsManagerTest, LogsEveryPlayedIdWhenAskedEvenIfThePulseWasDropped) {
    Build(/*enableLog=*/true);
    contract->PlayVibration.Execute(2);
    Wait(0.005);
    // The log line tells that the id was accepted, not that the device pulsed: this request comes
    // 5 ms after the last and gives no pulse.
    contract->PlayVibration.Execute(4);
    EXPECT_EQ(Pulses(), 1u);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Played #id = 2# vibration clip."));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Played #id = 4# vibration clip."));
}

TEST_F(VibrationsManagerTest, QuietWithoutTheLogSwitch) {
    Build();
    contract->PlayVibration.Execute(2);
    EXPECT_EQ(Pulses(), 1u);
    EXPECT_FALSE(rt.Logs().Contains(LogLevel::Info, "vibration clip"));
}

TEST_F(VibrationsManagerTest, DisablingStopsServingAndEnablingTurnsTheSwitchBackOn) {
    Build();
    object->SetActive(false);
    contract->PlayVibration.Execute(1);
    EXPECT_EQ(Pulses(), 0u);
    EXPECT_EQ(Modules::All.Resolve<CVibrationsManager>(), contract) << "the contract stays registered";

    // Set to false while the object is off, so the true read below can come only from enabling it
    // again.
    contract->VibrationsEnabled.SetValue(false);
    object->SetActive(true); // no second registration error
    EXPECT_TRUE(contract->VibrationsEnabled.Value());
    contract->PlayVibration.Execute(1);
    EXPECT_EQ(Pulses(), 1u);
}

} // namespace
