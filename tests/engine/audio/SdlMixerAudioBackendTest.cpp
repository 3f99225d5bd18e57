#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioBackend.h"

using namespace Aeon::Audio;

namespace {

// Chooses SDL's audio driver for one test and puts the previous choice back afterwards. The "dummy" driver
// consumes sound without a sound card, so these tests run anywhere.
class AudioDriver {
public:
    // Null: no choice, as on a player's machine.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            _old = old;
            _had = true;
        }
        if (name)
            setenv("SDL_AUDIODRIVER", name, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    ~AudioDriver() {
        if (_had) {
            setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::string _old;
    bool _had = false;
};

struct LogLine {
    LogLevel level;
    std::string text;
};

} // namespace

TEST(SdlMixerAudioBackend, PlaysStopsAndGrowsItsChannels) {
    AudioDriver driver("dummy");
    std::vector<LogLine> log;
    SdlMixerAudioBackend backend([&](LogLevel level, std::string_view text) {
        log.push_back({level, std::string(text)});
    });
    ASSERT_TRUE(backend.IsOpen()) << (log.empty() ? "" : log.back().text);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().level, LogLevel::Info);

    const ClipId loop = backend.LoadClip(AudioTest::Tone("Loop", 0.5));
    const ClipId stereo =
        backend.LoadClip(std::make_shared<const AudioClip>("Stereo", 2, std::vector<std::int16_t>(2 * 4410, 1000)));
    const VoiceId music = backend.Play(loop, 0.5f, true);
    ASSERT_NE(music, NoVoice);
    EXPECT_TRUE(backend.IsPlaying(music));
    backend.SetVolume(music, 0.2f);
    backend.Update(1.0 / 60.0);
    EXPECT_TRUE(backend.IsPlaying(music));

    // More voices at once than the mixer started with: it grows rather than cut a sound off.
    const int before = backend.ChannelCount();
    std::vector<VoiceId> voices;
    for (int i = 0; i < before + 4; ++i) {
        voices.push_back(backend.Play(i % 2 ? stereo : loop, 0.3f, true));
    }
    EXPECT_GT(backend.ChannelCount(), before);
    for (VoiceId voice : voices) {
        EXPECT_TRUE(backend.IsPlaying(voice));
    }
    EXPECT_TRUE(backend.IsPlaying(music));

    backend.Stop(music);
    EXPECT_FALSE(backend.IsPlaying(music));
    for (VoiceId voice : voices) {
        backend.Stop(voice);
    }

    // A stopped voice's channel serves the next sound; the old id neither sees nor stops it.
    const VoiceId next = backend.Play(loop, 1.0f, true);
    ASSERT_NE(next, NoVoice);
    EXPECT_NE(next, music);
    EXPECT_FALSE(backend.IsPlaying(music));
    backend.Stop(music);
    EXPECT_TRUE(backend.IsPlaying(next));
}

TEST(SdlMixerAudioBackend, ALoopComesInWithoutAStepAndAOneShotStartsAtItsLevel) {
    AudioDriver driver("dummy");
    SdlMixerAudioBackend backend;
    ASSERT_TRUE(backend.IsOpen());
    const ClipId music =
        backend.LoadClip(std::make_shared<const AudioClip>("Music", 2, std::vector<std::int16_t>(2 * 44100, 8000)));
    const ClipId click = backend.LoadClip(AudioTest::Tone("Click", 0.5));
    const VoiceId loop = backend.Play(music, 0.8f, true);
    const VoiceId shot = backend.Play(click, 0.5f, false);
    ASSERT_NE(loop, NoVoice);
    EXPECT_EQ(backend.HeardVolume(loop), 0.0f) << "a loop starts from silence";
    EXPECT_NEAR(backend.HeardVolume(shot), 0.5f, 0.01f) << "a one-shot starts at its level";
    float last = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        backend.Update(frame == 0 ? 0.25 : 1.0 / 60.0); // the first frame of a game is a long one
        const float heard = backend.HeardVolume(loop);
        EXPECT_GE(heard, last);
        EXPECT_LT(heard - last, 0.1f) << "in small steps, frame " << frame;
        last = heard;
    }
    // Muted while it comes in, it stays muted; raised again, it goes on to the new level.
    backend.SetVolume(loop, 0.0f);
    backend.Update(1.0 / 60.0);
    EXPECT_EQ(backend.HeardVolume(loop), 0.0f);
    backend.SetVolume(loop, 0.6f);
    for (int frame = 0; frame < 20; ++frame)
        backend.Update(1.0 / 60.0);
    EXPECT_NEAR(backend.HeardVolume(loop), 0.6f, 0.01f);
    backend.SetVolume(loop, 0.3f);
    EXPECT_NEAR(backend.HeardVolume(loop), 0.3f, 0.01f) << "once in, a change of level is at once";
}

TEST(SdlMixerAudioBackend, FallsBackToSilenceWhenTheDeviceWillNotOpen) {
    AudioDriver driver("no-such-audio-driver");
    std::vector<LogLine> log;
    SdlMixerAudioBackend backend([&](LogLevel level, std::string_view text) {
        log.push_back({level, std::string(text)});
    });
    EXPECT_FALSE(backend.IsOpen());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, LogLevel::Error);
    EXPECT_NE(log[0].text.find("Audio is off"), std::string::npos) << log[0].text;

    // Everything still works, and plays nothing.
    AudioSource source(backend);
    source.SetClip(AudioTest::Tone("Music", 1.0));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(AudioTest::Tone("Click", 0.1));
    source.SetMute(true);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.size(), 1u) << "the fallback is reported once";
}

// Left to choose its own driver, the backend says what it found in the log and nothing on the terminal, whether
// this machine has a sound card or none (a sound library asked for a card that is not there prints its errors).
TEST(SdlMixerAudioBackend, ChoosesADriverQuietlyWhateverTheMachineHas) {
    AudioDriver driver(nullptr);
    std::vector<LogLine> log;
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(fileno(captured), STDERR_FILENO);
    {
        SdlMixerAudioBackend backend([&](LogLevel level, std::string_view text) {
            log.push_back({level, std::string(text)});
        });
        std::fflush(stderr);
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
        ASSERT_EQ(log.size(), 1u);
        if (backend.IsOpen())
            EXPECT_EQ(log[0].level, LogLevel::Info) << log[0].text;
        else
            EXPECT_NE(log[0].text.find("Audio is off"), std::string::npos) << log[0].text;
    }
    std::rewind(captured);
    std::string printed;
    for (int c = std::fgetc(captured); c != EOF; c = std::fgetc(captured))
        printed += static_cast<char>(c);
    std::fclose(captured);
    EXPECT_EQ(printed, "") << "printed on the terminal";
}
