#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace Tessel::Aeonfold::UI {

// The tutorial's pointing hand on the screen (the template the tutorial settings name). It taps (bobbing up and
// down, or sideways) or swipes (shrinks as if pressing, slides 200 pixels to the left and fades, again and
// again). Every animation runs in real time, so the hand also moves over a stopped world.
class UITutorialHand : public Aeon::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void PlayTap();
    void PlayTapHorizontal();
    void PlaySwipe();
    void Stop() { Reset(); }
    // Takes where the hand rests now as the start of its swipe (done whenever it is enabled, and after moving it).
    void RecordStartPosition();
    // Stops every tween of the hand and of its image and makes the image opaque white again.
    void Reset();

    bool IsPlaying() const;
    Aeon::Image* HandImage() const { return _handImage; }
    // Told once when the hand's object goes (with a target it was placed on, for example).
    void SetOnDestroyed(std::function<void()> onDestroyed) { _onDestroyed = std::move(onDestroyed); }

    static constexpr float TapDistance = 50;
    static constexpr float SwipeDistance = 200;

private:
    Aeon::Image* _handImage = nullptr;
    float _startPosX = 0;
    std::function<void()> _onDestroyed;
};

} // namespace Tessel::Aeonfold::UI
