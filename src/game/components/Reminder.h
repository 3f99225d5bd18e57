#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace Aeon {
class RectTransform;
class Text;
} // namespace Aeon

namespace Tessel::Aeonfold::Components {

// The badge over a building, house or town hall that tells the player something can be bought or advanced there:
// a number, shown at the place of the entity's current stage (a taller stage puts the badge higher).
class Reminder : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void Awake() override;

    // 0 below stage 1, else the stage's position, the last one for every stage past the list.
    int GetLevelIndex(int prestigeLvl) const;
    void Show(int count, int prestigeLvl);
    void Hide();
    bool IsShown() const;
    // The number shown last.
    int Count() const { return _count; }

private:
    Aeon::SceneObject* _holder = nullptr;
    Aeon::Text* _reminderText = nullptr;
    std::vector<Aeon::Vec2> _levelPositions;
    Aeon::RectTransform* _rectTransform = nullptr;
    int _count = -1;
};

} // namespace Tessel::Aeonfold::Components
