#pragma once
#include "engine/core/Component.h"
#include "engine/rx/ReactiveProperty.h"

namespace Tessel::Aeonfold::Systems {

// What the game manager needs of each of the four entity systems: whether it has bound all its entities.
class EntitySystem : public Aeon::Component {
public:
    Aeon::Rx::ReactiveProperty<bool> IsInitialized{false};
};

} // namespace Tessel::Aeonfold::Systems
