/*
 * Fields seeds the live value from the serialized one but leaves the graphic alone; Awake applies
 * it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldBinder.h"
#include "engine/ui/Graphic.h"

namespace Aeon {

void Toggle::Fields(FieldBinder& f) {
    SelectableFields(f);
    f("_isOn", _startOn);
    f("_graphic", _graphic);
    _isOn.SetValue(_startOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn.Value());
}

void Toggle::SetIsOn(bool on) {
    _isOn.SetValue(on);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    // Reads the current value rather than an argument, so the graphic follows whatever SetIsOn
    // stored last.
    if (_graphic && !_graphic->IsDestroyed()) _graphic->SetEnabled(_isOn.Value());
}

} // namespace Aeon
