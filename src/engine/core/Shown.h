#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Aeon {

// Switches a part of the screen or the world on or off. A template may leave a part out, so nothing happens
// without one; switching an object to the state it has already costs nothing.
inline void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(Component* component, bool shown) {
    if (component) component->GameObject().SetActive(shown);
}

} // namespace Aeon
