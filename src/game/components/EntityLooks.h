#pragma once
#include <string>

#include "engine/core/FieldBinder.h"
#include "engine/render/VisibilityHandler.h"
#include "engine/rx/Disposable.h"
#include "game/components/EntityViews.h"

namespace Aeon {
class SpriteRenderer;
}
namespace Aeon::Skeletal {
class SkeletonAnimation;
}

namespace Tessel::Aeonfold::Components {

class CivilizationArt;

// The look of a bound entity: the civilization's skeleton of its kind on this object, showing the skin of the
// entity's stage ("skins_upgrade_" + stage) and idling, and, while the entity is not bought, hidden in favour of
// the civilization's empty plot (a child "Plot" with a sprite, when there is one). The fuller views
// (lock panels, unlock buttons, badges, taps that open windows) build on these.
//
// The skeleton animates only while it is on the screen: off screen (and in runs without a screen) it keeps its
// pose and costs nothing per frame.
class EntityLook : public Aeon::IVisibilityHandler {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    // Puts the civilization's skeleton for `kind` on the object and starts its idle animation.
    void Prepare(Aeon::Component& self, const std::string& kind);
    void ShowStage(int stage);
    void SetShown(bool shown);

    Aeon::Skeletal::SkeletonAnimation* _animation = nullptr;
    Aeon::SpriteRenderer* _plot = nullptr;
    Aeon::Rx::CompositeDisposable _bindings;
    int _shownStage = 0;
    bool _shown = true;
};

// The town hall.
class TownHallLook : public ICivilizationView, protected EntityLook {
public:
    void Bind(CivilizationInfo& civilization) override;
    void OnDestroy() override { _bindings.Clear(); }
};

// One of the three production buildings: shown once bought.
class BuildingLook : public IBuildingView, protected EntityLook {
public:
    void Bind(BuildingInfo& building) override;
    void OnDestroy() override { _bindings.Clear(); }
};

// A house: shown once bought, its skin following the house level.
class HouseLook : public IHouseView, protected EntityLook {
public:
    void Bind(HouseInfo& house) override;
    void OnDestroy() override { _bindings.Clear(); }
};

} // namespace Tessel::Aeonfold::Components
