/*
 * Routes pointer clicks and direct calls through one check before executing the command.
 */
#include "engine/ui/Button.h"

namespace Aeon {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Execute();
}

} // namespace Aeon
