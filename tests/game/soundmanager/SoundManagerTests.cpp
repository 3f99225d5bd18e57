#include <gtest/gtest.h>

#include "game/app/App.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"
#include "tests/support/TestRuntime.h"

using namespace Tessel::Aeonfold;
using Aeon::Audio::AudioEventKind;
using Aeon::Testing::TestRuntime;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // Starts the game scene; `settings` is the stored settings record (empty: a first start).
    void Start(const std::string& settings = "") {
        if (!settings.empty()) rt.Fakes().store.Set("SettingsData", settings);
        rt.LoadScene("GameProd");
        rt.Frames(3);
        sound = App::Managers.Resolve<CSound>();
        userData = App::Managers.Resolve<CUserData>();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(userData, nullptr);
    }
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

} // namespace
