#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Aeon::Audio {

enum class AudioEventKind {
    Play,   // a voice started
    Stop,   // a voice was stopped before its end
    Finish, // a one-shot voice reached the end of its clip
    Volume, // a playing voice's volume changed
};

// One thing the null backend would have done to a speaker.
struct AudioEvent {
    std::uint64_t sequence = 0; // increases by one with every event, across all voices
    AudioEventKind kind = AudioEventKind::Play;
    VoiceId voice = NoVoice;
    std::string_view clipName; // points into the clip, which the backend keeps alive
    float volume = 0.0f;       // the voice's volume after the event
    bool loop = false;
    double time = 0.0; // the backend's clock when it happened
};

// A voice that is sounding right now.
struct NullVoice {
    VoiceId voice = NoVoice;
    ClipId clip = NoClip;
    std::string_view clipName;
    float volume = 0.0f;
    bool loop = false;
    double startTime = 0.0;
};

// Plays nothing and writes down what it would have played, for headless runs and tests. A voice plays for its
// clip's duration on the backend's own clock, which moves only by Update or Advance, so tests decide when sounds
// end.
class NullAudioBackend final : public AudioBackend {
public:
    // Keeps at most eventLimit of the newest events so that a long headless run stays bounded.
    explicit NullAudioBackend(std::size_t eventLimit = 4096);

    ClipId LoadClip(const std::shared_ptr<const AudioClip>& clip) override;
    VoiceId Play(ClipId clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double deltaSeconds) override { Advance(deltaSeconds); }
    bool NeedsSamples() const override { return _wantsSamples; }
    // Stands the backend in for a device that plays, as far as the game can tell: it is handed real clips, made
    // the way a window's start makes them. For tests of that start.
    void SetWantsSamples(bool wants) { _wantsSamples = wants; }

    // Moves the clock on; one-shots whose clip has run out finish (a Finish event each).
    void Advance(double seconds);
    double Now() const { return _now; }

    const std::vector<AudioEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    // How many recorded events are of this kind for this clip.
    int Count(AudioEventKind kind, std::string_view clipName) const;

    const std::vector<NullVoice>& Voices() const { return _voices; }
    // The voice of this clip that started last and still sounds, or null.
    const NullVoice* FindVoice(std::string_view clipName) const;

private:
    const NullVoice* Find(VoiceId voice) const;
    void Record(AudioEventKind kind, const NullVoice& voice);

    std::vector<std::shared_ptr<const AudioClip>> _clips;
    std::unordered_map<const AudioClip*, ClipId> _clipIds;
    std::vector<NullVoice> _voices;
    std::vector<AudioEvent> _events;
    std::size_t _eventLimit;
    std::uint64_t _nextSequence = 1;
    VoiceId _nextVoice = 1;
    double _now = 0.0;
    bool _wantsSamples = false;
};

} // namespace Aeon::Audio
