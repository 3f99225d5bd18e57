#pragma once
#include "engine/core/Component.h"

namespace Tessel::Aeonfold::Components {

// The pointing hand that the tutorial shows over a world object (the road, a creature). The world only starts
// and stops its tap animation; showing and hiding is done on the hand's object.
class ITutorialHand : public Aeon::Component {
public:
    // Bobs the hand up and down, endlessly.
    virtual void PlayTap() = 0;
    virtual void Stop() = 0;
    // Stops every animation of the hand and puts it back where it was authored.
    virtual void Reset() = 0;
};

} // namespace Tessel::Aeonfold::Components
