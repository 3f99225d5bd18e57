#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Selectable.h"

namespace Aeon {

// A button: a click on it (pressed and released over it, without dragging) executes OnClick while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    void Fields(FieldBinder& f) override { SelectableFields(f); }
    void OnPointerClick(PointerEventData& e) override;

    Rx::ReactiveCommand<>& OnClick() { return _onClick; }
    Rx::Observable<Rx::Unit> OnClickAsObservable() { return _onClick.AsObservable(); }
    // Clicks it as the player would (when it is active and interactable).
    void Press();

private:
    Rx::ReactiveCommand<> _onClick;
};

} // namespace Aeon
