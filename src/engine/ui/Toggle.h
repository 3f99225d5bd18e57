#pragma once
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Selectable.h"

namespace Aeon {

// An on/off switch: a click flips IsOn; its graphic (the check mark) shows exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    void Fields(FieldBinder& f) override;
    void Awake() override;
    void OnPointerClick(PointerEventData& e) override;

    bool GetIsOn() const { return _isOn.Value(); }
    // Sets the state; subscribers hear it when it changes.
    void SetIsOn(bool on);
    Rx::ReactiveProperty<bool>& IsOn() { return _isOn; }

private:
    void ShowGraphic();

    bool _startOn = false;
    Graphic* _graphic = nullptr;
    Rx::ReactiveProperty<bool> _isOn{false};
};

} // namespace Aeon
