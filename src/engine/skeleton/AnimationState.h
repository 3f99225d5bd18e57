#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/ReactiveCommand.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace Aeon::Skeletal {

// One animation playing (or waiting to play) on a track.
class TrackEntry {
public:
    TrackEntry(const Animation& animation, int track, bool loop) : _animation(&animation), _track(track), _loop(loop) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const Animation& GetAnimation() const { return *_animation; }
    const std::string& AnimationName() const { return _animation->name; }
    int TrackIndex() const { return _track; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    // Seconds it has played (its own time scale applied); negative while it waits out a delay on an empty track.
    double TrackTime() const { return _time; }
    // Where in the animation it is: within one loop when looping, held at the end when not.
    float AnimationTime() const;
    // A once-animation that has reached its end.
    bool IsComplete() const { return _complete; }
    // Loops completed so far.
    int CompletedLoops() const { return _loops; }

    // It became the track's current animation.
    Rx::ReactiveCommand<TrackEntry*> Start;
    // At every loop end of a looping animation; once, at its end, for a once-animation (which then holds its
    // last frame until replaced).
    Rx::ReactiveCommand<TrackEntry*> Complete;
    // It left the track: replaced, cleared, or followed by a queued animation.
    Rx::ReactiveCommand<TrackEntry*> End;

private:
    friend class AnimationState;
    const Animation* _animation;
    int _track;
    bool _loop;
    float _timeScale = 1;
    double _time = 0;
    double _startAfter = 0; // queued: seconds of the previous entry's time after which it starts
    int _loops = 0;
    bool _complete = false;
};

// Tracks of animations over a skeleton asset. Each frame Update advances them and fires their events; Apply
// poses a skeleton: the set-up pose, then every track in order (a higher track wins where both key a value).
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Plays the animation at once on `track`, replacing what played there and dropping what was queued. An
    // unknown name logs a warning, changes nothing and gives null.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues the animation after the track's last one: `delay` seconds after that one started, or, with a delay
    // of 0 or less, at its end (one loop of a looping one) plus `delay`. On an empty track it starts after
    // `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on `track`, or null.
    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(_tracks.size()); }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // Advances every track by `delta` seconds (times the state's and each entry's time scale) and fires the
    // events that passed.
    void Update(float delta);
    // Poses `skeleton`: set-up pose, then each track's current animation at its current time.
    void Apply(Skeleton& skeleton) const;

    // The same events for every track.
    Rx::ReactiveCommand<TrackEntry*> Start;
    Rx::ReactiveCommand<TrackEntry*> Complete;
    Rx::ReactiveCommand<TrackEntry*> End;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    const Animation* Find(std::string_view name) const;
    Track& TrackAt(int track);
    void Begin(TrackEntry& entry);
    void Finish(TrackEntry& entry);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Track> _tracks;
    float _timeScale = 1;
};

} // namespace Aeon::Skeletal
