/*
 * Gives a town hall, a building or a house its civilization's skeleton and keeps the skin and
 * opacity in step with the entity's reactive values. Each Bind calls Prepare first, then clears
 * the old bindings and subscribes ShowStage, SetShown or both. That order matters, because a
 * subscription delivers the current value at once and both methods need the animation Prepare
 * finds. The visibility callbacks switch the animation on and off and touch neither skin nor
 * colour.
 */
#include "game/components/EntityLooks.h"

#include <algorithm>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationArt.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"

namespace Tessel::Aeonfold::Components {

using Aeon::SceneObject;

namespace {
// The match is case-sensitive. An unknown kind gives null, which Prepare treats like an empty
// path: no skeleton is loaded.
const Aeon::AssetPath* SkeletonOf(const CivilizationArt& art, const std::string& kind) {
    if (kind == "townhall") return &art.TownHallSkeleton();
    if (kind == "Bottom") return &art.BottomBuildingSkeleton();
    if (kind == "Center") return &art.CenterBuildingSkeleton();
    if (kind == "Upper") return &art.UpperBuildingSkeleton();
    if (kind == "house") return &art.HouseSkeleton();
    return nullptr;
}
} // namespace

void EntityLook::Prepare(Aeon::Component& self, const std::string& kind) {
    // The animation found marks the work as done, so a later Bind renews the subscriptions without
    // loading again.
    if (_animation) return;
    _animation = self.GetComponent<Aeon::Skeletal::SkeletonAnimation>();
    auto* art = self.GetComponentInParent<CivilizationArt>();
    if (!_animation || !art) return;
    const Aeon::AssetPath* path = SkeletonOf(*art, kind);
    if (SceneObject* plot = self.GameObject().Find("Plot")) {
        _plot = plot->GetComponent<Aeon::SpriteRenderer>();
        // The plot picture lives beside the civilization's background.
        if (_plot && !art->Background().Empty())
            _plot->SetSprite({(std::filesystem::path(art->Background().path).parent_path() / "plot.svg").string()});
    }
    if (!path || path->Empty()) return;
    std::string error;
    auto data = Aeon::Skeletal::SkeletonData::Load(path->path, error);
    if (!data) {
        Aeon::Log::Error(error);
        return;
    }
    // The data is passed on without a move because the next line still reads it.
    _animation->SetSkeletonData(data);
    if (data->FindAnimation("idle")) _animation->AnimationState().SetAnimation(0, "idle", true);
    // Posed once before it is switched off, so that a look the camera has not seen yet already has
    // a pose to keep.
    _animation->ApplyNow();
    _animation->SetEnabled(false); // until the camera sees it
}

void EntityLook::OnBecameVisible() {
    if (_animation) _animation->SetEnabled(true);
}

void EntityLook::OnBecameInvisible() {
    if (_animation) _animation->SetEnabled(false);
}

void EntityLook::ShowStage(int stage) {
    if (!_animation) return;
    // A house at level 0 asks for stage 0 and is given stage 1.
    stage = std::max(1, stage);
    if (stage == _shownStage) return;
    // Stages past the last skin keep the last one.
    std::string skin = "skins_upgrade_" + std::to_string(stage);
    // With skins up to 4, stage 7 tries 7, 6 and 5 and settles on 4, which is what _shownStage
    // records.
    while (stage > 1 && !_animation->Skeleton().FindSkin(skin))
        skin = "skins_upgrade_" + std::to_string(--stage);
    if (_animation->Skeleton().SetSkin(skin)) _shownStage = stage;
}

void EntityLook::SetShown(bool shown) {
    // Set before the early return below, so the plot is right even without an animation or when
    // the first value equals the initial _shown.
    if (_plot) _plot->SetVisible(!shown);
    if (!_animation || shown == _shown) return;
    _shown = shown;
    Aeon::Color c = _animation->Skeleton().GetColor();
    // Hiding goes through the alpha, which leaves the enabled state to the visibility callbacks.
    c.a = shown ? 1.0f : 0.0f;
    _animation->Skeleton().SetColor(c);
}

void TownHallLook::Bind(CivilizationInfo& civilization) {
    Prepare(*this, "townhall");
    _bindings.Clear();
    _bindings.Add(civilization.Prestige.Subscribe([this](const int& stage) { ShowStage(stage); }));
}

void BuildingLook::Bind(BuildingInfo& building) {
    // Any type other than Bottom and Center takes the "Upper" skeleton.
    const char* kind = building.BuildingType() == Buildings::Bottom   ? "Bottom"
                       : building.BuildingType() == Buildings::Center ? "Center"
                                                                      : "Upper";
    Prepare(*this, kind);
    _bindings.Clear();
    _bindings.Add(building.Prestige.Subscribe([this](const int& stage) { ShowStage(stage); }));
    _bindings.Add(building.Level.Subscribe([this](const int& level) { SetShown(level > 0); }));
}

void HouseLook::Bind(HouseInfo& house) {
    Prepare(*this, "house");
    _bindings.Clear();
    // The level serves as the stage too: level 0 shows the plot, level 3 shows the house in skin
    // 3.
    _bindings.Add(house.Level.Subscribe([this](const int& level) {
        SetShown(level > 0);
        ShowStage(level);
    }));
}

} // namespace Tessel::Aeonfold::Components
