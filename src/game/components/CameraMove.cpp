/*
 * Waits for the camera manager once enabled, then turns the start, movement and end of a drag into
 * camera commands carrying the pointer's position; drags that come before the manager is there are
 * dropped.
 */
#include "game/components/CameraMove.h"

#include "game/app/App.h"

namespace Tessel::Aeonfold::Components {

void CameraMove::OnEnable() {
    _lifetimeDisposables.Add(WaitForCamera());
}
void CameraMove::OnDisable() {
    _lifetimeDisposables.Clear();
}

Aeon::Async::Task CameraMove::WaitForCamera() {
    _camera = co_await App::Managers.ResolveAsync<CCamera>();
}

void CameraMove::OnBeginDrag(Aeon::PointerEventData& e) {
    if (_camera) _camera->BeginDrag.Execute(e.position);
}

void CameraMove::OnDrag(Aeon::PointerEventData& e) {
    if (_camera) _camera->OnDrag.Execute(e.position);
}

void CameraMove::OnEndDrag(Aeon::PointerEventData& e) {
    if (_camera) _camera->EndDrag.Execute(e.position);
}

} // namespace Tessel::Aeonfold::Components
