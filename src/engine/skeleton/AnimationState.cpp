/*
 * Plays animations on numbered tracks, each with one current entry and a queue behind it.
 * SetAnimation and AddAnimation place entries, Update moves the clock of each current entry, fires
 * Complete and brings queued entries forward, and Apply turns those clocks into part values
 * without changing them. A negative clock means the entry is still waiting out a delay. Event
 * handlers may call back into these methods, so the track is put in its new state before End fires
 * and looked up again afterwards.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Aeon::Skeletal {
namespace {

// Frame deltas are floats; their sum lands a hair short of an animation's end, and that hair is not a frame.
constexpr double EndTolerance = 1e-6;

} // namespace

// With a duration of 1, a clock of 2.25 gives 0.25 when looping and 1 when not. The tolerance
// matches the loop count in Update: a looping clock of 0.9999999 already counts as the next loop's
// start. A duration of 0 returns early, as fmod by zero has no result.
float TrackEntry::AnimationTime() const {
    const double duration = _animation->duration;
    const double t = std::max(0.0, _time);
    if (duration <= 0) return 0;
    if (!_loop) return static_cast<float>(std::min(t, duration));
    return static_cast<float>(std::fmod(t + EndTolerance, duration));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Find and the warning it builds use _data without a check, so null is replaced by an empty
    // asset.
    if (!_data) _data = std::make_shared<SkeletonData>();
    _tracks.reserve(4);
}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* a = _data->FindAnimation(name);
    if (!a) Log::Warning("Skeleton " + _data->Name() + " has no animation \"" + std::string(name) + "\"");
    return a;
}

// Needs a track of 0 or more, which the callers check first. Asking for track 3 on an empty state
// also makes 0 to 2, which stay without an entry and are skipped. Growing may move the tracks, so
// references taken earlier can go stale.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(static_cast<size_t>(track) + 1);
    return _tracks[static_cast<size_t>(track)];
}

// The entry's own handlers run before the state's. Callers hold a shared pointer meanwhile, since
// a handler may take the entry off its track.
void AnimationState::Begin(TrackEntry& entry) {
    entry.Start.Execute(&entry);
    Start.Execute(&entry);
}

void AnimationState::Finish(TrackEntry& entry) {
    entry.End.Execute(&entry);
    End.Execute(&entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    const Animation* animation = Find(name);
    if (!animation) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
    Track& t = TrackAt(track);
    std::shared_ptr<TrackEntry> old = std::move(t.current);
    t.queue.clear();
    t.current = entry;
    if (old) Finish(*old);
    // An End handler may have set another animation or cleared the track; this entry then gets no
    // Start. The track is looked up again because a handler may also have grown _tracks, leaving t
    // stale.
    if (TrackAt(track).current == entry) Begin(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return nullptr;
    const Animation* animation = Find(name);
    if (!animation) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
    Track& t = TrackAt(track);
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        // A delay of 0.5 starts the clock at -0.5. Start still fires at once, while Apply leaves
        // the entry out until the clock reaches 0.
        entry->_time = -std::max(0.0f, delay);
        t.current = entry;
        Begin(*entry);
        return entry;
    }
    // After an animation of 2 seconds, a delay of 0.5 gives 0.5, 0 gives 2, -0.5 gives 1.5 and -3
    // is held at 0.
    entry->_startAfter = delay > 0 ? delay : std::max(0.0, last->_animation->duration + static_cast<double>(delay));
    t.queue.push_back(entry);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
    Track& t = _tracks[static_cast<size_t>(track)];
    t.queue.clear();
    // The move empties current before End fires, so what a handler sets on this track stays.
    if (std::shared_ptr<TrackEntry> old = std::move(t.current)) Finish(*old);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < _tracks.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
    return _tracks[static_cast<size_t>(track)].current.get();
}

void AnimationState::Update(float delta) {
    // Index loops and held entries: an event handler may set, queue or clear animations while we walk.
    for (size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntry* playing = _tracks[i].current.get();
        if (!playing) continue;
        // Both scales also apply to a waiting entry: at a combined scale of 2, a delay of 1 second
        // passes in half a second.
        playing->_time += static_cast<double>(delta) * _timeScale * playing->_timeScale;
        if (playing->_time < 0) continue; // still waiting out its delay
        const double duration = playing->_animation->duration;
        // With a duration of 0.5 and a clock of 1.6 this is 3; if _loops is 1, Complete fires
        // twice in this frame.
        const int loopsNow = playing->_loop && duration > 0
                                 ? static_cast<int>(std::floor((playing->_time + EndTolerance) / duration))
                                 : 0;
        // A looping animation of zero length is treated as a once-animation and completes a single
        // time.
        const bool completes = playing->_loop && duration > 0
                                   ? playing->_loops < loopsNow
                                   : !playing->_complete && playing->_time + EndTolerance >= duration;
        // Most frames of most tracks only advance the clock: the entry is held (so that a handler replacing it
        // cannot free it under us) only when a handler may run.
        if (!completes && _tracks[i].queue.empty()) continue;
        std::shared_ptr<TrackEntry> entry = _tracks[i].current;
        if (entry->_loop && duration > 0) {
            while (entry->_loops < loopsNow && _tracks[i].current == entry) {
                // Counted before the handlers run, so they see this loop included. The loop ends
                // early if a handler replaces the entry.
                ++entry->_loops;
                entry->Complete.Execute(entry.get());
                Complete.Execute(entry.get());
            }
        } else if (!entry->_complete && entry->_time + EndTolerance >= duration) {
            entry->_complete = true;
            entry->_loops = 1;
            entry->Complete.Execute(entry.get());
            Complete.Execute(entry.get());
        }
        // Queued animations follow, carrying over the time that passed beyond their start.
        while (i < _tracks.size() && _tracks[i].current == entry && !_tracks[i].queue.empty()) {
            std::shared_ptr<TrackEntry> next = _tracks[i].queue.front();
            if (entry->_time + EndTolerance < next->_startAfter) break;
            _tracks[i].queue.erase(_tracks[i].queue.begin());
            // A clock of 2.3 with a start after 2 gives the next entry 0.3. If the one behind it
            // starts after 0.1, it follows in the same frame with 0.2.
            next->_time = std::max(0.0, entry->_time - next->_startAfter);
            _tracks[i].current = next;
            Finish(*entry);
            if (i < _tracks.size() && _tracks[i].current == next) Begin(*next);
            entry = next;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Without this reset, a property no longer keyed by a playing animation would keep its last
    // value.
    skeleton.SetToSetupPose();
    std::vector<PartState>& parts = skeleton.Parts();
    for (const Track& track : _tracks) {
        const TrackEntry* entry = track.current.get();
        if (!entry || entry->_time < 0) continue;
        const float time = entry->AnimationTime();
        for (const Timeline& timeline : entry->_animation->timelines) {
            // The skeleton passed in may have fewer parts than the timelines refer to; those
            // timelines are skipped.
            if (timeline.part < 0 || timeline.part >= static_cast<int>(parts.size())) continue;
            const float v = timeline.Evaluate(time);
            // The value replaces what the set-up pose or a lower track left; nothing is added or
            // blended.
            PartState& p = parts[static_cast<size_t>(timeline.part)];
            switch (timeline.property) {
            case TimelineProperty::X:
                p.offset.x = v;
                break;
            case TimelineProperty::Y:
                p.offset.y = v;
                break;
            case TimelineProperty::Rotation:
                p.rotation = v;
                break;
            case TimelineProperty::ScaleX:
                p.scale.x = v;
                break;
            case TimelineProperty::ScaleY:
                p.scale.y = v;
                break;
            case TimelineProperty::Alpha:
                p.alpha = v;
                break;
            }
        }
    }
}

} // namespace Aeon::Skeletal
