#pragma once
#include "engine/async/Task.h"
#include "game/components/EntityViews.h"
#include "game/configs/BuildingConfig.h"

namespace Aeon {
class Button;
}

namespace Tessel::Aeonfold::Components {

class BuildingInfo;

// A production building in the world: its lock panel with price and required level and the unlock button while
// it is not bought; afterwards its skeleton in the skin of its stage, the button that opens the building window
// and the badge that says the next level or the next stage is there to take.
class BuildingView : public IBuildingView {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;

    void Bind(BuildingInfo& building) override;

    Aeon::Button* BuildingButton() const { return _buildingButton; }
    Aeon::SceneObject* LockedHolder() const { return _lockedHolder; }

private:
    Aeon::Async::Task BindAsync();
    void ShowLocked();
    void ShowUnlocked();
    void Buy();

    Aeon::Button* _buildingButton = nullptr;
    Aeon::SceneObject* _lockedHolder = nullptr;
    Aeon::SceneObject* _plot = nullptr;
    BuildingInfo* _building = nullptr;
};

} // namespace Tessel::Aeonfold::Components
