#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/BezierPath.h"

namespace Tessel::Aeonfold::Components {

// The flight paths of a flying bonus object (the bird, the storm cloud), built once under `owner` from a holder
// template whose children are the paths: each child gets a mirrored twin (its name + " mirrored", its horizontal
// scale negated), so every path is flown in both directions. Null when the template cannot be built (logged).
Aeon::SceneObject* BuildFlightPaths(Aeon::SceneObject& owner, const std::string& holderTemplate,
                                    std::vector<Aeon::Fx::BezierPath*>& paths, const char* who);

// One of the paths, each equally likely, from the game's seeded generator.
Aeon::Fx::BezierPath* PickFlightPath(const std::vector<Aeon::Fx::BezierPath*>& paths);

// Builds a template as a child of `parent` (hidden); null when it cannot (logged).
Aeon::SceneObject* BuildHidden(Aeon::SceneObject& parent, const std::string& templatePath, const char* who);

} // namespace Tessel::Aeonfold::Components
