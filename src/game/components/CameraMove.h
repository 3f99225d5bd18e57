#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/rx/Disposable.h"
#include "game/managers/CCamera.h"

namespace Tessel::Aeonfold::Components {

// The surface that takes the player's drags over the world and hands them to the camera as screen positions.
// It sits on the world's root object, so a drag that starts on a building or a house scrolls too.
class CameraMove : public Aeon::Component,
                   public Aeon::IBeginDragHandler,
                   public Aeon::IDragHandler,
                   public Aeon::IEndDragHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginDrag(Aeon::PointerEventData& e) override;
    void OnDrag(Aeon::PointerEventData& e) override;
    void OnEndDrag(Aeon::PointerEventData& e) override;

private:
    Aeon::Async::Task WaitForCamera();

    std::shared_ptr<CCamera> _camera;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
