#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLog.h"

struct Mix_Chunk;

namespace Aeon::Audio {

// Plays through SDL2_mixer on the default output device. If the device cannot be opened, the backend says so once
// in the log and stays silent: every call still works and plays nothing, so the game runs on without sound.
// The mixer is process-wide, so keep one of these at a time.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    explicit SdlMixerAudioBackend(LogSink log = {});
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // False when the device could not be opened and the backend is silent.
    bool IsOpen() const { return _open; }
    // Without a device nothing is ever heard: silent clips of the right length do.
    bool NeedsSamples() const override { return _open; }
    // Mixer channels allocated so far; more are added when every one is busy.
    int ChannelCount() const { return static_cast<int>(_channelVoice.size()); }

    // The volume the mixer plays a voice at right now (0 for a voice that does not sound): a loop comes in from
    // silence over its first quarter second.
    float HeardVolume(VoiceId voice) const;

    ClipId LoadClip(const std::shared_ptr<const AudioClip>& clip) override;
    VoiceId Play(ClipId clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double deltaSeconds) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct LoadedClip {
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk; // null when silent or when the clip could not be converted
    };

    // A loop coming in: the level it is heading for and how long it has been coming.
    struct Fade {
        VoiceId voice = NoVoice;
        float target = 0.0f;
        double elapsed = 0.0;
    };
    Fade* FadeOf(VoiceId voice);

    // The mixer channel the voice plays on, or -1 when the voice has ended or was never started.
    int ChannelOf(VoiceId voice) const;
    // A channel that plays nothing, growing the mixer when all are busy; -1 when it cannot grow.
    int TakeFreeChannel();

    LogSink _log;
    bool _open = false;
    bool _audioSubsystemStarted = false;
    // Whether the device took the clips' own rate and sample format, and how many channels it plays.
    bool _deviceTakesClipsAsTheyAre = false;
    int _deviceChannels = 0;
    std::vector<LoadedClip> _clips;
    std::unordered_map<const AudioClip*, ClipId> _clipIds;
    // The voice that was last started on each mixer channel.
    std::vector<VoiceId> _channelVoice;
    std::vector<Fade> _fades;
    std::uint32_t _nextSerial = 1;
};

} // namespace Aeon::Audio
