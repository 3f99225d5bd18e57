/*
 * Checks how music, effects and loops follow the player's settings, in a real game scene on a null
 * audio backend that records plays and voices. A test may store a settings record, then loads the
 * scene and drives CSound commands and CUserData switches while it reads the backend. The second
 * fixture holds back the making of clips, so the game runs while they are still missing. There the
 * order matters: the held maker is installed before the scene loads, and the library is shut down
 * before the maker is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "game/app/App.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundLibrary.h"
#include "tests/support/TestRuntime.h"

using namespace Tessel::Aeonfold;
using Aeon::Audio::AudioEventKind;
using Aeon::Testing::TestRuntime;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // Starts the game scene; `settings` is the stored settings record (empty: a first start).
    void Start(const std::string& settings = "") {
        // The record has to be in the store before the scene loads, because the managers come up
        // with the scene. An empty string writes nothing, which leaves the store as a first start
        // finds it.
        if (!settings.empty()) rt.Fakes().store.Set("SettingsData", settings);
        rt.LoadScene("GameProd");
        rt.Frames(3);
        sound = App::Managers.Resolve<CSound>();
        userData = App::Managers.Resolve<CUserData>();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(userData, nullptr);
    }
    // Counts Play events over the whole test, so the number does not fall when a voice stops.
    // Compare it before and after a step to see a restart.
    int Plays(std::string_view clip) { return audio().Count(AudioEventKind::Play, clip); }
    const Aeon::Audio::NullVoice* Voice(std::string_view clip) { return audio().FindVoice(clip); }
    Aeon::Audio::NullAudioBackend& audio() { return rt.Fakes().audio; }
    void SetSound(bool on) { userData->SettingsData->Value()->SoundRx.SetValue(on); }
    void SetMusic(bool on) { userData->SettingsData->Value()->MusicRx.SetValue(on); }

    TestRuntime rt;
    std::shared_ptr<CSound> sound;
    std::shared_ptr<CUserData> userData;
};

TEST_F(SoundManagerTest, TheGameStartsTheMusicOnceTheSoundManagerIsThere) {
    Start();
    EXPECT_EQ(Plays("BackgroundMusic"), 1);
    ASSERT_NE(Voice("BackgroundMusic"), nullptr);
    EXPECT_TRUE(Voice("BackgroundMusic")->loop);
    EXPECT_GT(Voice("BackgroundMusic")->volume, 0.0f);
}

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitch) {
    Start();
    sound->PlaySoundOnce.Execute(Sounds::BuildingBought);
    EXPECT_EQ(Plays("BuildingBought"), 1);
    SetSound(false);
    sound->PlaySoundOnce.Execute(Sounds::BuildingBought);
    EXPECT_EQ(Plays("BuildingBought"), 1) << "the switch is off: nothing plays";
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0) << "and nothing is logged";
}

TEST_F(SoundManagerTest, AMutedStormKeepsRagingAndIsHeardAgainWithoutRestarting) {
    Start();
    sound->PlayStormAudio.Execute();
    ASSERT_NE(Voice("StormThunder"), nullptr);
    const float heard = Voice("StormThunder")->volume;
    EXPECT_GT(heard, 0.0f);
    SetSound(false);
    ASSERT_NE(Voice("StormThunder"), nullptr) << "muting does not stop a loop";
    EXPECT_EQ(Voice("StormThunder")->volume, 0.0f);
    SetSound(true);
    EXPECT_FLOAT_EQ(Voice("StormThunder")->volume, heard);
    EXPECT_EQ(Plays("StormThunder"), 1) << "not restarted";
    sound->StopStormAudio.Execute();
    EXPECT_EQ(Voice("StormThunder"), nullptr);
}

TEST_F(SoundManagerTest, AStormAskedForWhileTheSoundIsOffNeverStarts) {
    Start(R"({"MusicRx":{"Value":true},"SoundRx":{"Value":false},"VibrationRx":{"Value":true}})");
    sound->PlayStormAudio.Execute();
    EXPECT_EQ(Plays("StormThunder"), 0);
    // Switching the sound on does not make up for the earlier request: the storm needs a new one.
    // The muted storm above differs because its voice already existed.
    SetSound(true);
    EXPECT_EQ(Plays("StormThunder"), 0);
}

TEST_F(SoundManagerTest, MusicOffAtStartIsPreparedSilentAndStartsWhenSwitchedOn) {
    Start(R"({"MusicRx":{"Value":false},"SoundRx":{"Value":true},"VibrationRx":{"Value":true}})");
    EXPECT_EQ(Plays("BackgroundMusic"), 0);
    SetMusic(true);
    EXPECT_EQ(Plays("BackgroundMusic"), 1);
    // Asking again restarts it.
    sound->PlayBackgroundMusic.Execute();
    EXPECT_EQ(Plays("BackgroundMusic"), 2);
}

TEST_F(SoundManagerTest, EveryRiseOfTheResourcesPlaysThePearlSoundOnce) {
    Start();
    const int before = Plays("PearlEarning");
    // A rise of less than one whole unit counts as well: 0.5 and then 100 must give two plays, one
    // for each call.
    userData->AddResourcesWithoutExp.Execute(0.5);
    userData->AddResourcesWithoutExp.Execute(100);
    EXPECT_EQ(Plays("PearlEarning"), before + 2);
    userData->SubtractResources.Execute(50);
    EXPECT_EQ(Plays("PearlEarning"), before + 2) << "spending plays nothing";
}

TEST_F(SoundManagerTest, TheHappyHumansLoopStartsAndStops) {
    Start();
    sound->PlayHappyHumansAudio.Execute();
    ASSERT_NE(Voice("HappyHumans"), nullptr);
    EXPECT_TRUE(Voice("HappyHumans")->loop);
    sound->StopHappyHumansAudio.Execute();
    EXPECT_EQ(Voice("HappyHumans"), nullptr);
}

// A synthesizer that makes nothing until the test lets it: a first start on a machine so slow that every clip is
// still being made long after the game is up.
class HeldSynthesizer {
public:
    // The maker captures this object by pointer, so the object has to outlive the library's use of
    // it.
    SoundLibrary::Maker AsMaker() {
        return [this](std::string_view name) -> std::shared_ptr<const Aeon::Audio::AudioClip> {
            // wait_for gives the mutex up while it waits, so several makers can be held at once
            // and Release can get in. The predicate ignores spurious wakeups and lets a maker that
            // comes after Release pass at once.
            std::unique_lock<std::mutex> lock(_mutex);
            // Were the frame waiting for this clip, it would never be let go: the wait ends only at the limit.
            if (!_released.wait_for(lock, std::chrono::seconds(20), [this] { return _free; })) _timedOut = true;
            // Looped clips are made in stereo and the rest, unknown names included, in mono. With
            // 4410 samples per channel a loop gets 8820 values and an effect 4410, all of them
            // 100.
            const auto* entry = Tessel::Aeonfold::SoundBank::FindEntry(name);
            const int channels = entry && entry->loops ? 2 : 1;
            return std::make_shared<const Aeon::Audio::AudioClip>(
                std::string(name), channels, std::vector<std::int16_t>(static_cast<size_t>(channels) * 4410, 100));
        };
    }
    void Release() {
        {
            // The flag changes under the mutex, so a maker cannot test it and fall asleep between
            // the change and the notification. It is never set back, which makes a second Release
            // harmless.
            std::lock_guard<std::mutex> lock(_mutex);
            _free = true;
        }
        _released.notify_all();
    }
    bool TimedOut() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _timedOut;
    }

private:
    std::mutex _mutex;
    std::condition_variable _released;
    bool _free = false;
    bool _timedOut = false;
};

// The window's start as far as the sound goes: a backend that wants real samples, and clips that come late.
class LateClipsTest : public SoundManagerTest {
protected:
    // Runs before the test body calls Start, so the backend already wants samples and the held
    // maker is in use when the scene asks for its first clip.
    void SetUp() override {
        audio().SetWantsSamples(true);
        SoundLibrary::PrepareInBackground({}, synthesizer.AsMaker(), true);
    }
    // Release comes first because a test that failed early may have left a maker waiting, and it
    // would sit out its 20 seconds. Shutdown follows while the synthesizer still exists.
    void TearDown() override {
        synthesizer.Release();
        SoundLibrary::Shutdown();
    }
    // Lets the clips be made and plays on until they are all there.
    void ClipsArrive() {
        synthesizer.Release();
        ASSERT_TRUE(SoundLibrary::WaitUntilReady(30.0));
        rt.Frames(2);
    }
    HeldSynthesizer synthesizer;
};

TEST_F(LateClipsTest, TheGameDoesNotWaitForItsClipsAndTheMusicStartsWhenItsClipIsThere) {
    Start();
    rt.Frames(60);
    EXPECT_EQ(Plays("BackgroundMusic"), 0) << "no clip yet, no music";
    // Effects asked for meanwhile are left out, each said once.
    sound->PlaySoundOnce.Execute(Sounds::BuildingBought);
    sound->PlaySoundOnce.Execute(Sounds::BuildingBought);
    EXPECT_EQ(Plays("BuildingBought"), 0);
    EXPECT_EQ(rt.Logs().CountContaining("Sound BuildingBought skipped: its clip is not ready yet"), 1);
    ClipsArrive();
    EXPECT_FALSE(synthesizer.TimedOut()) << "the frame waited for the synthesizer";
    EXPECT_EQ(Plays("BackgroundMusic"), 1) << "started once its clip was there";
    ASSERT_NE(Voice("BackgroundMusic"), nullptr);
    EXPECT_TRUE(Voice("BackgroundMusic")->loop);
    EXPECT_GT(Voice("BackgroundMusic")->volume, 0.0f);
    sound->PlaySoundOnce.Execute(Sounds::BuildingBought);
    EXPECT_EQ(Plays("BuildingBought"), 1) << "effects play as soon as their clip is there";
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0);
}

TEST_F(LateClipsTest, ALoopStoppedOrSwitchedWhileItsClipIsMadeDoesWhatItWouldHaveDone) {
    // Music off at start, switched on while its clip is made; a storm that ends before its clip is there; the
    // happy humans asked for and left on.
    Start(R"({"MusicRx":{"Value":false},"SoundRx":{"Value":true},"VibrationRx":{"Value":true}})");
    sound->PlayStormAudio.Execute();
    sound->PlayHappyHumansAudio.Execute();
    rt.Frames(5);
    // The storm ends and the music comes on while the maker still holds the clips, so both changes
    // meet a pending loop and not a playing one.
    sound->StopStormAudio.Execute();
    SetMusic(true);
    ClipsArrive();
    EXPECT_EQ(Plays("BackgroundMusic"), 1) << "switched on while it was coming";
    EXPECT_EQ(Plays("StormThunder"), 0) << "the storm was over before its clip was there";
    EXPECT_EQ(Plays("HappyHumans"), 1);
    sound->PlayStormAudio.Execute();
    EXPECT_EQ(Plays("StormThunder"), 1) << "the next storm is heard";
}

} // namespace
