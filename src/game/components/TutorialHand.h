#pragma once
#include "engine/core/Component.h"

namespace Tessel::Aeonfold::Components {

// The pointing hand that a world object carries during its tutorial stage (the road, the creature). The tap
// animation bobs the object's local height up by half its own vertical scale over 0.5 s and back, endlessly, with
// the tween library's default ease (fast out, slow in at the top).
//
// The bob is stepped here, on scaled time, in Update: the tween library is not part of this tree yet. Once it is,
// PlayTap becomes a looping local move of the height (yoyo, endless) and Stop a kill by this object.
class TutorialHand : public Aeon::Component {
public:
    // Stops any bob, then starts one from where the object stands now.
    void PlayTap();
    // Both stop the bob where it is; the object keeps its current height.
    void Stop();
    void Reset();
    bool IsPlaying() const { return _playing; }

    void Update() override;
    void OnDestroy() override { Stop(); }

    static constexpr float HalfCycleSeconds = 0.5f;

private:
    bool _playing = false;
    float _startY = 0;
    float _rise = 0;
    double _elapsed = 0;
};

} // namespace Tessel::Aeonfold::Components
