#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Aeon {
class RectTransform;
}

namespace Tessel::Aeonfold::UI {

// The animated on/off switch of the settings window: the knob slides to one side and the track takes the colour
// of the state, and the row's icon (when it has one) shows the state too: a speaker that is struck through says
// "off" at a glance, whatever the colours. The knob is authored in its off place; on is the mirror of that place.
// The switch shows a state, it does not keep one: its owner flips the setting when the button is clicked and
// tells the switch.
class UIToggle : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void Awake() override;
    void OnDestroy() override { Cancel(); }

    // At once.
    void SetTo(bool state);
    // Over `_switchTime` seconds of real time (the settings may be open over a frozen world).
    void SmoothlySetTo(bool state);

    Aeon::Button* Button() const { return _button; }
    // Where the knob stands now, and where it stands for each state.
    float KnobX() const;
    float KnobXFor(bool state) const { return state ? -_offStateX : _offStateX; }
    bool IsMoving() const { return _moveTween.IsActive() || _colorTween.IsActive(); }
    float SwitchTime() const { return _switchTime; }
    // The row's icon, null when the switch has none.
    Aeon::Image* StateIcon() const { return _stateIcon; }

private:
    void SwitchTo(bool state, float duration);
    void Cancel();

    Aeon::Button* _button = nullptr;
    Aeon::Image* _toggleImage = nullptr;
    Aeon::Image* _backgroundImage = nullptr;
    Aeon::Color _toggleOnColor{0.36f, 0.77f, 0.29f, 1};
    Aeon::Color _toggleOffColor{0.64f, 0.66f, 0.71f, 1};
    float _switchTime = 0.2f;
    Aeon::Image* _stateIcon = nullptr;
    Aeon::AssetPath _onIcon;
    Aeon::AssetPath _offIcon;

    Aeon::RectTransform* _toggleImageRect = nullptr;
    float _offStateX = 0;
    // Inactive handles stand for "no tween started".
    Aeon::Tween::Tweener _moveTween;
    Aeon::Tween::Tweener _colorTween;
};

} // namespace Tessel::Aeonfold::UI
