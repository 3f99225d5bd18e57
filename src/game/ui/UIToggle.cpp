/*
 * Shows an on or off state with a knob, a track colour and an optional icon. Awake notes the
 * knob's authored place, from which both end places follow. SetTo and SmoothlySetTo share
 * SwitchTo, which stops any running slide, swaps the icon, and then either places the knob and the
 * colour or starts a tween for each.
 */
#include "game/ui/UIToggle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Aeonfold::UI {

using Aeon::Tween::Tweens;

void UIToggle::Fields(Aeon::FieldBinder& f) {
    f("_button", _button);
    f("_toggleImage", _toggleImage);
    f("_backgroundImage", _backgroundImage);
    f("_toggleOnColor", _toggleOnColor);
    f("_toggleOffColor", _toggleOffColor);
    f("_switchTime", _switchTime);
    f("_stateIcon", _stateIcon);
    f("_onIcon", _onIcon);
    f("_offIcon", _offIcon);
    // A negative time becomes zero, which makes SmoothlySetTo switch at once.
    if (_switchTime < 0) _switchTime = 0;
}

void UIToggle::Awake() {
    // Has to run before the first SetTo: until then there is no knob to move, and only the colour
    // and the icon would change.
    _toggleImageRect = _toggleImage ? _toggleImage->GetRectTransform() : nullptr;
    if (!_toggleImageRect) {
        Aeon::Log::Error("UIToggle: " + GameObject().Path() + " has no knob; it shows no state");
        return;
    }
    // Read once, while the knob is still in its off place. If x is -24 here, off stays at -24 and
    // on is 24.
    _offStateX = _toggleImageRect->AnchoredPosition().x;
    if (_stateIcon && (_onIcon.Empty() || _offIcon.Empty()))
        Aeon::Log::Warning("UIToggle: " + GameObject().Path() +
                           " has an icon without both its pictures; the icon stays");
}

float UIToggle::KnobX() const {
    return _toggleImageRect ? _toggleImageRect->AnchoredPosition().x : 0;
}

void UIToggle::SetTo(bool state) {
    SwitchTo(state, 0);
}

void UIToggle::SmoothlySetTo(bool state) {
    SwitchTo(state, _switchTime);
}

void UIToggle::Cancel() {
    // The tweens are stopped where they are, and the emptied handles make IsMoving false.
    if (_moveTween.IsActive()) _moveTween.Kill();
    if (_colorTween.IsActive()) _colorTween.Kill();
    _moveTween = {};
    _colorTween = {};
}

void UIToggle::SwitchTo(bool state, float duration) {
    // A flip while the last one still runs starts from wherever the knob is now.
    Cancel();
    // The icon changes at once: it answers the tap, the knob and the colour follow.
    if (_stateIcon && !_onIcon.Empty() && !_offIcon.Empty()) _stateIcon->SetSprite(state ? _onIcon : _offIcon);
    const float x = KnobXFor(state);
    const Aeon::Color colour = state ? _toggleOnColor : _toggleOffColor;
    // The instant path starts no tween, so IsMoving is false as soon as it returns.
    if (duration <= 0) {
        if (_toggleImageRect) {
            const Aeon::Vec2 p = _toggleImageRect->AnchoredPosition();
            _toggleImageRect->SetAnchoredPosition({x, p.y});
        }
        if (_backgroundImage) _backgroundImage->SetColor(colour);
        return;
    }
    if (Aeon::RectTransform* knob = _toggleImageRect) {
        // The tween works on the knob alone and does not capture the switch. It is linked to the
        // knob's object, so it does not go on writing to a knob that has been destroyed.
        _moveTween = Tweens::FloatTo([knob] { return knob->AnchoredPosition().x; },
                                     [knob](float v) {
                                         // The height is read afresh at each step, so the slide
                                         // changes x and leaves y to others.
                                         knob->SetAnchoredPosition({v, knob->AnchoredPosition().y});
                                     },
                                     x, duration)
                         .SetUpdate(true)
                         .SetTarget(knob)
                         .SetLink(knob->GameObject());
    }
    // Independent of the knob: a switch without one still fades its track.
    if (Aeon::Image* track = _backgroundImage) {
        _colorTween = Tweens::ColorTo([track] { return track->GetColor(); },
                                      [track](Aeon::Color c) { track->SetColor(c); }, colour, duration)
                          .SetUpdate(true)
                          .SetTarget(track)
                          .SetLink(track->GameObject());
    }
}

} // namespace Tessel::Aeonfold::UI
