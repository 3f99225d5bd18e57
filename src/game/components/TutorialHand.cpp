/*
 * Bobs the object with an endless tween and keeps no state of its own: playing or stopped is asked
 * of the tween library.
 */
#include "game/components/TutorialHand.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Tessel::Aeonfold::Components {

using Aeon::Tween::Tweens;

void TutorialHand::PlayTap() {
    Stop();
    const Aeon::Transform& t = GetTransform();
    // At height 1 with vertical scale 2, the top is 1 + 2 * 0.5 = 2.
    const float top = t.LocalPosition().y + t.LocalScale().y * 0.5f;
    Tweens::LocalMoveY(GameObject(), top, HalfCycleSeconds).SetLoops(-1, Aeon::Tween::LoopType::Yoyo);
}

void TutorialHand::Stop() {
    Tweens::Kill(GameObjectPtr());
}

void TutorialHand::Reset() {
    Stop();
}

bool TutorialHand::IsPlaying() const {
    return Tweens::IsTweening(GameObjectPtr());
}

} // namespace Tessel::Aeonfold::Components
