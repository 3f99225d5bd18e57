/*
 * Animates the hand with endless tweens on its own object. Each Play method calls Reset first, so
 * two animations do not run together, and PlaySwipe starts from the x that RecordStartPosition
 * last stored. A caller that moves the hand must therefore record the position before it starts a
 * swipe.
 */
#include "game/ui/UITutorialHand.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Tessel::Aeonfold::UI {

using Aeon::Tween::LoopType;
using Aeon::Tween::Tweens;

namespace {
// Searches depth first: the object's own image wins, then the first one found among its children
// in order, or null.
Aeon::Image* FindImage(Aeon::SceneObject& object) {
    if (auto* image = object.GetComponent<Aeon::Image>()) return image;
    for (const auto& child : object.Children()) {
        if (auto* image = FindImage(*child)) return image;
    }
    return nullptr;
}
} // namespace

void UITutorialHand::Awake() {
    _handImage = FindImage(GameObject());
}

void UITutorialHand::OnEnable() {
    RecordStartPosition();
}

void UITutorialHand::RecordStartPosition() {
    _startPosX = GetTransform().LocalPosition().x;
}

// The callback is moved out before it is called, so it runs at most once even if it leads back
// here.
void UITutorialHand::OnDestroy() {
    Reset();
    if (auto told = std::exchange(_onDestroyed, nullptr)) told();
}

// The swipe's fade is targeted at the image and the other tweens at the hand's object, so both
// must be killed. Position and scale stay where the tween left them.
void UITutorialHand::Reset() {
    Tweens::Kill(GameObjectPtr());
    if (_handImage) {
        Tweens::Kill(_handImage);
        Tweens::Kill(_handImage->GameObjectPtr());
        _handImage->SetColor(Aeon::Color::White());
    }
}

bool UITutorialHand::IsPlaying() const {
    return Tweens::IsTweening(GameObjectPtr());
}

// At scale 1 a hand at y 100 moves to 150 and back, half a second each way.
void UITutorialHand::PlayTap() {
    Reset();
    const Aeon::Transform& t = GetTransform();
    Tweens::LocalMoveY(GameObject(), t.LocalPosition().y + TapDistance * t.LocalScale().y, 0.5f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
}

void UITutorialHand::PlayTapHorizontal() {
    Reset();
    const Aeon::Transform& t = GetTransform();
    Tweens::LocalMoveX(GameObject(), t.LocalPosition().x + TapDistance * t.LocalScale().y, 0.5f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
}

void UITutorialHand::PlaySwipe() {
    Reset();
    Aeon::SceneObject& hand = GameObject();
    Aeon::Image* image = _handImage;
    const float startX = _startPosX;
    // Each round starts from the same pose, so the loop never drifts: full size, at the start, opaque.
    auto pose = [&hand, image, startX] {
        Aeon::Transform& t = hand.GetTransform();
        t.SetLocalScale({1, 1, 1});
        const Aeon::Vec3 p = t.LocalPosition();
        t.SetLocalPosition({startX, p.y, p.z});
        if (image) image->SetColor(Aeon::Color::White());
    };
    pose();
    Aeon::Tween::Sequence swipe = Tweens::NewSequence();
    swipe.AppendCallback(pose)
        .AppendInterval(0.5f)
        .Append(Tweens::Scale(hand, 0.7f, 0.5f))
        .AppendInterval(0.5f)
        .Append(Tweens::LocalMoveX(hand, startX - SwipeDistance, 0.7f));
    if (image) {
        swipe.Append(
            Tweens::FloatTo([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, 0.0f, 0.5f)
                .SetTarget(image));
    }
    // The hand's object is the target, so Reset can kill the whole sequence and IsPlaying can find
    // it. One round with an image lasts 0.5 + 0.5 + 0.5 + 0.7 + 0.5 = 2.7 seconds.
    swipe.SetLoops(-1, LoopType::Restart).SetUpdate(true).SetTarget(GameObjectPtr()).SetLink(hand);
}

} // namespace Tessel::Aeonfold::UI
