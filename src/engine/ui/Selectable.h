#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"

namespace Aeon {

class Graphic;

// What buttons and toggles share: the interactable flag (and that of the canvas groups above), and the colour tint
// on the target graphic for the normal, pressed and disabled states, with an optional press scale.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    Graphic* TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }

protected:
    void SelectableFields(FieldBinder& f);
    void RefreshTint();

    bool _interactable = true;
    Graphic* _targetGraphic = nullptr;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float _pressScale = 1;

private:
    void Release();

    bool _pressed = false;
    Vec3 _restScale{1, 1, 1};
    // The groups' interactivity the tint was last worked out for.
    uint64_t _seenGroups = 0;
};

} // namespace Aeon
