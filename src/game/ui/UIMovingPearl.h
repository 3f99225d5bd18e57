#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/ui/Text.h"

namespace Tessel::Aeonfold::UI {

// One flying pearl of delivered income: its label shows the amount.
class UIMovingPearl : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_countText", _countText); }
    Aeon::Text* CountText() const { return _countText; }

private:
    Aeon::Text* _countText = nullptr;
};

} // namespace Tessel::Aeonfold::UI
