#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Aeon::Audio {

// A clip known to a backend. Ids are small numbers handed out by LoadClip; NoClip is never a loaded clip.
using ClipId = std::int32_t;
inline constexpr ClipId NoClip = -1;

// One sound being played. Ids are never reused by a backend, so a stale id can never stop or query someone else's
// sound. NoVoice is what Play returns when nothing could start.
using VoiceId = std::uint64_t;
inline constexpr VoiceId NoVoice = 0;

// The device side of audio: turns clips into sound. The game never talks to it directly; it uses AudioSource.
// Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Makes a clip playable. Loading the same clip again returns the same id. The backend keeps the clip alive
    // for as long as it lives. A null clip gives NoClip.
    virtual ClipId LoadClip(const std::shared_ptr<const AudioClip>& clip) = 0;

    // Starts a clip from its beginning at a volume (0..1, clamped); a looping voice plays until stopped.
    virtual VoiceId Play(ClipId clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Once per frame with the frame's unscaled time step: housekeeping of finished voices, and for backends
    // without a device, the passing of time.
    virtual void Update(double deltaSeconds) = 0;

    // False for a backend that never turns samples into sound (it only keeps time): the game may then hand it
    // silent clips of the right length instead of making the real ones.
    virtual bool NeedsSamples() const { return true; }
};

} // namespace Aeon::Audio
