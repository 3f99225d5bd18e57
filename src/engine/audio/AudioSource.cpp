/*
 * Plays one clip of its own on a single voice and keeps a list of one-shot voices beside it,
 * leaving the sound itself to the backend. Each level sent there comes from HeardVolume, which
 * combines volume, mute and a shot's scale, so a change of volume or mute is passed on by
 * recomputing it for the clip's voice and the listed shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Aeon::Audio {

AudioSource::AudioSource(AudioBackend& backend) : _backend(backend) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    if (_voice != NoVoice) {
        _backend.Stop(_voice);
        _voice = NoVoice;
    }
    _clip = std::move(clip);
    _clipId = _backend.LoadClip(_clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice != NoVoice) {
        _backend.SetVolume(_voice, HeardVolume(1.0f));
    }
    for (const OneShot& shot : _oneShots) {
        _backend.SetVolume(shot.voice, HeardVolume(shot.volumeScale));
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
}

// The stored volume stays as it is while muted; sending it through SetVolume again recomputes the
// level of what is playing, as 0 or as the old value.
void AudioSource::SetMute(bool mute) {
    if (mute == _mute) {
        return;
    }
    _mute = mute;
    SetVolume(_volume);
}

void AudioSource::Play() {
    if (_clipId == NoClip) {
        return;
    }
    if (_voice != NoVoice) {
        _backend.Stop(_voice);
    }
    _voice = _backend.Play(_clipId, HeardVolume(1.0f), _loop);
}

void AudioSource::Stop() {
    if (_voice != NoVoice) {
        _backend.Stop(_voice);
        _voice = NoVoice;
    }
    for (const OneShot& shot : _oneShots) {
        _backend.Stop(shot.voice);
    }
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    const ClipId id = _backend.LoadClip(clip);
    if (id == NoClip) {
        return;
    }
    // Forget the one-shots that have ended, so the list stays as short as what is actually sounding.
    std::erase_if(_oneShots, [this](const OneShot& shot) { return !_backend.IsPlaying(shot.voice); });
    // The scale is kept with the voice so that a later SetVolume can recompute its level. It may
    // exceed 1, since HeardVolume caps the product: volume 0.5 with scale 3 is heard at 1.
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId voice = _backend.Play(id, HeardVolume(scale), false);
    if (voice != NoVoice) {
        _oneShots.push_back(OneShot{voice, scale});
    }
}

bool AudioSource::IsPlaying() const {
    return _voice != NoVoice && _backend.IsPlaying(_voice);
}

float AudioSource::HeardVolume(float volumeScale) const {
    return _mute ? 0.0f : std::min(_volume * volumeScale, 1.0f);
}

} // namespace Aeon::Audio
