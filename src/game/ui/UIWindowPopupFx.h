#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/ReactiveCommand.h"

namespace Aeon {
class RectTransform;
}

namespace Tessel::Aeonfold::UI {

// The pop-in of a window's elements when it opens: every active element starts at a fraction of its size and
// springs back with an overshoot. All start together and each later one takes a little longer, so their ends are
// staggered. Runs on unscaled time, because windows also open over a frozen world.
class UIWindowPopupFx : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("animationTime", animationTime);
        f("delayBetweenElements", delayBetweenElements);
        f("startScale", startScale);
        f("elements", elements);
    }
    void OnDestroy() override { CancelFx(); }

    void StartFx();
    // Ends every element's pop at once, at its final size.
    void CancelFx();

    float animationTime = 0.5f;
    float delayBetweenElements = 0.2f;
    float startScale = 0.3f;
    std::vector<Aeon::RectTransform*> elements;
    // Fired as each element's pop ends.
    Aeon::Rx::ReactiveCommand<> EffectEnded;

private:
    float _time = 0;
};

} // namespace Tessel::Aeonfold::UI
