#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace Tessel::Aeonfold::Components {

// Marks a point of a house's path for the designer. It has no behaviour in the running game: the path is the
// house's own list of waypoint transforms, in walking order.
class HumanWaypoint : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_gizmoColor", _gizmoColor); }
    const Aeon::Color& GizmoColor() const { return _gizmoColor; }

private:
    Aeon::Color _gizmoColor{1, 0.8f, 0.2f, 1};
};

} // namespace Tessel::Aeonfold::Components
