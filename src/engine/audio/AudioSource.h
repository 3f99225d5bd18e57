#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Aeon::Audio {

// What the game plays sound through: one clip of its own (music, a loop) that Play starts and Stop ends, plus any
// number of one-shots mixed over it. Volume and mute apply at once to everything the source is playing; mute only
// silences, so a muted loop keeps running and is heard again, at its current place, when unmuted.
// The backend must outlive the source.
class AudioSource {
public:
    explicit AudioSource(AudioBackend& backend);
    // Whatever the source still plays stops with it.
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The clip Play plays. Putting a different clip stops the one that was playing; the same clip changes nothing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

    void SetVolume(float volume); // clamped to 0..1
    float Volume() const { return _volume; }
    void SetLoop(bool loop); // taken by the next Play
    bool Loop() const { return _loop; }
    void SetMute(bool mute);
    bool Mute() const { return _mute; }

    // Plays the clip from its beginning; if it was playing, it restarts. Without a clip nothing happens.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays a clip once at Volume() * volumeScale over whatever the source plays; it never loops, and Play and
    // SetClip leave it alone.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // Whether the source's own clip is sounding (one-shots do not count). A muted clip still counts as playing.
    bool IsPlaying() const;

private:
    struct OneShot {
        VoiceId voice = NoVoice;
        float volumeScale = 1.0f;
    };

    float HeardVolume(float volumeScale) const;

    AudioBackend& _backend;
    std::shared_ptr<const AudioClip> _clip;
    ClipId _clipId = NoClip;
    VoiceId _voice = NoVoice;
    std::vector<OneShot> _oneShots;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
};

} // namespace Aeon::Audio
