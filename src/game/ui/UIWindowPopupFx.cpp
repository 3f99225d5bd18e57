/*
 * Shrinks a window's active elements and tweens each back to the scale it had, so the layout
 * itself supplies every target size.
 */
#include "game/ui/UIWindowPopupFx.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Aeonfold::UI {

using Aeon::Tween::Ease;
using Aeon::Tween::Tweens;

void UIWindowPopupFx::StartFx() {
    // Has to come first: the scale read below becomes the target, so a pop still under way would
    // pass on its unfinished scale as final.
    CancelFx();
    _time = animationTime;
    for (Aeon::RectTransform* element : elements) {
        if (element == nullptr) continue;
        Aeon::SceneObject& object = element->GameObject();
        if (!object.ActiveInHierarchy()) continue;
        const Aeon::Vec3 finalScale = object.GetTransform().LocalScale();
        object.GetTransform().SetLocalScale(finalScale * startScale);
        Tweens::Scale(object, finalScale, _time)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([this, &object, finalScale] {
                object.GetTransform().SetLocalScale(finalScale);
                EffectEnded.Execute();
            });
        // Skipped elements add nothing: with 0.5 and 0.2, three popping elements take 0.5, 0.7 and
        // 0.9 s.
        _time += delayBetweenElements;
    }
}

void UIWindowPopupFx::CancelFx() {
    for (Aeon::RectTransform* element : elements) {
        if (element != nullptr) Tweens::Kill(&element->GameObject(), true);
    }
}

} // namespace Tessel::Aeonfold::UI
