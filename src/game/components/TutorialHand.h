#pragma once
#include "engine/core/Component.h"

namespace Tessel::Aeonfold::Components {

// The pointing hand that a world object carries during its tutorial stage (the road, the creature). The tap
// animation bobs the object's local height up by half its own vertical scale over 0.5 s and back, endlessly.
class TutorialHand : public Aeon::Component {
public:
    // Stops any bob, then starts one from where the object stands now.
    void PlayTap();
    // Both stop every tween on the object where it is; the object keeps its current height.
    void Stop();
    void Reset();
    bool IsPlaying() const;

    void OnDestroy() override { Stop(); }

    static constexpr float HalfCycleSeconds = 0.5f;
};

} // namespace Tessel::Aeonfold::Components
