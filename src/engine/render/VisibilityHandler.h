#pragma once

namespace Aeon {

// Implemented by a component that wants to hear when a drawable on its object comes into the camera's view or
// leaves it (a view that pauses its animation while scrolled away). "Invisible" is only ever reported after
// "visible": a drawable starts unseen and says nothing until the camera first sees it.
class IVisibilityHandler {
public:
    virtual ~IVisibilityHandler() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

} // namespace Aeon
