/*
 * Drives the badge: Show writes the number, switches the holder on and places it for the stage,
 * while Hide only switches the holder off, so the number and place stay.
 */
#include "game/components/Reminder.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tessel::Aeonfold::Components {

void Reminder::Fields(Aeon::FieldBinder& f) {
    f("_holder", _holder);
    f("_reminderText", _reminderText);
    f("_levelPositions", _levelPositions);
}

void Reminder::Awake() {
    _rectTransform = dynamic_cast<Aeon::RectTransform*>(&GetTransform());
}

int Reminder::GetLevelIndex(int prestigeLvl) const {
    if (prestigeLvl < 1) return 0;
    // With three positions, stage 5 gives min(5, 3) - 1 = 2, the last one. An empty list gives 0,
    // which is no valid index, so Show checks for that first.
    return std::max(0, std::min(prestigeLvl, static_cast<int>(_levelPositions.size())) - 1);
}

void Reminder::Show(int count, int prestigeLvl) {
    // The count starts at -1, so a first count of 0 is still written.
    if (_reminderText && count != _count) _reminderText->SetText(std::to_string(count));
    _count = count;
    if (_holder) _holder->SetActive(true);
    // A badge that starts hidden has not woken yet when it is first shown.
    if (!_rectTransform) _rectTransform = dynamic_cast<Aeon::RectTransform*>(&GetTransform());
    if (!_levelPositions.empty() && _rectTransform)
        _rectTransform->SetAnchoredPosition(_levelPositions[static_cast<size_t>(GetLevelIndex(prestigeLvl))]);
}

void Reminder::Hide() {
    if (_holder) _holder->SetActive(false);
}

bool Reminder::IsShown() const {
    return _holder && _holder->ActiveInHierarchy();
}

} // namespace Tessel::Aeonfold::Components
