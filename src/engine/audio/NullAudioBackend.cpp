/*
 * Clips and sounding voices are kept in plain vectors, and whatever changes a voice also writes an
 * event through Record, stamped with the manual clock. A clip id is an index into the clip list,
 * which only grows, so ids and the name views taken from clips stay valid for the backend's life.
 * Voices stay in start order, since they are appended at the end and removal keeps the order of
 * the rest. One-shots end only inside Advance.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace Aeon::Audio {

namespace {

float ClampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

// At least 2, because Record drops half the log when it is full, and half of one event is none.
NullAudioBackend::NullAudioBackend(std::size_t eventLimit) : _eventLimit(std::max<std::size_t>(eventLimit, 2)) {
    _events.reserve(_eventLimit);
}

ClipId NullAudioBackend::LoadClip(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) {
        return NoClip;
    }
    // Clips are matched by address, not content. The stored shared pointer keeps that address from
    // being reused by another clip.
    auto found = _clipIds.find(clip.get());
    if (found != _clipIds.end()) {
        return found->second;
    }
    const ClipId id = static_cast<ClipId>(_clips.size());
    _clips.push_back(clip);
    _clipIds.emplace(clip.get(), id);
    return id;
}

VoiceId NullAudioBackend::Play(ClipId clip, float volume, bool loop) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= _clips.size()) {
        return NoVoice;
    }
    NullVoice voice;
    voice.voice = _nextVoice++;
    voice.clip = clip;
    voice.clipName = _clips[static_cast<std::size_t>(clip)]->Name();
    voice.volume = ClampVolume(volume);
    voice.loop = loop;
    voice.startTime = _now;
    _voices.push_back(voice);
    Record(AudioEventKind::Play, voice);
    return voice.voice;
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const NullVoice& v) { return v.voice == voice; });
    if (it == _voices.end()) {
        return;
    }
    // Recorded before the erase, which would invalidate the voice being read.
    Record(AudioEventKind::Stop, *it);
    _voices.erase(it);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const NullVoice& v) { return v.voice == voice; });
    if (it == _voices.end()) {
        return;
    }
    const float clamped = ClampVolume(volume);
    // Compared after clamping, so asking for 1.5 on a voice already at 1.0 logs nothing.
    if (it->volume == clamped) {
        return;
    }
    it->volume = clamped;
    Record(AudioEventKind::Volume, *it);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void NullAudioBackend::Advance(double seconds) {
    // A zero or negative step leaves the clock alone, but the pass below still runs and can finish
    // a clip of zero duration.
    if (seconds > 0.0) {
        _now += seconds;
    }
    // Finish in start order so that the event log reads like a timeline.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        const NullVoice& voice = _voices[i];
        const double duration = _clips[static_cast<std::size_t>(voice.clip)]->Duration();
        // Reaching the duration exactly counts as finished. The event carries the clock after the
        // whole step: a clip of length 1 started at 0 and advanced by 2.5 finishes at 2.5.
        if (!voice.loop && _now - voice.startTime >= duration) {
            Record(AudioEventKind::Finish, voice);
            continue;
        }
        // kept is at most i, so compacting in place overwrites no voice that is still to be read.
        _voices[kept++] = voice;
    }
    _voices.resize(kept);
}

int NullAudioBackend::Count(AudioEventKind kind, std::string_view clipName) const {
    // Counts only what the log still holds; events dropped at the limit or cleared are not
    // included.
    return static_cast<int>(std::count_if(
        _events.begin(), _events.end(), [&](const AudioEvent& e) { return e.kind == kind && e.clipName == clipName; }));
}

const NullVoice* NullAudioBackend::FindVoice(std::string_view clipName) const {
    for (auto it = _voices.rbegin(); it != _voices.rend(); ++it) {
        if (it->clipName == clipName) {
            // Points into the voice list, so a later Play, Stop or Advance can invalidate it.
            return &*it;
        }
    }
    return nullptr;
}

const NullVoice* NullAudioBackend::Find(VoiceId voice) const {
    for (const NullVoice& v : _voices) {
        if (v.voice == voice) {
            return &v;
        }
    }
    return nullptr;
}

void NullAudioBackend::Record(AudioEventKind kind, const NullVoice& voice) {
    // With a limit of 4, the fifth event first drops numbers 1 and 2, leaving 3, 4 and 5.
    if (_events.size() >= _eventLimit) {
        // Drop the older half at once: amortized constant time, and the storage is reused.
        _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(_events.size() / 2));
    }
    AudioEvent event;
    // Numbering runs on through drops and clears, so a first event above 1 shows that earlier ones
    // are gone.
    event.sequence = _nextSequence++;
    event.kind = kind;
    event.voice = voice.voice;
    event.clipName = voice.clipName;
    event.volume = voice.volume;
    event.loop = voice.loop;
    event.time = _now;
    _events.push_back(event);
}

} // namespace Aeon::Audio
