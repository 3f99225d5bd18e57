/*
 * Checks the sounds that the game synthesizes: their names and settings, their levels, their
 * lengths, their ends or loop seams, and that making them again gives the same samples. The bank
 * is built once and shared read-only by the tests, which measure its clips and compare them with
 * the table of entries. The two name lists below are kept apart from the bank on purpose of
 * comparison: a sound added, renamed or newly looped there has to be changed here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/ClipLevels.h"
#include "game/sound/SoundBank.h"

using Aeon::Audio::AudioClip;
using Aeon::Audio::ClipLevels;
using Tessel::Aeonfold::SoundBank;
using Tessel::Aeonfold::SoundBankEntry;

namespace {

// Every clip field of the sound settings: the names the game asks the bank for.
const std::vector<std::string> GameClipNames = {
    "BackgroundMusic",    "HappyHumans",
    "PearlEarning",       "BirdQuack",
    "StormThunder",       "StormOnTap",
    "StormOnDeath",       "RulerIconAppearance",
    "X2IconAppearance",   "X2Apply",
    "BuildingUnlocked",   "BuildingBought",
    "WindowOpening",      "WindowCelebrationOpening",
    "UpgradeButtonClick",
};

// The three that the game plays on a loop: music, the happy humans and the storm.
const std::set<std::string> LoopNames = {"BackgroundMusic", "HappyHumans", "StormThunder"};

// The bank exists only between the two suite functions, so Bank may be called from a test body but
// not from a static initializer. It is handed out as const because a change made by one test would
// reach the others.
class SoundBankTest : public ::testing::Test {
protected:
    // Building the bank is the slow part; every test reads the same one.
    static void SetUpTestSuite() { _bank = std::make_unique<SoundBank>(); }
    static void TearDownTestSuite() { _bank.reset(); }

    static const SoundBank& Bank() { return *_bank; }

private:
    static inline std::unique_ptr<SoundBank> _bank;
};

} // namespace

TEST_F(SoundBankTest, HasAClipForEveryNameTheGameUsesAndNothingElse) {
    std::set<std::string> listed;
    for (const SoundBankEntry& entry : SoundBank::Entries()) {
        // A set refuses a second insert of the same name, so the flag it returns is false for a
        // duplicate.
        EXPECT_TRUE(listed.insert(std::string(entry.name)).second) << "listed twice: " << entry.name;
        EXPECT_EQ(entry.loops, LoopNames.count(std::string(entry.name)) == 1) << entry.name;
        EXPECT_GT(entry.volume, 0.0f) << entry.name;
        EXPECT_LE(entry.volume, 1.0f) << entry.name;
    }
    // Comparing whole sets catches both directions: a name the game uses but the bank lacks, and
    // an entry nobody asks for.
    EXPECT_EQ(listed, std::set<std::string>(GameClipNames.begin(), GameClipNames.end()));

    ASSERT_EQ(Bank().Clips().size(), GameClipNames.size());
    for (const std::string& name : GameClipNames) {
        const auto clip = Bank().Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100);
        ASSERT_NE(SoundBank::FindEntry(name), nullptr) << name;
    }
    // An unknown name gives null from all three ways of asking, and no substitute clip.
    EXPECT_EQ(Bank().Find("Thunderclap"), nullptr);
    EXPECT_EQ(SoundBank::FindEntry("Thunderclap"), nullptr);
    EXPECT_EQ(SoundBank::MakeClip("Thunderclap"), nullptr);
}

TEST_F(SoundBankTest, EveryClipIsLoudEnoughWithoutClippingAndHasNoOffset) {
    for (const auto& clip : Bank().Clips()) {
        SCOPED_TRACE(clip->Name());
        const ClipLevels levels = Aeon::Audio::MeasureClip(*clip);
        // A peak of 0.95 lies about 0.4 dB below full scale, and the lower bound of 0.2 about 14
        // dB below it.
        EXPECT_LT(levels.peak, 0.95f) << "peaks stay below 0 dBFS with headroom to spare";
        EXPECT_GT(levels.peak, 0.2f);
        // The average level is checked besides the peak, since a single loud spike in a
        // near-silent clip would pass the peak test. As an amplitude, -30 dB is about 0.03 of full
        // scale.
        EXPECT_GT(Aeon::Audio::ToDecibels(levels.rms), -30.0f) << "not a near-silent clip";
        // A steady offset takes away headroom and can click where playback starts or stops.
        EXPECT_LT(levels.dcOffset, 0.002f);
    }
}

// Played at the sound settings' volumes, every clip is heard at its intended loudness, and the kinds keep their
// places: rewards over offers over the music, the music over the ambience, the frequent little sounds soft.
TEST_F(SoundBankTest, PlayedAtTheirVolumesTheSoundsAreBalanced) {
    const nlohmann::json settings = nlohmann::json::parse(std::ifstream(AEON_RESOURCES_DIR "/Config/Sound.json"));
    std::map<std::string, float> played;
    for (const SoundBankEntry& entry : SoundBank::Entries()) {
        SCOPED_TRACE(std::string(entry.name));
        const std::string name(entry.name);
        ASSERT_TRUE(settings.contains(name));
        // The volume stands in two places, the bank's table and the sound settings. If only one is
        // changed, the loudness worked out below is no longer what the player hears.
        EXPECT_FLOAT_EQ(entry.volume, settings[name]["Volume"].get<float>()) << "the bank balances the game's volumes";
        const ClipLevels levels = Aeon::Audio::MeasureClip(*Bank().Find(name));
        // In decibels a volume is added and not multiplied: a volume of 0.5 lowers the sound by
        // about 6 dB. HeardLoudness is told whether the clip loops, as loops and one-shots are not
        // judged alike.
        played[name] = SoundBank::HeardLoudness(levels.loudness, entry.loops) + Aeon::Audio::ToDecibels(entry.volume);
        // Each entry states the loudness it aims for, and the result may miss it by 1 dB either
        // way.
        EXPECT_NEAR(played[name], entry.loudness, 1.0f);
    }
    // The music is the yardstick for the groups below, so a change to its level shifts all of
    // these margins at once.
    const float music = played["BackgroundMusic"];
    for (const char* reward :
         {"WindowCelebrationOpening", "BuildingUnlocked", "BuildingBought", "X2Apply", "StormOnDeath"})
        EXPECT_GE(played[reward] - music, 3.5f) << reward << " stands out over the music";
    for (const char* offer : {"RulerIconAppearance", "X2IconAppearance", "WindowOpening"}) {
        EXPECT_GT(played[offer], music) << offer;
        EXPECT_LT(played[offer], played["WindowCelebrationOpening"]) << offer;
    }
    for (const char* ambience : {"HappyHumans", "StormThunder", "PearlEarning"})
        EXPECT_LT(played[ambience], music) << ambience << " sits behind the music";
    // The start values lie outside the expected range, so the first negative level above -200
    // replaces both.
    float loudest = -200.0f, softest = 0.0f;
    for (const auto& [name, level] : played) {
        loudest = std::max(loudest, level);
        softest = std::min(softest, level);
    }
    EXPECT_LE(loudest - softest, 10.0f) << "no sound is far louder than the rest";
}

TEST_F(SoundBankTest, EffectsAreShortAndStartAndEndInSilence) {
    for (const auto& clip : Bank().Clips()) {
        if (LoopNames.count(clip->Name())) {
            continue;
        }
        SCOPED_TRACE(clip->Name());
        EXPECT_GE(clip->Duration(), 0.05);
        EXPECT_LE(clip->Duration(), 3.5);
        const ClipLevels levels = Aeon::Audio::MeasureClip(*clip);
        // 330 of the 32,768 steps of a 16-bit sample is about one hundredth of full scale, the
        // same bound that the tail must meet below.
        EXPECT_LT(std::abs(clip->Sample(0, 0)), 330) << "no click as it starts";
        EXPECT_LT(levels.tailLevel, 0.01f) << "faded out, not cut off";
    }
    EXPECT_LT(Bank().Find("PearlEarning")->Duration(), 0.5) << "played on every income, so it must be brief";
}

TEST_F(SoundBankTest, LoopsAreStereoOfUsefulLengthAndJoinWithoutAClick) {
    for (const std::string& name : LoopNames) {
        SCOPED_TRACE(name);
        const auto clip = Bank().Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_GE(clip->Duration(), 8.0);
        EXPECT_LE(clip->Duration(), 40.0);
        const ClipLevels levels = Aeon::Audio::MeasureClip(*clip);
        // The jump from the last frame back to the first is judged against the steps around it, so
        // a loop need not end in silence to join well.
        EXPECT_TRUE(Aeon::Audio::SeamIsSmooth(levels))
            << "jump " << levels.seamJump << " against steps of " << levels.seamNeighbourStep;
    }
    const double music = Bank().Find("BackgroundMusic")->Duration();
    // The music has a stricter lower bound than the 8 seconds asked of the other loops.
    EXPECT_GE(music, 20.0);
    EXPECT_LE(music, 40.0);
}

TEST_F(SoundBankTest, IsTheSameForTheSameSeed) {
    // Each clip made alone comes out exactly as in the bank; another seed changes what is random, not what is named.
    for (const auto& clip : Bank().Clips()) {
        const auto again = SoundBank::MakeClip(clip->Name());
        ASSERT_NE(again, nullptr) << clip->Name();
        // Equality is exact, sample for sample, so a clip must not depend on which clips were made
        // before it.
        EXPECT_EQ(again->Samples(), clip->Samples()) << clip->Name();
    }
    // StormThunder serves here because it has a random part. Its length has to stay the same under
    // another seed while its samples differ.
    const auto otherStorm = SoundBank::MakeClip("StormThunder", SoundBank::DefaultSeed + 1);
    const auto storm = Bank().Find("StormThunder");
    EXPECT_EQ(otherStorm->FrameCount(), storm->FrameCount());
    EXPECT_NE(otherStorm->Samples(), storm->Samples());
}

TEST_F(SoundBankTest, SilentClipsKeepTheShapeOfTheRealOnes) {
    // What a backend that plays nothing gets: loops without samples but of the same length and channels, so that
    // it keeps the same time; one-shots exactly as made.
    for (const auto& clip : Bank().Clips()) {
        SCOPED_TRACE(clip->Name());
        const auto silent = SoundBank::MakeSilentClip(clip->Name());
        ASSERT_NE(silent, nullptr);
        EXPECT_EQ(silent->Name(), clip->Name());
        EXPECT_EQ(silent->Channels(), clip->Channels());
        EXPECT_EQ(silent->FrameCount(), clip->FrameCount());
        EXPECT_DOUBLE_EQ(silent->Duration(), clip->Duration());
        if (LoopNames.count(clip->Name())) {
            EXPECT_TRUE(silent->IsSilent());
            EXPECT_TRUE(silent->Samples().empty());
            // Reads the last frame of the second channel although no samples are held: it must
            // come back as 0, so code that reads samples can treat a silent loop like a real one.
            EXPECT_EQ(silent->Sample(silent->FrameCount() - 1, 1), 0);
        } else {
            EXPECT_FALSE(silent->IsSilent());
            EXPECT_EQ(silent->Samples(), clip->Samples());
        }
    }
    EXPECT_EQ(SoundBank::MakeSilentClip("NoSuchClip"), nullptr);
}
