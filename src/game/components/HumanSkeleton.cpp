/*
 * Gives a human's figure its skeleton data and skin, lets it animate only while it is visible, and
 * passes tint, facing, animation and drawing order on to it. Awake fetches the skeleton and the
 * renderer and dresses the figure if it has no data yet. The setters store each value first and
 * forward it only when there is something to receive it, so the stored state holds even for a
 * figure without data.
 */
#include "game/components/HumanSkeleton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/components/CivilizationArt.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanInfo.h"

namespace Tessel::Aeonfold::Components {

void HumanSkeleton::Awake() {
    _skeleton = GetComponent<Aeon::Skeletal::SkeletonAnimation>();
    _renderer = GetComponent<Aeon::SkeletonRenderer>();
    if (_skeleton && !_skeleton->HasSkeleton()) Dress();
    // A drawn figure starts unseen: it animates once the camera first sees it.
    if (_skeleton && _renderer) _skeleton->SetEnabled(false);
}

void HumanSkeleton::OnBecameVisible() {
    if (_skeleton) _skeleton->SetEnabled(true);
}

void HumanSkeleton::OnBecameInvisible() {
    if (_skeleton) _skeleton->SetEnabled(false);
}

// Needs a non-null _skeleton, which Awake checks before the call. A missing ancestor, an empty art
// reference or a failed load leaves the figure without data, and Skeleton() then returns null.
void HumanSkeleton::Dress() {
    const auto* art = GetComponentInParent<CivilizationArt>();
    const auto* human = GetComponentInParent<HumanInfo>();
    const auto* house = GetComponentInParent<HouseInfo>();
    if (!art || art->HumanSkeleton().Empty() || !human || !house) return;
    std::string error;
    auto data = Aeon::Skeletal::SkeletonData::Load(art->HumanSkeleton().path, error);
    if (!data) {
        Aeon::Log::Error("HumanSkeleton " + GameObject().Path() + ": " + error);
        return;
    }
    _skeleton->SetSkeletonData(std::move(data));
    // The house gives the head, the place in the house the clothes: "Left_Upper" .. "Right_Bottom".
    _skeleton->Skeleton().SetSkin(std::string(NameOf(house->HouseType())) + "_" +
                                  std::string(NameOf(human->HumanType())));
}

Aeon::Skeletal::SkeletonAnimation* HumanSkeleton::Skeleton() const {
    return _skeleton && _skeleton->HasSkeleton() ? _skeleton : nullptr;
}

void HumanSkeleton::SetColor(Aeon::Color color) {
    _color = color;
    if (auto* s = Skeleton()) s->Skeleton().SetColor(color);
}

void HumanSkeleton::SetScaleX(float scaleX) {
    _scaleX = scaleX;
    if (auto* s = Skeleton()) s->Skeleton().SetScaleX(scaleX);
}

// A start on another track is dropped whole. On track 0 every call counts as a start, even with
// the name already playing or no skeleton to play it.
void HumanSkeleton::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) return;
    _animation = name;
    _loop = loop;
    ++_animationStarts;
    if (auto* s = Skeleton()) s->AnimationState().SetAnimation(track, name, loop);
}

void HumanSkeleton::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_renderer) _renderer->SetSortingOrder(order);
}

} // namespace Tessel::Aeonfold::Components
